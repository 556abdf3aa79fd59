/*
 * Runs a two-stage scene around a petrified model, using trigger, death event and dialogue
 * callbacks to move from step to step. The trigger starts stage one, whose dialogue end saves the
 * tasked flag; a kill with the right drop id starts stage two, whose dialogue end stores the
 * unlock and removes the object. Routines do the timed parts, and the stage flags keep each stage
 * from starting twice. Awake must record the parts' materials before Start covers them with stone.
 */
#include "story/unlock_compose_npc.h"

#include "enemies/enemy.h"
#include "enemies/enemy_manager.h"
#include "enemies/enemy_spawner.h"
#include "loot/drop_manager.h"
#include "story/npc_flags.h"
#include "story/npc_manager.h"

#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace kaltor {

namespace {

constexpr platform::Color kStone{0.52f, 0.52f, 0.55f, 1};

}  // namespace

void UnlockComposeNPC::Awake() {
    NpcUnlockScene::Awake();
    WatchForHero(colliderGo, [this] { HeroArrived(); });
    if (platform::GameObject* model = Model()) {
        if (!animator.get())
            if (auto* a = model->GetComponentInChildren<platform::Animator>(true)) animator = a;
        // Each part's own material is kept here while it is still on the part. Recorded after
        // SetLook(true), the list would hold stone and the curse could not be undone.
        for (platform::MeshRenderer* part : model->GetComponentsInChildren<platform::MeshRenderer>(true))
            ownLooks_.emplace_back(part, part->sharedMaterial());
    }
    if (materials.empty()) materials = {std::make_shared<platform::Material>("Smith_Stone", kStone), nullptr};
}

void UnlockComposeNPC::Start() {
    if (!story || NPCManager::GetNpcStatus(NPCType::Compose)) {
        Remove();
        return;
    }
    deaths_ = DropManager::EnemyDieAction.AddScoped([this](int dropId) { OnMonsterDied(dropId); });
    if (platform::Animator* a = animator.get()) a->SetEnabled(false);
    SetLook(true);
    // The task was handed out in an earlier run: stage one must not repeat, so just the kill is
    // still awaited.
    if (ComposeTasked())
        if (platform::GameObject* trigger = colliderGo.get()) trigger->SetActive(false);
}

// With no stone material at hand a part keeps its own, and parts destroyed since Awake are
// skipped.
void UnlockComposeNPC::SetLook(bool stone) {
    stone_ = stone;
    for (auto& [ref, own] : ownLooks_)
        if (platform::MeshRenderer* part = ref.get())
            part->SetSharedMaterial(stone && !materials.empty() && materials[0] ? materials[0] : own);
}

// A smith at (10, 0, 4) with forward (0, 0, -1) gives (10, 0, 1), a spot in front of him. Without
// a model TalkPos keeps its former value.
void UnlockComposeNPC::ComputeTalkPos() {
    if (platform::GameObject* model = Model()) {
        const platform::Transform& m = model->transform();
        TalkPos = m.position() + m.forward() * kTalkDistance;
    }
}

// Gives null for a boss that is destroyed, inactive, tagged "Finish" or marked dead, so callers
// need just one test. It judges at the moment of the call; ask again after each wait.
platform::GameObject* UnlockComposeNPC::RememberedBoss() const {
    platform::GameObject* boss = enemyTrans.get();
    if (!boss || !boss->activeInHierarchy() || boss->CompareTag("Finish")) return nullptr;
    if (const Enemy* e = boss->GetComponent<Enemy>(); e && e->isDie) return nullptr;
    return boss;
}

// Starts from an empty memory, so a room without a living boss leaves nothing stale behind. A
// spawn point set beforehand wins; otherwise the first point of room 16 is taken.
void UnlockComposeNPC::RememberBoss() {
    enemyTrans = {};
    if (!spwaner.get())
        if (EnemyManager* manager = EnemyManager::Instance())
            for (PlacedRoom& room : manager->placed)
                if (room.room_ID == kBossRoom && !room.points.empty()) spwaner = room.points.front();
    EnemySpwaner* point = spwaner.get();
    Enemy* boss = point ? point->enemy.get() : nullptr;
    if (!boss) return;
    // Stored before it is checked, because RememberedBoss reads this field; a boss that fails the
    // check is forgotten again.
    enemyTrans = &boss->gameObject();
    if (!RememberedBoss()) {
        enemyTrans = {};
        return;
    }
    enemyStartPos = boss->transform().position();
}

// Moves the hero by elapsed time, not by distance, so the run takes about the given seconds
// however far the point is: 0.5 s into a 2 s run he is a quarter of the way. His own height is
// kept, which stops a point at another height from lifting or sinking him.
platform::Routine UnlockComposeNPC::RunHeroTo(platform::Vec3 point, float seconds) {
    platform::GameObject* hero = Hero();
    if (!hero) co_return;
    const platform::Vec3 from = hero->transform().position();
    point.y = from.y;
    FaceHero(point);
    SetHeroRun(true);
    const platform::Time& time = engine().time();
    for (float t = 0; t < seconds;) {
        co_await platform::NextFrame();
        t += time.deltaTime();
        // Fetched anew after every wait, since the hero may have gone between two frames.
        if (platform::GameObject* h = Hero())
            h->transform().SetPosition(platform::Lerp(from, point, t / seconds));
    }
    SetHeroRun(false);
}

