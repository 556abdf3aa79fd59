/*
 * Supplies the moves that derived scenes string together: hold play, swing the camera, clear
 * monsters, speak, wait for a tap and hand play back. The hero, game manager, camera and dialogue
 * box are looked up again at each call, so a move whose object is absent is skipped or, for a
 * dialogue, finished at once. Three static values span all scenes: a count of playing scenes, a
 * count of waiting routines and one pending tap. Freeze needs a later Thaw, and SetRunning(true) a
 * later SetRunning(false), which destruction also performs.
 */
#include "story/npc_unlock_scene.h"

#include "combat/camera_follow.h"
#include "combat/joystick.h"
#include "combat/player_controller.h"
#include "core/game_manager.h"
#include "core/hero_target.h"
#include "core/physics_layers.h"
#include "core/ui_manager.h"
#include "story/dialog_box.h"

#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kaltor {

namespace {

// Counts a waiting routine for as long as its frame lives, so a scene removed mid-wait leaves no
// count behind.
struct Counted {
    explicit Counted(int& count) : count_(count) { ++count_; }
    ~Counted() { --count_; }
    // Copying is barred because a copy's destructor would lower the count without a matching rise.
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    int& count_;
};

}  // namespace

// A name containing "Player" anywhere passes, so "Player(Clone)" matches without the tag; the
// search is case-sensitive.
bool IsHeroBody(const platform::Collider& other) {
    const platform::GameObject& o = other.gameObject();
    return o.name().find("Player") != std::string::npos || o.CompareTag(kPlayerTag);
}

bool NpcUnlockScene::PlayIsFree() {
    const UIManager& ui = UIManager::Instance();
    // A single panel on the stack still counts as uncovered; from two up, or with a dialog open,
    // play is taken.
    if (DialogIsShowing() || ui.StackCount() > 1 || !ui.OpenDialogs().empty()) return false;
    GameManager* game = GameManager::_instance;
    if (!game) return true;
    // A hero whose fatal blow has landed is still "playing" until he falls.
    if (game->hooks.isHeroDead && game->hooks.isHeroDead()) return false;
    return game->IsPlaying();
}

bool NpcUnlockScene::Tap() {
    if (waitingForTap_ <= 0) return false;
    tapped_ = true;
    return true;
}

void NpcUnlockScene::Awake() {
    if (!npcModel.get() && transform().childCount() > 0) npcModel = &transform().GetChild(0)->gameObject();
}

void NpcUnlockScene::OnDestroy() {
    // A scene destroyed while playing would otherwise leave the shared count above zero, and
    // AnyRunning() would stay true.
    SetRunning(false);
}

void NpcUnlockScene::SetRunning(bool running) {
    if (running == runningHere_) return;
    runningHere_ = running;
    running_ += running ? 1 : -1;
}

platform::GameObject* NpcUnlockScene::Model() const {
    return npcModel.get();
}

void NpcUnlockScene::WatchForHero(platform::ObjectRef& trigger, std::function<void()> arrived) {
    if (!trigger.get() && transform().childCount() > 1) trigger = &transform().GetChild(1)->gameObject();
    platform::GameObject* volume = trigger.get();
    if (!volume) return;
    // An existing relay is reused, so watching the same volume again replaces the earlier
    // callback. The callback runs at every entry of a hero collider, not just the first, so
    // `arrived` must bear repeats.
    auto* relay = volume->GetComponent<NpcSceneTrigger>();
    if (!relay) relay = &volume->AddComponent<NpcSceneTrigger>();
    relay->entered = [arrived = std::move(arrived)](platform::Collider& other) {
        if (IsHeroBody(other)) arrived();
    };
}

platform::GameObject* NpcUnlockScene::Hero() {
    if (GameManager* game = GameManager::_instance)
        if (platform::GameObject* hero = game->player.get()) return hero;
    if (PlayerController* hero = PlayerController::_instance) return &hero->gameObject();
    return nullptr;
}

PlayerController* NpcUnlockScene::HeroController() {
    platform::GameObject* hero = Hero();
    return hero ? hero->GetComponent<PlayerController>() : nullptr;
}

void NpcUnlockScene::Freeze() {
    Joystick::ActiveJoystick(false);
    if (GameManager* game = GameManager::_instance) game->Loading(true);
}

void NpcUnlockScene::Thaw() {
    const UIManager& ui = UIManager::Instance();
    if (DialogIsShowing() || ui.StackCount() > 1 || !ui.OpenDialogs().empty()) return;
    if (GameManager* game = GameManager::_instance; game && game->mStatus == GameManager::GameStatus::relife)
        return;
    Joystick::ActiveJoystick(true);
    if (GameManager* game = GameManager::_instance; game && game->IsAniming()) game->Loading(false);
}

