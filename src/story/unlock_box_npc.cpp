/*
 * Plays a one-time scene set off by an enemy's death. Start either removes the object or hides the
 * model and subscribes to the kills; the matching kill starts the routine, which waits for play to
 * be free, places the model and opens the dialogue. From there two callbacks carry on, one at a
 * dialogue line and one at the dialogue's end, where the unlock that Start checks is stored.
 */
#include "story/unlock_box_npc.h"

#include "loot/drop_manager.h"
#include "story/npc_flags.h"
#include "story/npc_manager.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

namespace kaltor {

void UnlockBoxNPC::Start() {
    if (!story || NPCManager::GetNpcStatus(NPCType::Box)) {
        scene().Destroy(gameObject());
        return;
    }
    if (platform::GameObject* model = Model()) model->SetActive(false);
    deaths_ = DropManager::EnemyDieAction.AddScoped([this](int dropId) { OnMonsterDied(dropId); });
}

void UnlockBoxNPC::OnMonsterDied(int dropId) {
    if (dropId != kTriggerDropId || started_) return;
    started_ = true;
    deaths_.Disconnect();
    StartRoutine(Play());
}

platform::Routine UnlockBoxNPC::Play() {
    // The kill may come with the hero's own fall or under another scene: the keeper waits its turn.
    co_await platform::WaitUntil([] { return PlayIsFree(); });
    SetRunning(true);
    platform::GameObject* model = Model();
    if (platform::GameObject* hero = Hero(); hero && model) {
        const platform::Transform& h = hero->transform();
        // A hero at (2, 0, 5) with forward (0, 0, 1) puts the model at (2, 0, 8).
        model->transform().SetPosition(h.position() + h.forward() * kInFront);
        Face(model->transform(), h.position());
    }
    ListenLines([this](int index) { OnLine(index); });
    // The callback holds a Ref, not a bare pointer, so a dialogue ending after this object is gone
    // does nothing.
    ShowDialog(kDialogId, model, [self = platform::Ref<UnlockBoxNPC>(this)] {
        if (UnlockBoxNPC* scene = self.get()) scene->End();
    });
}

void UnlockBoxNPC::OnLine(int index) {
    if (index != kShowLine) return;
    ShowKeeper();
    StopListeningLines();
}

void UnlockBoxNPC::ShowKeeper() {
    platform::GameObject* model = Model();
    if (!model || model->activeSelf()) return;
    enemys.clear();
    for (platform::GameObject* monster : PushMonstersAside(model->transform().position()))
        enemys.emplace_back(monster);
    model->SetActive(true);
}

void UnlockBoxNPC::End() {
    StopListeningLines();
    // Without a roster the flag is written directly, so the unlock is kept either way.
    if (NPCManager* roster = NPCManager::_instance)
        roster->UnlockNPC(NPCType::Box);
    else
        SetNpcUnlocked(NPCType::Box, true);
    SetRunning(false);
    Thaw();
    scene().Destroy(gameObject());
}

}  // namespace kaltor
