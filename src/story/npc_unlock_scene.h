#pragma once
// What the four feature-unlock scenes share: the hidden character model (the scene object's first
// child), the switch that enables the scene, and the moves of a scripted scene: freezing play and
// giving it back, turning the camera to something and back, pushing nearby monsters out of the
// way, waiting for a tap, and showing a dialogue through the dialogue box.
//
// A scene always ends by giving back what it took: a dialogue with no lines (or no box at all) ends
// at once and still runs the scene's end, so the game never stays frozen.

#include "platform/event.h"
#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/routine.h"

#include <functional>
#include <vector>

namespace platform {
class Collider;
class Transform;
}  // namespace platform

namespace kaltor {

class PlayerController;

// Hands the scene the colliders entering a trigger volume on a child object (the trigger volume's
// reports go to its own object).
class NpcSceneTrigger : public platform::Component {
public:
    std::function<void(platform::Collider& other)> entered;
    void OnTriggerEnter(platform::Collider& other) override {
        if (entered) entered(other);
    }

protected:
    bool TicksEveryFrame() const override { return false; }
};

// The hero's body: its object is named "Player" (or tagged so).
bool IsHeroBody(const platform::Collider& other);

class NpcUnlockScene : public platform::Component {
public:
    static constexpr float kPushRadius = 10;  // monsters this near the action are pushed
    static constexpr float kPushDistance = 5;

    platform::ObjectRef npcModel;  // the character; the first child when not set
    bool story = true;             // off: the scene removes itself at start

    // Whether any unlock scene is playing, and whether one waits for a tap to go on.
    static bool AnyRunning() { return running_ > 0; }
    static bool WaitingForTap() { return waitingForTap_ > 0; }
    // A tap for a scene that waits for one (the built-in player's and the console's way in); false
    // when none waits.
    static bool Tap();

    bool running() const { return runningHere_; }

    // Play is neither frozen, nor covered by a panel or a dialogue, nor ending with the hero's fall:
    // a scene set off meanwhile waits for this, and a character's contact needs it.
    static bool PlayIsFree();

protected:
    void Awake() override;
    void OnDestroy() override;

    // Marks this scene as playing or done (counted once however often it is called).
    void SetRunning(bool running);

    platform::GameObject* Model() const;
    // The trigger volume `trigger` (the scene's second child when null) tells `arrived` when the
    // hero's body walks in; `trigger` is set to the volume found.
    void WatchForHero(platform::ObjectRef& trigger, std::function<void()> arrived);
    static platform::GameObject* Hero();
    static PlayerController* HeroController();
    // Freezes play (status loading, stick hidden); Thaw gives it back unless a panel or a dialogue
    // covers the game, whose own closing will.
    static void Freeze();
    static void Thaw();
    static void CameraTo(platform::Transform* target);
    static void CameraBack();
    // Moves every monster within kPushRadius of the hero's target (or of `fallback` when he has
    // none) kPushDistance further away from the hero; the monsters moved.
    std::vector<platform::GameObject*> PushMonstersAside(const platform::Vec3& fallback);
    // Shows the table's dialogue `id` anchored on `anchor`; `done` runs when it ends, at once when
    // there is no dialogue box.
    void ShowDialog(int id, platform::GameObject* anchor, std::function<void()> done);
    // Line changes of the next dialogue shown, or of the one showing (the box ends the subscription
    // with the dialogue). Subscribe before showing: a dialogue with no lines ends within ShowDialog.
    void ListenLines(std::function<void(int index)> listener);
    void StopListeningLines() { lines_.Disconnect(); }
    void PauseDialog(bool paused);
    // Until a tap, a click, Return or Space, or Tap().
    platform::Routine WaitForTap();
    // The hero turns on the ground plane to face `point`.
    static void FaceHero(const platform::Vec3& point);
    static void Face(platform::Transform& who, const platform::Vec3& point);
    static void SetHeroRun(bool run);
    static void PlayHero(const char* state);

private:
    bool TappedThisFrame() const;

    platform::Connection lines_;
    bool runningHere_ = false;
    static inline int running_ = 0;
    static inline int waitingForTap_ = 0;
    static inline bool tapped_ = false;
};

}  // namespace kaltor
