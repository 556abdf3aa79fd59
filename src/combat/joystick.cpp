/*
 * Turns touches, held keys or gamepad axes and scripted pushes into one stream of start, moving
 * and end events. GUIJoyStick tracks one finger and places the ring and knob; Joystick looks at it
 * in LateUpdate, picks one source and raises the events, with moving_ pairing each start with an
 * end. Touches also reach Joystick directly through owner_, so a start or end caused by a finger
 * need not wait for LateUpdate. Listeners run inside these calls and may hide the stick, so
 * moving_ is written before a start or end is raised.
 */
#include "combat/joystick.h"

#include "platform/engine.h"
#include "platform/input/input_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace kaltor {

namespace {

using platform::Vec2;

// Puts a node's pivot on a canvas point, whatever its anchors and its parent's frame.
void PlaceAt(platform::RectTransform& node, Vec2 canvasPoint) {
    const platform::Transform* parent = node.transform().parent();
    if (!parent) return;
    platform::UiFrame frame = platform::FrameOf(parent->gameObject());
    Vec2 local{0.0f};
    if (!frame.toCanvas.Unapply(canvasPoint, local)) return;
    const platform::UiRect& rect = frame.localRect;
    Vec2 span = rect.size() * (node.anchorMax - node.anchorMin);
    // anchoredPosition counts from the anchor reference point, so that point is subtracted. With a
    // parent rect from (-100, -100) sized 200 by 200, both anchors at 0.5 and a local point of
    // (30, 10), the span is 0, the reference is (0, 0) and the result is (30, 10).
    node.anchoredPosition = local - (rect.min() + rect.size() * node.anchorMin + span * node.pivot);
}

// Shortens only what is longer than 1: (3, 4) becomes (0.6, 0.8), while (0.3, 0.4) passes
// unchanged and keeps its strength.
Vec2 AtMostUnit(Vec2 v) {
    float length = glm::length(v);
    return length > 1.0f ? v / length : v;
}

Vec2 UnitOrZero(Vec2 v) {
    float length = glm::length(v);
    return length > 0.0f ? v / length : Vec2(0.0f);
}

}  // namespace

// --- GUIJoyStick ---------------------------------------------------------------------------------

void GUIJoyStick::Awake() {
    if (platform::Transform* p = transform().parent()) parent = &p->gameObject();
    homeSibling_ = transform().GetSiblingIndex();
    canvas = scene().Find("Canvas");
    // Rest positions are read before any press can move the pictures; ResetStick and ShowHeld
    // return to them.
    if (auto* ring = joystickRing.get()) ringRest_ = ring->anchoredPosition;
    if (auto* point = joystickPoint.get()) pointRest_ = point->anchoredPosition;
    if (!owner_) owner_ = gameObject().GetComponentInParent<Joystick>();
}

void GUIJoyStick::OnDisable() {
    // A stick switched off under a held finger gets no release from the UI any more.
    if (touching || pointer_) EndTouch();
}

void GUIJoyStick::ResetStick() {
    touching = false;
    pointer_.reset();
    currentPos = dir = Vec2(0.0f);
    if (auto* ring = joystickRing.get()) ring->anchoredPosition = ringRest_;
    if (auto* point = joystickPoint.get()) point->anchoredPosition = pointRest_;
}

void GUIJoyStick::EndTouch() {
    bool wasMoving = touching;
    ResetStick();
    // touching must be false by now: TouchEnded asks AnySource, which would otherwise count this
    // finger and keep the move alive. A press without a drag reported no start, so it reports no
    // end.
    if (Joystick* owner = owner_.get(); owner && wasMoving) owner->TouchEnded();
}

void GUIJoyStick::ShowStick(bool show) {
    ResetStick();
    gameObject().SetActive(show);
    if (!show) return;
    platform::Transform* now = transform().parent();
    platform::GameObject* root = canvas.get();
    // Whoever moved the stick since (a screen taking it under its own node) gives it its new home;
    // only our own move under the canvas is not a new home.
    if (!(movedToCanvas_ && root && now == &root->transform())) {
        // Also reached when the stick never moved: its current parent and place are recorded again
        // for a later return.
        parent = now ? &now->gameObject() : nullptr;
        homeSibling_ = transform().GetSiblingIndex();
        movedToCanvas_ = false;
    }
    platform::GameObject* home = parent.get();
    if (!home) return;
    if (!home->activeInHierarchy()) {
        // Over everything, or the screens covering its own would take its touches.
        if (root && now != &root->transform()) {
            transform().SetParent(&root->transform(), false);
            movedToCanvas_ = true;
        }
    } else if (now != &home->transform()) {
        // Back in its old place among the home's children, under the buttons drawn above it there.
        transform().SetParent(&home->transform(), false);
        transform().SetSiblingIndex(homeSibling_);
        movedToCanvas_ = false;
    }
}

void GUIJoyStick::ShowHeld(Vec2 axis) {
    if (touching || pointer_) return;
    if (auto* ring = joystickRing.get()) ring->anchoredPosition = ringRest_;
    // With range 200 an axis of (0, 0.5) puts the knob 100 units above its rest.
    if (auto* point = joystickPoint.get()) point->anchoredPosition = pointRest_ + AtMostUnit(axis) * range;
}

// A press only claims the finger and shows the stick under it; touching stays false until
// OnBeginDrag, so no move starts yet.
void GUIJoyStick::OnPointerDown(const platform::PointerEventData& e) {
    if (pointer_) return;  // a second finger does not take the stick from the first
    pointer_ = e.pointerId;
    BeginPos = DragPos = e.position;
    currentPos = dir = Vec2(0.0f);
    if (auto* ring = joystickRing.get()) PlaceAt(*ring, BeginPos);
    if (auto* point = joystickPoint.get()) PlaceAt(*point, BeginPos);
}

