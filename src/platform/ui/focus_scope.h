#pragma once
// A region of the UI whose buttons the keyboard and a gamepad reach: a panel, a dialog, a page of a
// dialog. The topmost active scope (last in draw order) is the one the keys act on: the arrow keys,
// the d-pad and the left stick move its focus between its buttons by their places on the screen,
// Tab goes round them, Return, Space or a pad's A press the focused one, Escape or B is its back key.
//
// A modal scope (a dialog, a screen over the main one) takes all keys and pad input while it is on
// top: the game below reads none of it that frame, so a key meant for a dialog never moves the
// hero. A scope that is not modal (the main screen) leaves the keys to the game and only answers
// Tab and, once a button has been focused that way, Return and Space.
//
// A scope inside another one (an agreement page over its dialog) owns the buttons below it; the
// outer scope skips them.

#include "platform/event.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/ui/selectable.h"

#include <string>

namespace platform {

class FocusScope : public Component {
protected:
    bool TicksEveryFrame() const override { return false; }  // the UI system drives it

public:
    bool modal = true;
    // The button focused when the scope comes on top, by its path below the scope ("button_Stay").
    // Empty: the first button in reading order.
    std::string defaultFocus;
    // The button the back key presses, by its path below the scope. Empty: onBack is raised.
    std::string backButton;
    // Raised by the back key when there is no back button. A modal scope with neither swallows the
    // back key (the player must choose one of its buttons).
    Event<> onBack;

    FocusScope();
    ~FocusScope() override;

    Selectable* focused() const { return focused_.get(); }
    void SetFocused(Selectable* s);
    // Whether focus has been shown since the scope came on top (always, for a modal scope).
    bool showsFocus() const { return modal || keyboardUsed_; }
    void SetKeyboardUsed(bool used) { keyboardUsed_ = used; }

protected:
    void OnDisable() override;

private:
    Ref<Selectable> focused_;
    bool keyboardUsed_ = false;
};

}  // namespace platform
