#pragma once
// Keeps the far parts of the map switched off: once the character "Skill_All" is unlocked, every
// fixed step each room and bridge is active exactly while it is within 120 of the hero. Before that
// the whole map stays on (the early game keeps everything in sight).

#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kaltor {

class RoomModel;

inline constexpr float kMapActiveDistance = 120;
inline constexpr std::string_view kMapCullingCharacter = "Skill_All";

class MapManager : public platform::Component {
public:
    static inline platform::Ref<MapManager> _instance;
    static MapManager* Instance() { return _instance.get(); }

    platform::ObjectRef player;                   // the hero; found at start when not set
    std::vector<platform::Ref<RoomModel>> rooms;  // 0 home, i + 1 room table row i
    std::vector<platform::ObjectRef> Bridges;
    float distance = 0;

    // Asks the roster again (for when the character is unlocked during play): the per-step work
    // runs only while it is unlocked. A missing roster answers no.
    void EnableIfUnlocked();

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void ShowNear(platform::GameObject& part, const platform::Vec3& hero);
};

}  // namespace kaltor
