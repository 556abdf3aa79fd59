/*
 * Plays a one-time scene set off by an enemy's death, with a camera look in the middle of its
 * dialogue. The kill starts a routine that waits for free play, allows another room's spawn
 * points, brings out the model and opens the dialogue. One line starts a second routine that
 * pauses the dialogue until a tap, and the dialogue's end stores the unlock and destroys the
 * object. The looking_ flag links the two, so the end knows whether the camera must be brought
 * back.
 */
#include "story/unlock_random_npc.h"

#include "enemies/enemy_manager.h"
#include "enemies/enemy_spawner.h"
#include "loot/drop_manager.h"
#include "story/npc_flags.h"
#include "story/npc_manager.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

namespace kaltor {

void UnlockRandomNPC::Awake() {
    NpcUnlockScene::Awake();
    if (!cameraTarget.get() && transform().childCount() > 1)
        cameraTarget = &transform().GetChild(1)->gameObject();
}

void UnlockRandomNPC::Start() {
    if (!story || NPCManager::GetNpcStatus(NPCType::Random_Skill)) {
        scene().Destroy(gameObject());
        return;
    }
    if (platform::GameObject* model = Model()) model->SetActive(false);
    deaths_ = DropManager::EnemyDieAction.AddScoped([this](int dropId) { OnMonsterDied(dropId); });
}

void UnlockRandomNPC::OnMonsterDied(int dropId) {
    if (dropId != kTriggerDropId || started_) return;
    started_ = true;
    deaths_.Disconnect();
    StartRoutine(Play());
}

// Spawn points set beforehand are used as they are; an empty list is filled from the placed room
// 7. Points that no longer exist are skipped.
void UnlockRandomNPC::WakeTheRoom() {
    if (spwaners.empty())
        if (EnemyManager* manager = EnemyManager::Instance())
            for (PlacedRoom& room : manager->placed)
                if (room.room_ID == kWokenRoom) spwaners = room.points;
    for (const platform::Ref<EnemySpwaner>& p : spwaners)
        if (EnemySpwaner* point = p.get()) point->SetAllow(true);
}

platform::Routine UnlockRandomNPC::Play() {
    co_await platform::WaitUntil([] { return PlayIsFree(); });
    SetRunning(true);
    WakeTheRoom();
    platform::GameObject* model = Model();
    if (model) {
        if (platform::GameObject* hero = Hero()) {
            const platform::Transform& h = hero->transform();
            model->transform().SetPosition(h.position() + h.forward() * kInFront);
            Face(model->transform(), h.position());
        }
        // Shown and cleared around after it is placed, because the monsters are pushed away from
        // where the model now stands.
        model->SetActive(true);
        enemys.clear();
        for (platform::GameObject* monster : PushMonstersAside(model->transform().position()))
            enemys.emplace_back(monster);
    }
    ListenLines([this](int index) { OnLine(index); });
    ShowDialog(kDialogId, model, [self = platform::Ref<UnlockRandomNPC>(this)] {
        if (UnlockRandomNPC* scene = self.get()) scene->End();
    });
}

void UnlockRandomNPC::OnLine(int index) {
    // Lines count from 0, so index 5 is the sixth line.
    if (index != kLookLine) return;
    StopListeningLines();
    StartRoutine(LookAtTheRoom());
}

platform::Routine UnlockRandomNPC::LookAtTheRoom() {
    // Raised before the first wait, so End can tell at any point of the look that the camera is
    // away.
    looking_ = true;
    PauseDialog(true);
    platform::GameObject* target = cameraTarget.get();
    CameraTo(target ? &target->transform() : nullptr);
    co_await platform::WaitSeconds(kLookSeconds);
    co_await WaitForTap();
    PauseDialog(false);
    CameraBack();
    looking_ = false;
    co_await platform::WaitSeconds(kBackSeconds);
}

void UnlockRandomNPC::End() {
    StopListeningLines();
    // A dialogue stopped from outside while the camera was away leaves nothing turned.
    if (looking_) CameraBack();
    looking_ = false;
    // Stored before the object is destroyed, since the next Start reads this flag to decide
    // whether the scene is over.
    if (NPCManager* roster = NPCManager::_instance)
        roster->UnlockNPC(NPCType::Random_Skill);
    else
        SetNpcUnlocked(NPCType::Random_Skill, true);
    SetRunning(false);
    Thaw();
    scene().Destroy(gameObject());
}

}  // namespace kaltor
