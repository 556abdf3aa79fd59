#pragma once
// The scene's chests: shows a chest where a monster fell (reusing chests that have gone away),
// remembers the one the hero walked into for the chest screen, and lets the opened chests' contents
// fall, the equipment and the coins one piece a frame.
//
// The chest screen reads `current` (its coins, `dropCoin`) and `isboss`, and opens the chest with
// OpenCurrent() (or current->Open()). Until a screen is connected to `hooks.openChestScreen`, a
// touched chest opens nothing.
//
// While the chest screen is up it owns `current`: another chest the hero runs into then is left
// alone, or the screen would pay out a chest other than the one it offered.

#include <functional>
#include <string>
#include <vector>

#include "loot/chest_manager_box.h"
#include "loot/drop_plan.h"
#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kaltor {

struct ChestManagerHooks {
    // The hero walked into a chest, now `current`: push the chest screen. Empty: nothing opens.
    std::function<void()> openChestScreen;
};

class ChestManager : public platform::Component {
public:
    // The scene's manager, set when it wakes; none once it is destroyed.
    static inline platform::Ref<ChestManager> _instance;
    static ChestManager* Instance() { return _instance.get(); }
    static inline ChestManagerHooks hooks;

    static constexpr const char* kChestTemplate = "Drop/Chest";
    // The developer key's draws: ten boss-chest extras of this level at the hero.
    static constexpr const char* kDeveloperKey = "W";
    static constexpr int kDeveloperDraws = 10;
    static constexpr int kDeveloperLevel = 5;
    static constexpr float kDeveloperScatter = 3.0f;

    // The chest the hero walked into last, and its kind.
    platform::Ref<DropBox> current;
    bool isboss = false;
    // Chests that have gone away, ready to be shown again.
    std::vector<platform::Ref<DropBox>> boxes;
    std::string chestTemplate = kChestTemplate;

    // Shows a chest (a free one, else a new one from the template under the manager). When no chest
    // can be made, its contents fall at `position` at once. Returns the chest, or null then.
    DropBox* Show(const platform::Vec3& position, int level, int coin, int id, bool boss);
    // Opens `current` for the chest screen; false when there is none or it was opened already.
    bool OpenCurrent();

    // The chest screen came up for `current` / went away: the chest's clock is held meanwhile.
    void ScreenOpened();
    void ScreenClosed();
    bool screenUp() const { return screenUp_; }

    // Called by the chests.
    void Touched(DropBox& box);
    void Release(DropBox& box);
    // Places an opened chest's contents: each frame the next equipment piece and the next coin pickup,
    // everything else in the first frame.
    void Scatter(DropPlan plan);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    platform::Routine ScatterOverFrames(DropPlan equipment, DropPlan coins);
    platform::Routine DeveloperDrops();
    DropBox* TakeFree();

    bool screenUp_ = false;
};

}  // namespace kaltor