// Ignores the trigger once either stage has begun, once the task is saved, or while play is taken
// by something else. In that last case no flag is set, so a later arrival can still start the
// scene.
void UnlockComposeNPC::HeroArrived() {
    if (stageOne_ || stageTwo_ || ComposeTasked() || !isActiveAndEnabled() || !PlayIsFree()) return;
    stageOne_ = true;
    StartRoutine(StageOne());
}

platform::Routine UnlockComposeNPC::StageOne() {
    SetRunning(true);
    if (platform::GameObject* trigger = colliderGo.get()) trigger->SetActive(false);
    Freeze();
    ComputeTalkPos();
    player = Hero();
    // The boss's place is noted before the waits and the talk, so ShowTheBoss can put it back
    // there however far it has moved since.
    RememberBoss();
    FaceHero(TalkPos);
    co_await platform::WaitSeconds(kStartPause);
    co_await RunHeroTo(TalkPos, kRunSeconds);
    platform::GameObject* model = Model();
    if (model) FaceHero(model->transform().position());
    ListenLines([this](int index) { OnTaskLine(index); });
    ShowDialog(kTaskDialogId, model, [self = platform::Ref<UnlockComposeNPC>(this)] {
        if (UnlockComposeNPC* scene = self.get()) scene->EndStageOne();
    });
}

void UnlockComposeNPC::OnTaskLine(int index) {
    // Not listening any longer means the boss is shown at most once in this dialogue.
    if (index != kShowBossLine) return;
    StopListeningLines();
    StartRoutine(ShowTheBoss());
}

platform::Routine UnlockComposeNPC::ShowTheBoss() {
    // A boss killed or gone back to the pool since the hero came is not there to show: the smith
    // just talks on.
    platform::GameObject* boss = RememberedBoss();
    if (!boss) co_return;
    // Tells EndStageOne that the camera is away, should the dialogue end while this routine is
    // still waiting.
    looking_ = true;
    PauseDialog(true);
    boss->transform().SetPosition(enemyStartPos);
    if (platform::GameObject* hero = Hero()) {
        Face(boss->transform(), hero->transform().position());
        FaceHero(enemyStartPos);
    }
    CameraTo(&boss->transform());
    co_await platform::WaitSeconds(kLookSeconds);
    co_await WaitForTap();
    PauseDialog(false);
    CameraBack();
    looking_ = false;
    co_await platform::WaitSeconds(kBackSeconds);
}

void UnlockComposeNPC::EndStageOne() {
    StopListeningLines();
    if (looking_) CameraBack();
    looking_ = false;
    // Saved when the dialogue ends, not when it starts: a run broken off in the middle plays stage
    // one again.
    SetComposeTasked();
    SetRunning(false);
    Thaw();
}

void UnlockComposeNPC::OnMonsterDied(int dropId) {
    // Stage one is not required: a boss killed before the hero ever met the smith leads straight
    // here, and the flag then keeps HeroArrived from starting the first talk.
    if (dropId != kTriggerDropId || stageTwo_) return;
    stageTwo_ = true;
    deaths_.Disconnect();
    StartRoutine(StageTwo());
}

// A kill during stage one is not lost, as this routine waits until play is free before it takes
// over. The stone look and the stopped animator stay until the cast is over, then both are undone
// just before the thanks dialogue.
platform::Routine UnlockComposeNPC::StageTwo() {
    co_await platform::WaitUntil([] { return PlayIsFree(); });
    SetRunning(true);
    if (platform::GameObject* trigger = colliderGo.get()) trigger->SetActive(false);
    Freeze();
    ComputeTalkPos();
    co_await RunHeroTo(TalkPos, kRunSeconds);
    co_await platform::WaitSeconds(kBeforeCast);
    if (platform::GameObject* model = Model()) FaceHero(model->transform().position());
    CameraBack();
    PlayHero("Skill");
    platform::GameObject* effect = nullptr;
    if (platform::GameObject* hero = Hero(); hero && scene().HasTemplate(kUnlockEffect))
        effect = scene().Instantiate(kUnlockEffect, hero->transform().position(), platform::kIdentityRotation,
                                     &hero->transform());
    // The effect hangs on the hero and may go with him during the cast; the reference then reads
    // null, where the bare pointer would dangle.
    platform::ObjectRef effectRef(effect);
    co_await platform::WaitSeconds(kCastSeconds);
    PlayHero("Idle01");
    if (platform::GameObject* e = effectRef.get()) scene().Destroy(*e);
    SetLook(false);
    if (platform::Animator* a = animator.get()) a->SetEnabled(true);
    ShowDialog(kThanksDialogId, Model(), [self = platform::Ref<UnlockComposeNPC>(this)] {
        if (UnlockComposeNPC* scene = self.get()) scene->EndStageTwo();
    });
}

void UnlockComposeNPC::EndStageTwo() {
    if (NPCManager* roster = NPCManager::_instance) {
        roster->UnlockNPC(NPCType::Compose);
        roster->Create(NPCManager::kComposeIndex);
    } else {
        SetNpcUnlocked(NPCType::Compose, true);
    }
    if (platform::GameObject* effect = ps.get()) {
        // Detached so that it does not go with a parent that is destroyed; it plays on for
        // kEffectSeconds, 1 s, after this scene is removed.
        effect->transform().SetParent(nullptr);
        effect->SetActive(true);
        scene().Destroy(*effect, kEffectSeconds);
    }
    SetRunning(false);
    Thaw();
    Remove();
}

// Also called from Start before anything is subscribed. Disconnecting first means no further kill
// reaches this object, whenever the destroy takes effect.
void UnlockComposeNPC::Remove() {
    deaths_.Disconnect();
    scene().Destroy(gameObject());
}

}  // namespace kaltor