void GUIJoyStick::OnBeginDrag(const platform::PointerEventData& e) {
    if (!Owns(e) || touching) return;
    touching = true;
    if (Joystick* owner = owner_.get()) owner->TouchBegan();
}

void GUIJoyStick::OnDrag(const platform::PointerEventData& e) {
    if (!Owns(e) || !touching) return;
    DragPos = e.position;
    Vec2 pulled = DragPos - BeginPos;
    float length = glm::length(pulled);
    float reach = range > 0 ? range : 0.0f;
    // The division runs only when length exceeds reach, hence is above 0. With range 200 a pull of
    // (300, 400) is scaled by 0.4 to (120, 160), while dir is (0.6, 0.8).
    currentPos = length > reach ? pulled * (reach / length) : pulled;
    dir = UnitOrZero(pulled);
    if (auto* point = joystickPoint.get()) PlaceAt(*point, BeginPos + currentPos);
}

void GUIJoyStick::OnPointerUp(const platform::PointerEventData& e) {
    if (Owns(e)) EndTouch();
}

// Release and drag end can both arrive for one finger; the first clears pointer_, so Owns refuses
// the second.
void GUIJoyStick::OnEndDrag(const platform::PointerEventData& e) {
    if (Owns(e)) EndTouch();
}

// --- Joystick ------------------------------------------------------------------------------------

void Joystick::Awake() {
    _instance = this;
    if (!stick) stick = gameObject().GetComponent<GUIJoyStick>();
    if (!stick) stick = gameObject().GetComponentInChildren<GUIJoyStick>(true);
    if (GUIJoyStick* s = stick.get()) s->owner_ = this;
    hideConnection_ = OnJoystickHide.AddScoped([this](bool show) { OnHideOrShow(show); });
}

// Once disabled, the component gets no LateUpdate in which to notice that the move is over.
void Joystick::OnDisable() {
    if (moving_) EndMove();
}

void Joystick::OnDestroy() {
    hideConnection_.Disconnect();
    if (_instance == this) _instance = nullptr;
}

bool Joystick::isOn() const {
    if (!isActiveAndEnabled()) return false;
    const GUIJoyStick* s = stick.get();
    return !s || s->gameObject().activeInHierarchy();
}

void Joystick::LateUpdate() {
    if (!isOn()) {
        if (moving_) EndMove();
        return;
    }
    GUIJoyStick* s = stick.get();
    Vec2 direction{0.0f};
    if (s && s->touching) {
        direction = s->dir;
    } else if (std::optional<Vec2> axis = HeldAxis()) {
        // Strength is dropped here: an axis of (0, 0.5) steers as (0, 1), while ShowHeld still
        // draws the knob halfway.
        direction = UnitOrZero(*axis);
        if (s) s->ShowHeld(*axis);
    } else {
        // Keys and gamepad send no release event, so letting go of them is noticed here.
        if (moving_) EndMove();
        return;
    }
    if (!moving_) {
        BeginMove();
        if (!moving_) return;  // a listener of the start hid the stick
    }
    dir_ = direction;
    OnJoystickMoving.Raise(direction.x, direction.y);
}

std::optional<Vec2> Joystick::HeldAxis() const {
    if (pushed_) return push_;
    auto* input = engine().system<platform::InputSystem>();
    if (!input) return std::nullopt;
    // Letters typed into a text field are not steering; the gamepad still is.
    auto* ui = engine().system<platform::UiSystem>();
    Vec2 axis = ui && ui->focusedField() ? AtMostUnit(input->gamepadStick()) : input->MoveAxis();
    // Written as a negation so that a NaN length is refused along with zero.
    if (!(glm::length(axis) > 0.0f)) return std::nullopt;
    return axis;
}

bool Joystick::AnySource() const {
    if (!isOn()) return false;
    const GUIJoyStick* s = stick.get();
    return (s && s->touching) || HeldAxis().has_value();
}

void Joystick::BeginMove() {
    moving_ = true;
    OnJoystickMoveStart.Raise();
}

void Joystick::EndMove() {
    moving_ = false;
    dir_ = Vec2(0.0f);
    if (GUIJoyStick* s = stick.get()) s->ShowHeld(Vec2(0.0f));
    OnJoystickMoveEnd.Raise();
}

void Joystick::TouchBegan() {
    if (isOn() && !moving_) BeginMove();
}

void Joystick::TouchEnded() {
    if (moving_ && !AnySource()) EndMove();
}

void Joystick::OnHideOrShow(bool show) {
    // Cleared first, so that an OnDisable set off by hiding finds no move to end; the end event is
    // raised once below, even if nothing was moving.
    moving_ = false;
    dir_ = Vec2(0.0f);
    if (GUIJoyStick* s = stick.get())
        s->ShowStick(show);
    else
        gameObject().SetActive(show);
    OnJoystickMoveEnd.Raise();
}

void Joystick::Push(float dx, float dz) {
    Vec2 axis{dx, dz};
    if (!(glm::length(axis) > 0.0f)) {  // zero, or not a number
        Release();
        return;
    }
    push_ = AtMostUnit(axis);
    pushed_ = true;
    if (isOn() && !moving_) BeginMove();
}

void Joystick::Release() {
    if (!pushed_) return;
    // Cleared before AnySource is asked, or the push itself would keep the move going.
    pushed_ = false;
    push_ = Vec2(0.0f);
    if (moving_ && !AnySource()) EndMove();
}

bool PushJoystick(float dx, float dz) {
    if (!Joystick::_instance) return false;
    Joystick::_instance->Push(dx, dz);
    return true;
}

bool ReleaseJoystick() {
    if (!Joystick::_instance) return false;
    Joystick::_instance->Release();
    return true;
}

}  // namespace kaltor
