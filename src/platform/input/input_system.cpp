/*
 * Turns injected input into the state the game reads during one frame. The Inject methods only
 * append to a queue, and BeginFrame ends the previous frame's one-frame states before replaying
 * that queue in arrival order. Mouse buttons and real touches both pass through ApplyTouch, which
 * updates the touch list and the pointer event list together. The axis methods read through the
 * public getters, so they return zero once the UI has claimed the frame.
 */
#include "platform/input/input_system.h"

#include <algorithm>

namespace platform {

void InputSystem::InjectPointerMove(Vec2 p) {
    Push(Event::PointerMove, p);
}
void InputSystem::InjectPointerDown(Vec2 p) {
    Push(Event::PointerDown, p);
}
void InputSystem::InjectPointerUp(Vec2 p) {
    Push(Event::PointerUp, p);
}
// Push appends the event, so back() is the one just queued; finger and phase are filled in there.
void InputSystem::InjectTouch(int fingerId, TouchPhase phase, Vec2 p) {
    Push(Event::TouchEvent, p);
    pending_.events.back().finger = fingerId;
    pending_.events.back().phase = phase;
}
void InputSystem::InjectKey(std::string_view name, bool down) {
    Push(Event::Key);
    pending_.events.back().text = std::string(name);
    pending_.events.back().down = down;
}
void InputSystem::InjectText(std::string_view utf8) {
    Push(Event::Text);
    pending_.events.back().text = std::string(utf8);
}
void InputSystem::InjectBack() {
    Push(Event::Back);
}
void InputSystem::InjectScroll(float dy) {
    Push(Event::Scroll);
    pending_.events.back().amount = dy;
}

// Applies one event to the finger's entry. A finger needs a Began before anything else counts, and
// its entry stays listed through the frame in which it lifts.
void InputSystem::ApplyTouch(int finger, TouchPhase phase, Vec2 pos) {
    auto it =
        std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == finger; });
    if (it == touches_.end()) {
        if (phase != TouchPhase::Began) return;  // a move or lift of a finger never put down
        touches_.push_back({finger, pos, Vec2(0.0f), TouchPhase::Began});
        pointerEvents_.push_back({PointerEvent::Down, finger, pos});
        return;
    }
    bool wasLifted = it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled;
    if (phase == TouchPhase::Began) {
        // A second tap of the same finger within one frame.
        if (wasLifted) {
            *it = {finger, pos, Vec2(0.0f), TouchPhase::Began};
            pointerEvents_.push_back({PointerEvent::Down, finger, pos});
        }
        // Began for a finger that is already down is dropped, so listeners never get two Downs
        // without an Up between them.
        return;
    }
    if (wasLifted) return;
    bool ends = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
    pointerEvents_.push_back({ends ? PointerEvent::Up : PointerEvent::Move, finger, pos});
    // Moves within one frame add up: from x 10 to 13 and then to 18 gives a delta of 8.
    it->deltaPosition += pos - it->position;
    it->position = pos;
    // A touch that began this frame reports Began even if it also moved; an end always wins.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled)
        it->phase = phase;
    else if (it->phase != TouchPhase::Began)
        it->phase = TouchPhase::Moved;
}

void InputSystem::BeginFrame(Engine&) {
    // Last frame's one-frame states end; touches that ended are gone.
    mouseDown_ = mouseUp_ = back_ = claimed_ = false;
    downs_.clear();
    ups_.clear();
    text_.clear();
    scroll_ = 0;
    pointerEvents_.clear();
    // Runs before the queue is replayed, so a touch that ends in this frame is still readable
    // until the next one.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0.0f);
    }

    // Swapping empties the queue first; an event injected after this point waits for the next
    // frame.
    std::vector<Event> events;
    events.swap(pending_.events);
    for (const Event& e : events) {
        switch (e.kind) {
            case Event::PointerMove:
                mousePosition_ = e.pos;
                if (mouseHeld_) ApplyTouch(0, TouchPhase::Moved, e.pos);
                break;
            case Event::PointerDown:
                mousePosition_ = e.pos;
                // A press and release in one frame leave mouseDown_ and mouseUp_ both true with
                // mouseHeld_ false.
                if (!mouseHeld_) mouseDown_ = true;
                mouseHeld_ = true;
                ApplyTouch(0, TouchPhase::Began, e.pos);
                break;
            case Event::PointerUp:
                mousePosition_ = e.pos;
                if (mouseHeld_) mouseUp_ = true;
                mouseHeld_ = false;
                ApplyTouch(0, TouchPhase::Ended, e.pos);
                break;
            case Event::TouchEvent:
                ApplyTouch(e.finger, e.phase, e.pos);
                break;
            case Event::Key:
                if (e.down) {
                    // insert reports whether the key was new, so a repeated down while it is held
                    // is no second press.
                    if (held_.insert(e.text).second) downs_.insert(e.text);
                    if (e.text == "Escape") back_ = true;
                } else if (held_.erase(e.text)) {
                    ups_.insert(e.text);
                }
                break;
            case Event::Text:
                text_ += e.text;
                break;
            case Event::Back:
                back_ = true;
                break;
            case Event::Scroll:
                scroll_ += e.amount;
                break;
        }
    }
    // The stick is a level, not an event: it is copied and not cleared, so the last value set
    // carries on.
    stick_ = pending_.stick;
}

Vec2 InputSystem::KeyboardAxis() const {
    Vec2 axis(0.0f);
    if (GetKey("A") || GetKey("Left")) axis.x -= 1;
    if (GetKey("D") || GetKey("Right")) axis.x += 1;
    if (GetKey("W") || GetKey("Up")) axis.y += 1;
    if (GetKey("S") || GetKey("Down")) axis.y -= 1;
    // Opposite keys cancel out. W and D give (1, 1), length about 1.41, which is scaled to about
    // (0.71, 0.71).
    float len = glm::length(axis);
    return len > 1.0f ? axis / len : axis;
}

Vec2 InputSystem::MoveAxis() const {
    Vec2 keys = KeyboardAxis();
    Vec2 stick = gamepadStick();
    float len = glm::length(stick);
    if (len > 1.0f) stick /= len;
    // A tie goes to the keys: with W held, even a fully pushed stick does not replace it.
    return glm::length(stick) > glm::length(keys) ? stick : keys;
}

}  // namespace platform
