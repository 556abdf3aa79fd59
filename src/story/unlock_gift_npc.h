#pragma once
// The gift keeper's unlock scene: the hero walks into its trigger volume, play stops, the keeper
// runs in from the side and speaks; when the dialogue ends the gift feature is unlocked and the
// keeper stands at home from then on.

#include "story/npc_unlock_scene.h"

#include "platform/math.h"
#include "platform/scene/handle.h"

namespace kaltor {

class UnlockGiftNPC : public NpcUnlockScene {
public:
    static constexpr int kDialogId = 9;
    static constexpr float kWalkSeconds = 1;

    platform::ObjectRef colliderGo;  // the trigger volume; the second child when not set
    platform::Vec3 form{0.0f};       // the walk-in's start, local to the scene object
    platform::Vec3 to{0.0f};         // and its end
    // The hero reached the trigger: the scene plays (also from the console, for a test of it).
    void HeroArrived();

protected:
    void Awake() override;
    void Start() override;

private:
    platform::Routine Play();
    void End();

    bool started_ = false;
};

}  // namespace kaltor
