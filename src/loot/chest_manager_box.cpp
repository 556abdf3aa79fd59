/*
 * Carries one chest from Show to Hide. Show fills it and starts the clock that hides it; a touch
 * reports it to ChestManager; Open stops the clock and plays the opening, which ends in AnimEnd
 * through the animation event or a fallback timer. AnimEnd drops the contents and starts a shorter
 * clock to hide the empty chest. The flags shown_, opened_ and emptied_ guard these steps, so that
 * repeated touches, openings or endings pay out once per Show.
 */
#include "loot/chest_manager_box.h"

#include <algorithm>

#include "loot/chest_manager.h"
#include "loot/drop_item_placing.h"
#include "platform/engine.h"
#include "platform/physics/shape_colliders.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace kaltor {

namespace {

constexpr std::string_view kHeroTag = "Player";

}  // namespace

std::shared_ptr<const platform::AnimatorController> DropBox::DefaultController() {
    using platform::AnimatorCondition;
    // Built on the first call and shared by the chests that use it, hence handed out as const.
    static const auto controller = [] {
        auto c = std::make_shared<platform::AnimatorController>();
        c->name = "Chest";
        c->parameters = {{.name = kOpenBool, .type = platform::AnimatorParameterType::Bool}};
        platform::AnimatorLayer layer;
        layer.name = "Base";
        layer.defaultState = kIdleState;
        layer.states = {
            {.name = kIdleState, .length = 1.0f, .loop = true},
            {.name = kOpenState,
             .length = 1.0f,
             .loop = false,
             .events = {{.time = 1.0f, .functionName = kOpenedEvent}}},
        };
        layer.transitions = {
            {.from = kIdleState, .to = kOpenState, .conditions = {AnimatorCondition::IsTrue(kOpenBool)}},
        };
        c->layers = {layer};
        return std::shared_ptr<const platform::AnimatorController>(std::move(c));
    }();
    return controller;
}

void DropBox::Awake() {
    for (platform::BoxCollider* box : gameObject().GetComponents<platform::BoxCollider>())
        boxes.push_back(box);
    if (!animator) animator = gameObject().GetComponent<platform::Animator>();
    if (!animator) animator = &gameObject().AddComponent<platform::Animator>(DefaultController());
    if (!SkinnedMesh) SkinnedMesh = gameObject().GetComponentInChildren<platform::MeshRenderer>(true);
    // A new chest stays out of sight until Show has placed and filled it.
    gameObject().SetActive(false);
}

ChestLoot DropBox::loot() const {
    return {.level = level, .dropCoin = dropCoin, .defID = defID, .petId = petId, .boss = isboss};
}

void DropBox::Show(const platform::Vec3& position, int level_, int coin, int id, bool boss) {
    // A reused chest starts clean: a routine left from its last showing could otherwise hide or
    // empty it now.
    StopAllRoutines();
    shownClock_ = {};
    held_ = false;
    isboss = boss;
    const ChestLoot filled = DropManager::FillChest(level_, coin, id, boss);
    dropCoin = filled.dropCoin;
    petId = filled.petId;
    defID = id;
    level = level_;
    shown_ = true;
    opened_ = false;
    emptied_ = false;
    if (SkinnedMesh) {
        const std::shared_ptr<platform::Material>& look = boss ? material_boss : material_def;
        if (look) SkinnedMesh->SetSharedMaterial(look);
    }
    transform().SetPosition(position + platform::Vec3(0.0f, kLift, 0.0f));
    // Activated before the clock starts, because going inactive ends the chest's routines.
    gameObject().SetActive(true);
    if (platform::Animator* a = animator.get()) {
        // Cleared before idle plays: left true from the last opening, it would send the chest
        // straight into the open state again.
        a->SetBool(kOpenBool, false);
        a->Play(kIdleState);
    }
    // Open switched these off, and without them a reused chest could not be touched.
    SetCollidersEnabled(true);
    StartShownClock(kShownSeconds);
    FaceHero();
}

