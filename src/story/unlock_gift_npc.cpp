/*
 * Plays a one-time walk-in and dialogue when the hero enters a trigger volume. Awake sets up the
 * trigger watch, Start removes the object if the feature is already unlocked or hides the model,
 * and the first arrival while play is free starts the routine. The dialogue's end stores the
 * unlock, lets play go on and destroys the object.
 */
#include "story/unlock_gift_npc.h"

#include "story/npc_flags.h"
#include "story/npc_manager.h"

#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace kaltor {

namespace {

// A model without an animator, or without the named state, is left as it is.
void PlayState(platform::GameObject& model, const char* state) {
    auto* animator = model.GetComponentInChildren<platform::Animator>();
    if (animator && animator->HasState(state)) animator->Play(state);
}

}  // namespace

void UnlockGiftNPC::Awake() {
    NpcUnlockScene::Awake();
    WatchForHero(colliderGo, [this] { HeroArrived(); });
}

void UnlockGiftNPC::Start() {
    if (!story || NPCManager::GetNpcStatus(NPCType::Gift)) {
        scene().Destroy(gameObject());
        return;
    }
    if (platform::GameObject* model = Model()) model->SetActive(false);
}

void UnlockGiftNPC::HeroArrived() {
    // A hero pushed into the volume during another scene, or under a panel, comes back later.
    if (started_ || !isActiveAndEnabled() || !PlayIsFree()) return;
    started_ = true;
    StartRoutine(Play());
}

platform::Routine UnlockGiftNPC::Play() {
    SetRunning(true);
    Freeze();
    platform::GameObject* model = Model();
    if (model) {
        model->SetActive(true);
        // Set before the first frame of the walk, so the model does not show at its old place.
        model->transform().SetLocalPosition(form);
        PlayState(*model, "Run");
        if (platform::GameObject* hero = Hero()) Face(model->transform(), hero->transform().position());
        const platform::Time& time = engine().time();
        // Progress follows elapsed time: with kWalkSeconds at 1, a frame at 0.25 s stands a
        // quarter of the way from `form` to `to`.
        for (float t = 0; t < kWalkSeconds;) {
            co_await platform::NextFrame();
            t += time.deltaTime();
            if (platform::GameObject* m = Model())
                m->transform().SetLocalPosition(platform::Lerp(form, to, t / kWalkSeconds));
        }
        if ((model = Model())) {
            // Puts the model exactly on its end point, since the last frame rarely lands on 1 s.
            model->transform().SetLocalPosition(to);
            PlayState(*model, "Idle02");
            FaceHero(model->transform().position());
        }
    }
    // Outside the model check on purpose: with no model the dialogue still runs, and its end is
    // what stores the unlock.
    ShowDialog(kDialogId, Model(), [self = platform::Ref<UnlockGiftNPC>(this)] {
        if (UnlockGiftNPC* scene = self.get()) scene->End();
    });
}

void UnlockGiftNPC::End() {
    if (NPCManager* roster = NPCManager::_instance)
        roster->UnlockNPC(NPCType::Gift);
    else
        SetNpcUnlocked(NPCType::Gift, true);
    SetRunning(false);
    Thaw();
    scene().Destroy(gameObject());
}

}  // namespace kaltor
