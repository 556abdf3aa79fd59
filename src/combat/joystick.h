#pragma once
// The player's stick. Whatever steers the hero — a thumb (or the mouse) dragged on the lower part of
// the screen, WASD or the arrow keys, a gamepad's left stick, or a scripted push from the console —
// comes out as the same static events, so the hero and any scripted scene listen in one place.
//
// The stick floats: it jumps to where the press lands inside its touch area and the knob follows the
// drag within `range` canvas units. The upper part of the screen is left to buttons. Directions are
// in the game's ground plane: x to the right, y forward (world +z, up on the screen). Canvas units
// are y up, so a drag towards the top of the screen moves the hero away from the camera.
//
// One move is bracketed by one start and one end, whichever sources take part: a thumb lifting while
// a key is still held keeps the move going on the key. Hiding or showing the stick ends any move and
// always raises the end event, so a listener can rely on it to stop the hero. While several sources
// are held, a finger on the stick steers first, then a scripted push, then the keys or the gamepad
// (whichever is pushed further). Keys typed into a focused text field do not steer.
//
// Listeners keep the connection for as long as they listen, e.g. a hero component:
//   moving_ = Joystick::OnJoystickMoving.AddScoped([this](float dx, float dy) { Move(dx, dy); });

#include "platform/event.h"
#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/ui/pointer_handler.h"

#include <cstddef>
#include <optional>

namespace platform {
class RectTransform;
}

namespace kaltor {

class Joystick;

// The stick's touch area and its two pictures: the ring (`joystickRing`) jumps to where the finger
// lands and the knob (`joystickPoint`) follows the finger. It reports the touch to its `Joystick`,
// which raises the events.
class GUIJoyStick : public platform::Component, public platform::PointerHandler {
public:
    platform::Vec2 BeginPos{0.0f};  // where the finger landed, canvas units
    platform::Vec2 DragPos{0.0f};   // where the finger is
    bool touching = false;          // a drag is going on
    platform::Ref<platform::RectTransform> joystickRing;
    platform::Ref<platform::RectTransform> joystickPoint;
    platform::Vec2 currentPos{0.0f};  // knob offset from BeginPos, at most `range` long
    platform::Vec2 dir{0.0f};         // unit direction of the drag; zero with the knob at the centre
    float range = 200;                // knob travel, canvas units
    platform::ObjectRef parent;       // where the stick belongs
    platform::ObjectRef canvas;  // the interface root "Canvas", the stick's place while `parent` is hidden

    // Lets go of the touch without telling anyone: ring and knob back at rest.
    void ResetStick();
    // Hides or shows the stick (reset first). Shown while its parent is hidden, it moves under the
    // canvas so that it can still be used; shown again with the parent visible, it goes back there.
    void ShowStick(bool show);
    // The knob pushed by a key, a gamepad or a script rather than a finger: `axis` (length at most 1)
    // times `range` away from its rest. Ignored while a finger holds the stick.
    void ShowHeld(platform::Vec2 axis);

    void OnPointerDown(const platform::PointerEventData& e) override;
    void OnPointerUp(const platform::PointerEventData& e) override;
    void OnBeginDrag(const platform::PointerEventData& e) override;
    void OnDrag(const platform::PointerEventData& e) override;
    void OnEndDrag(const platform::PointerEventData& e) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    friend class Joystick;
    bool Owns(const platform::PointerEventData& e) const { return pointer_ && *pointer_ == e.pointerId; }
    void EndTouch();

    platform::Ref<Joystick> owner_;
    std::optional<int> pointer_;  // the finger holding the stick; others are ignored
    platform::Vec2 ringRest_{0.0f};
    platform::Vec2 pointRest_{0.0f};
    std::size_t homeSibling_ = 0;  // its place among the children of `parent`
    bool movedToCanvas_ = false;
};

class Joystick : public platform::Component {
public:
    // The joystick of the scene, from its waking to its destruction.
    static inline Joystick* _instance = nullptr;

    // A move begins (a drag past the UI's drag threshold, a key, a push).
    static inline platform::Event<> OnJoystickMoveStart;
    // After the frame's updates, every frame of a move: the unit direction (dx right, dy forward).
    // (0, 0) only while a finger holds the knob exactly at the stick's centre.
    static inline platform::Event<float, float> OnJoystickMoving;
    // The move ended; also raised on every hide and show of the stick.
    static inline platform::Event<> OnJoystickMoveEnd;
    // Kept for listeners that want it; the stick raises no tap.
    static inline platform::Event<> OnJoystickTap;
    // true: show the stick, false: hide it. Anyone may raise it; the stick follows.
    static inline platform::Event<bool> OnJoystickHide;

    // Hides (false) or shows (true) the stick: raises OnJoystickHide.
    static void ActiveJoystick(bool active) { OnJoystickHide.Raise(active); }

    platform::Ref<GUIJoyStick> stick;  // its touch area; the one on its own object when not set

    // A scripted push: held like a key until Release, in the same events as a thumb. (dx, dz) is
    // x right, z forward, each in [-1, 1]; the direction sent is its unit direction. A zero push lets
    // go. A push made while the stick is hidden is kept and moves the hero once the stick is back.
    void Push(float dx, float dz);
    void Release();
    bool pushed() const { return pushed_; }

    // The stick is shown and can raise events.
    bool isOn() const;
    // A move is going on, and the direction last sent (zero outside a move).
    bool moving() const { return moving_; }
    platform::Vec2 direction() const { return dir_; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class GUIJoyStick;
    void TouchBegan();
    void TouchEnded();
    void OnHideOrShow(bool show);
    // What a key, a gamepad or a push holds this frame (length at most 1), if anything.
    std::optional<platform::Vec2> HeldAxis() const;
    bool AnySource() const;
    void BeginMove();
    void EndMove();

    platform::Connection hideConnection_;
    platform::Vec2 push_{0.0f};
    platform::Vec2 dir_{0.0f};
    bool pushed_ = false;
    bool moving_ = false;
};

// The console's `stick DX DZ` and `release`: false while the scene has no joystick.
bool PushJoystick(float dx, float dz);
bool ReleaseJoystick();

}  // namespace kaltor
