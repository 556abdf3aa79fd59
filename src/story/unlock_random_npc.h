#pragma once
// The talent sage's unlock scene. The kill of one monster (its drop id) wakes the room beyond (its
// spawn points may make their monsters), brings the sage out three steps in front of the hero and
// pushes the monsters around back. At one line the dialogue holds while the camera shows the room beyond,
// until a tap; when the dialogue ends the talent feature is unlocked and the sage stands at home from then
// on.

#include "story/npc_unlock_scene.h"

#include "platform/event.h"
#include "platform/scene/handle.h"

#include <vector>

namespace kaltor {

class EnemySpwaner;

class UnlockRandomNPC : public NpcUnlockScene {
public:
    static constexpr int kTriggerDropId = 201017;  // monster 1017 in room 2
    static constexpr int kDialogId = 8;
    static constexpr int kLookLine = 5;
    static constexpr int kWokenRoom = 7;
    static constexpr float kLookSeconds = 2;
    static constexpr float kBackSeconds = 1;
    static constexpr float kInFront = 3;

    platform::ObjectRef cameraTarget;                   // the second child when not set
    std::vector<platform::Ref<EnemySpwaner>> spwaners;  // of room 7; found at the kill when empty
    std::vector<platform::ObjectRef> enemys;

    // The camera shows the room beyond and waits for a tap.
    bool looking() const { return looking_; }

protected:
    void Awake() override;
    void Start() override;

private:
    void OnMonsterDied(int dropId);
    platform::Routine Play();
    void OnLine(int index);
    platform::Routine LookAtTheRoom();
    void WakeTheRoom();
    void End();

    platform::Connection deaths_;
    bool started_ = false;
    bool looking_ = false;
};

}  // namespace kaltor
