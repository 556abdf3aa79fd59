#pragma once
// The built-in player: each frame it looks at the game (world_snapshot.h), decides what a sensible
// player would do (brain.h) and steers the hero with the stick, through the same pushes the console's
// `stick` makes. It never moves the hero itself and changes saved values only through the game's
// own operations: the doors take its coins while it stands in them, it buys upgrades through the
// inventory's upgrade and skill levels through the skill screen's purchase rule. A hero who gets
// nowhere for 2 s steps sideways for a moment (the side drawn from the engine's random source, so a
// seed replays the same game).

#include <string_view>

#include "platform/scene/component.h"
#include "tools/autoplay/brain.h"
#include "tools/autoplay/errands.h"
#include "tools/autoplay/stuck_detector.h"
#include "tools/autoplay/world_snapshot.h"

namespace kaltor::autoplay {

// Spending is looked at this often (game seconds): buying is never urgent.
inline constexpr float kSpendEverySeconds = 1.0f;

class AutoPlayer : public platform::Component {
public:
    const Decision& decision() const { return decision_; }
    int upgradesBought() const { return upgrades_; }
    int skillsBought() const { return skillsBought_; }
    int sidesteps() const { return sidesteps_; }
    const Brain& brain() const { return brain_; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Steer(const Snapshot& s, float dt);
    void Spend(const Snapshot& s);
    void Push(const platform::Vec3& direction);
    void Release();

    Brain brain_;
    ErrandChooser errands_;
    std::optional<Errand> errand_;
    WorldReader reader_;
    Snapshot snapshot_;  // read anew each frame; kept so its lists keep their room
    StuckDetector stuck_;
    Decision decision_;
    platform::Vec3 sidestep_{0.0f};
    float sidestepLeft_ = 0;
    float spendWait_ = 0;
    int upgrades_ = 0;
    int skillsBought_ = 0;
    int sidesteps_ = 0;
    bool pushing_ = false;
};

}  // namespace kaltor::autoplay
