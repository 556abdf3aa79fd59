#pragma once
// A treasure chest a monster left: it waits in the world for 40 seconds, opens the chest screen when
// the hero walks into it, and, once opened, plays its opening and bursts out its contents (coins,
// equipment, and one of a key, gems or experience) before it goes away 2 seconds later.
//
// Opening is final for a showing: it stops the 40-second clock, so loot that was paid for (a watched
// video) always falls; a chest that went away while its screen was still up drops its contents at
// the place it stood. Each showing opens at most once.
//
// While its screen is up the 40-second clock is held: a player reading the offer or watching the
// video must not lose the chest to the clock. Let go, the clock runs on with what was left of it.

#include <memory>
#include <vector>

#include "loot/drop_manager.h"
#include "platform/animation/animation_event.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/math.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kaltor {

class DropBox : public platform::Component, public platform::AnimationEventReceiver {
public:
    static constexpr float kShownSeconds = 40.0f;           // scaled seconds before an unopened chest goes
    static constexpr float kHideAfterOpenedSeconds = 2.0f;  // after the opening has played
    // An opening whose end never arrives (a controller without the event) ends after this long, so
    // the contents still fall.
    static constexpr float kLongestOpening = 5.0f;
    static constexpr float kLift = 0.1f;  // above the point it is shown at

    // Animator interface of the chest.
    static constexpr const char* kIdleState = "DefIdle";
    static constexpr const char* kOpenBool = "Open";
    static constexpr const char* kOpenState = "Open";
    static constexpr const char* kOpenedEvent = "AnimEnd";
    // The controller a chest without an animator of its own is given: the idle pose, and an opening
    // of one second that ends with the event above.
    static std::shared_ptr<const platform::AnimatorController> DefaultController();

    platform::Ref<platform::Animator> animator;
    int dropCoin = 0;  // coins inside
    int defID = 0;     // the main item
    int petId = 0;     // a boss chest's pet, else 0
    int level = 0;     // the monster's level
    std::vector<platform::Ref<platform::Collider>> boxes;
    bool isboss = false;
    platform::Ref<platform::MeshRenderer> SkinnedMesh;
    std::shared_ptr<platform::Material> material_def;
    std::shared_ptr<platform::Material> material_boss;

    // Shows the chest at `position` holding what the drop rules fill a chest of this kind with.
    void Show(const platform::Vec3& position, int level, int coin, int id, bool boss);
    // Opens the chest (the chest screen's claim, or its video reward). False when it has not been
    // shown or this showing was opened already.
    bool Open();
    // The end of the opening (an animation event): the contents fall, the chest goes 2 s later.
    void AnimEnd();
    // Holds the 40-second clock where it stands, and lets it run on with the seconds it had left.
    void HoldHide();
    void ResumeHide();
    bool hideHeld() const { return held_; }

    // Shown and in the world.
    bool waiting() const { return shown_ && !opened_ && gameObject().activeSelf(); }
    bool opened() const { return opened_; }
    // Its contents have been placed (or handed to the manager to place).
    bool emptied() const { return emptied_; }
    // What the chest holds now, as the drop rules describe a chest.
    ChestLoot loot() const;

    void OnTriggerEnter(platform::Collider& other) override;
    void OnAnimationEvent(const platform::AnimationEvent& event) override;

protected:
    void Awake() override;

private:
    void StartShownClock(float seconds);
    platform::Routine HideAfter(float seconds);
    platform::Routine EndOpeningAfter(float seconds);
    void Hide();
    void DropContents();
    void SetCollidersEnabled(bool enabled);
    void FaceHero();

    platform::RoutineId shownClock_;
    double clockEndsAt_ = 0;  // game time the 40-second clock runs out at
    float heldSecondsLeft_ = 0;
    bool held_ = false;
    bool shown_ = false;
    bool opened_ = false;
    bool emptied_ = false;
};

}  // namespace kaltor