void NpcUnlockScene::CameraTo(platform::Transform* target) {
    if (CameraFllow* camera = CameraFllow::_instance) camera->OpenDoor(true, target);
}

void NpcUnlockScene::CameraBack() {
    if (CameraFllow* camera = CameraFllow::_instance) camera->OpenDoor(true, nullptr);
}

std::vector<platform::GameObject*> NpcUnlockScene::PushMonstersAside(const platform::Vec3& fallback) {
    std::vector<platform::GameObject*> moved;
    platform::GameObject* hero = Hero();
    auto* physics = engine().system<platform::PhysicsWorld>();
    if (!hero || !physics) return moved;
    platform::Vec3 centre = fallback;
    if (PlayerController* controller = hero->GetComponent<PlayerController>())
        if (platform::GameObject* target = controller->targetEnemy.get())
            centre = target->transform().position();
    const platform::Vec3 from = hero->transform().position();
    for (platform::Collider* c :
         physics->OverlapSphere(centre, kPushRadius, platform::LayerMask::Of({kEnemyLayer}))) {
        platform::GameObject& monster = c->gameObject();
        if (!monster.CompareTag("Enemy")) continue;
        // A monster with several colliders can be listed once for each; without this check two
        // colliders would push it 10 units instead of 5.
        if (std::find(moved.begin(), moved.end(), &monster) != moved.end()) continue;
        platform::Vec3 away = monster.transform().position() - from;
        // Flattening keeps the push level. With the hero at the origin and a monster at (3, 1, 4),
        // the length is 5, the direction (0.6, 0, 0.8), and the monster ends at (6, 1, 8).
        away.y = 0;
        const float length = std::sqrt(away.x * away.x + away.z * away.z);
        // One standing on the hero is pushed along his facing.
        const platform::Vec3 dir = length > 1e-4f ? away / length : hero->transform().forward();
        monster.transform().SetPosition(monster.transform().position() + dir * kPushDistance);
        moved.push_back(&monster);
    }
    return moved;
}

void NpcUnlockScene::ShowDialog(int id, platform::GameObject* anchor, std::function<void()> done) {
    DialogBox* box = DialogBox::_instance;
    // Without a box `done` runs before this call returns, so whatever it relies on must be set up
    // beforehand.
    if (!box) {
        if (done) done();
        return;
    }
    box->ShowDialog(id, anchor, std::move(done));
}

void NpcUnlockScene::ListenLines(std::function<void(int index)> listener) {
    DialogBox* box = DialogBox::_instance;
    if (!box) return;
    lines_ = box->ListenDialogChanged(std::move(listener));
}

void NpcUnlockScene::PauseDialog(bool paused) {
    if (DialogBox* box = DialogBox::_instance) box->Pause(paused);
}

bool NpcUnlockScene::TappedThisFrame() const {
    // The exchange uses up the stored tap, so one Tap() releases one waiting routine; a real click
    // or key is not used up and can release each routine that polls in that frame.
    if (std::exchange(tapped_, false)) return true;
    auto* input = engine().system<platform::InputSystem>();
    if (!input) return false;
    if (input->GetMouseButtonDown(0)) return true;
    for (const platform::Touch& t : input->touches())
        if (t.phase == platform::TouchPhase::Began) return true;
    return input->GetKeyDown("Return") || input->GetKeyDown("Space");
}

platform::Routine NpcUnlockScene::WaitForTap() {
    Counted waiting(waitingForTap_);
    // Clears a tap left unused, for instance when the routine it was meant for went away before
    // polling, so that it cannot end this wait.
    tapped_ = false;
    co_await platform::WaitUntil([this] { return TappedThisFrame(); });
}

void NpcUnlockScene::Face(platform::Transform& who, const platform::Vec3& point) {
    platform::Vec3 dir = point - who.position();
    dir.y = 0;
    // Closer than 0.0001 units on the ground (1e-8 is that distance squared) there is no usable
    // direction, so the old rotation stays.
    if (dir.x * dir.x + dir.z * dir.z < 1e-8f) return;
    who.SetRotation(platform::LookRotation(dir, who.rotation()));
}

void NpcUnlockScene::FaceHero(const platform::Vec3& point) {
    if (platform::GameObject* hero = Hero()) Face(hero->transform(), point);
}

void NpcUnlockScene::SetHeroRun(bool run) {
    if (PlayerController* hero = HeroController())
        if (platform::Animator* animator = hero->animator()) animator->SetBool("Run", run);
}

void NpcUnlockScene::PlayHero(const char* state) {
    if (PlayerController* hero = HeroController())
        if (platform::Animator* animator = hero->animator(); animator && animator->HasState(state))
            animator->Play(state);
}

}  // namespace kaltor
