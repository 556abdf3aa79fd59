#pragma once
// The chest keeper's unlock scene. The kill of one monster (its drop id) brings the keeper out
// three steps in front of the hero; at its second line the monsters around are pushed back and the
// keeper shows, and when the dialogue ends the chest feature is unlocked and the keeper stands at
// home from then on. Once unlocked the scene removes itself, at the latest at the next start.

#include "story/npc_unlock_scene.h"

#include "platform/event.h"
#include "platform/scene/handle.h"

#include <vector>

namespace kaltor {

class UnlockBoxNPC : public NpcUnlockScene {
public:
    static constexpr int kTriggerDropId = 601019;  // monster 1019 in room 6
    static constexpr int kDialogId = 7;
    static constexpr int kShowLine = 1;
    static constexpr float kInFront = 3;

    std::vector<platform::ObjectRef> enemys;  // the monsters pushed aside

protected:
    void Start() override;

private:
    void OnMonsterDied(int dropId);
    platform::Routine Play();
    void OnLine(int index);
    void ShowKeeper();
    void End();

    platform::Connection deaths_;
    bool started_ = false;
};

}  // namespace kaltor
