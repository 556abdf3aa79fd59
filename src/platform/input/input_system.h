#pragma once
// Input as the game reads it: per-frame states of the pointer, touches, keys, typed text and the
// back key. Backends, the console and tests inject events at any time; they are applied at the start
// of the next frame so a state never changes in the middle of a frame.
//
// Positions are screen pixels, origin at the top left, y down. The mouse acts as touch 0, as on a
// phone. Key names are plain words: "Escape", "Space", "Return", "Backspace", "Tab", "Left", "Right",
// "Up", "Down", "F1".."F12", letters "A".."Z", digits "0".."9".

#include "platform/engine.h"
#include "platform/math.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One pointer event of the frame, in the order it arrived; the UI dispatches from these so that a
// press and release within one frame is still a click.
struct PointerEvent {
    enum Kind { Down, Move, Up } kind = Move;
    int fingerId = 0;
    Vec2 position{0.0f};
};

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};
    Vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

class InputSystem final : public EngineSystem {
public:
    // Injection.
    void InjectPointerMove(Vec2 screenPos);
    void InjectPointerDown(Vec2 screenPos);
    void InjectPointerUp(Vec2 screenPos);
    void InjectTouch(int fingerId, TouchPhase phase, Vec2 screenPos);
    void InjectKey(std::string_view name, bool down);
    void InjectText(std::string_view utf8);
    // The back key (Escape, a gamepad's B): pressed this frame.
    void InjectBack();
    void InjectScroll(float dy);
    // A gamepad's left stick, each axis in [-1, 1]; held until changed.
    void SetGamepadStick(Vec2 stick) { pending_.stick = stick; }
    void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }

    // The UI took this frame's keys and pad (a modal dialog is on top): from now until the next frame
    // the game reads no key, no typed text, no back key, no axis and no stick. The pointer is left
    // alone: what lies under a dialog is already shielded by the dialog's own blocker.
    void ClaimForUi() { claimed_ = true; }
    bool claimedByUi() const { return claimed_; }
    // The UI acted on one press; the game does not see it this frame.
    void ConsumeKeyDown(std::string_view name) { downs_.erase(std::string(name)); }
    void ConsumeBack() { back_ = false; }

    // State of the current frame.
    Vec2 screenSize() const { return screenSize_; }
    Vec2 mousePosition() const { return mousePosition_; }
    bool GetMouseButton(int button) const { return button == 0 && mouseHeld_; }
    bool GetMouseButtonDown(int button) const { return button == 0 && mouseDown_; }
    bool GetMouseButtonUp(int button) const { return button == 0 && mouseUp_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }
    bool GetKey(std::string_view name) const { return !claimed_ && held_.count(std::string(name)) > 0; }
    bool GetKeyDown(std::string_view name) const { return !claimed_ && downs_.count(std::string(name)) > 0; }
    bool GetKeyUp(std::string_view name) const { return !claimed_ && ups_.count(std::string(name)) > 0; }
    bool anyKeyDown() const { return (!claimed_ && !downs_.empty()) || mouseDown_; }
    const std::string& textThisFrame() const { return claimed_ ? kNoText : text_; }
    bool BackPressed() const { return !claimed_ && back_; }
    float scrollDelta() const { return scroll_; }
    // WASD and the arrow keys as a direction (x right, y up), length at most 1.
    Vec2 KeyboardAxis() const;
    Vec2 gamepadStick() const { return claimed_ ? Vec2(0.0f) : stick_; }
    // The keyboard axis, or the gamepad stick when it is pushed further.
    Vec2 MoveAxis() const;

    void BeginFrame(Engine& engine) override;

private:
    struct Event {
        enum Kind { PointerMove, PointerDown, PointerUp, TouchEvent, Key, Text, Back, Scroll };
        Kind kind = PointerMove;
        Vec2 pos{0.0f};
        int finger = 0;
        TouchPhase phase = TouchPhase::Began;
        bool down = false;
        std::string text;
        float amount = 0;
    };
    struct Pending {
        std::vector<Event> events;
        Vec2 stick{0.0f};
    };
    void Push(Event::Kind kind, Vec2 pos = Vec2(0.0f)) {
        Event e;
        e.kind = kind;
        e.pos = pos;
        pending_.events.push_back(std::move(e));
    }
    void ApplyTouch(int finger, TouchPhase phase, Vec2 pos);

    Pending pending_;
    Vec2 screenSize_{720.0f, 1280.0f};
    Vec2 mousePosition_{0.0f};
    bool mouseHeld_ = false, mouseDown_ = false, mouseUp_ = false;
    std::vector<Touch> touches_;
    std::vector<PointerEvent> pointerEvents_;
    std::set<std::string> held_, downs_, ups_;
    std::string text_;
    bool back_ = false;
    float scroll_ = 0;
    Vec2 stick_{0.0f};
    bool claimed_ = false;
    static inline const std::string kNoText;
};

}  // namespace platform