void DropBox::FaceHero() {
    platform::GameObject* hero = scene().FindWithTag(kHeroTag);
    if (!hero) return;
    platform::Vec3 toHero = hero->transform().position() - transform().position();
    // With the height dropped, the chest turns towards the hero but doesn't tilt when he stands
    // higher or lower.
    toHero.y = 0;
    transform().SetRotation(platform::LookRotation(toHero, transform().rotation()));
}

void DropBox::SetCollidersEnabled(bool enabled) {
    for (const auto& box : boxes)
        if (platform::Collider* c = box.get()) c->SetEnabled(enabled);
}

void DropBox::OnTriggerEnter(platform::Collider& other) {
    if (!shown_ || opened_ || !other.gameObject().CompareTag(kHeroTag)) return;
    if (ChestManager* manager = ChestManager::Instance()) manager->Touched(*this);
}

bool DropBox::Open() {
    if (!shown_ || opened_) return false;
    opened_ = true;
    // With this cleared, the ResumeHide that follows when the screen closes returns at once and
    // starts no new clock on an opened chest.
    held_ = false;
    // The opening is paid for: the 40-second clock must not take the chest away now.
    if (shownClock_) StopRoutine(shownClock_);
    shownClock_ = {};
    if (!gameObject().activeInHierarchy()) {
        // It went away while its screen was up; what it holds falls where it stood.
        DropContents();
        return true;
    }
    SetCollidersEnabled(false);
    platform::Animator* a = animator.get();
    // An animator without the open parameter can't play the opening, so the chest goes straight to
    // its end.
    if (!a || !a->HasParameter(kOpenBool)) {
        AnimEnd();
        return true;
    }
    a->SetBool(kOpenBool, true);
    // Covers an opening whose event doesn't arrive. If both come, the later one finds emptied_ set
    // and does nothing.
    StartRoutine(EndOpeningAfter(kLongestOpening));
    return true;
}

void DropBox::OnAnimationEvent(const platform::AnimationEvent& event) {
    if (event.functionName == kOpenedEvent) AnimEnd();
}

void DropBox::AnimEnd() {
    if (!opened_ || emptied_) return;
    if (gameObject().activeInHierarchy()) StartRoutine(HideAfter(kHideAfterOpenedSeconds));
    DropContents();
}

void DropBox::DropContents() {
    // Set before the contents are handed over, so another AnimEnd can't drop them a second time.
    emptied_ = true;
    DropPlan plan = DropManager::PlanChestOpen(loot(), transform().position());
    if (ChestManager* manager = ChestManager::Instance())
        manager->Scatter(std::move(plan));
    else
        PlaceDropPlan(plan);
}

void DropBox::StartShownClock(float seconds) {
    // The end time is kept because HoldHide works out the remaining seconds from it.
    clockEndsAt_ = engine().time().timeExact() + seconds;
    shownClock_ = StartRoutine(HideAfter(seconds));
}

void DropBox::HoldHide() {
    if (held_ || !waiting()) return;
    held_ = true;
    // A 40-second clock started at time 100 ends at 140; held at 125 it has 15 seconds left, and
    // resumed at 200 it hides the chest at 215.
    heldSecondsLeft_ = static_cast<float>(clockEndsAt_ - engine().time().timeExact());
    if (shownClock_) StopRoutine(shownClock_);
    shownClock_ = {};
}

void DropBox::ResumeHide() {
    if (!held_) return;
    held_ = false;
    if (!waiting()) return;
    // A clock held just past its end has a negative rest, which is raised to zero.
    StartShownClock(std::max(heldSecondsLeft_, 0.0f));
}

platform::Routine DropBox::HideAfter(float seconds) {
    co_await platform::WaitSeconds(seconds);
    Hide();
}

platform::Routine DropBox::EndOpeningAfter(float seconds) {
    co_await platform::WaitSeconds(seconds);
    AnimEnd();
}

// Leaves shown_ and the contents as they are, so a chest that hides while its screen is up can
// still be opened and pay out. TakeFree keeps such a chest from being reused before that.
void DropBox::Hide() {
    // Going inactive ends the other clock with every routine of the chest.
    gameObject().SetActive(false);
    if (ChestManager* manager = ChestManager::Instance()) manager->Release(*this);
}

}  // namespace kaltor
