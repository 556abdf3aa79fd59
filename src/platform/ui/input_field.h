#pragma once
// A one-line text entry. A click focuses it; while focused it takes the frame's typed text and
// Backspace from the input system (through the UI system), and Return or a press anywhere else ends
// the edit. The shown text goes to textComponent, the placeholder shows while the text is empty.

#include "platform/event.h"
#include "platform/scene/handle.h"
#include "platform/ui/selectable.h"

#include <string>
#include <string_view>

namespace platform {

class Text;

class InputField : public Selectable {
public:
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    int characterLimit = 0;  // in characters (code points); 0 for none
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the character limit.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends the edit (raising onEndEdit) when focused.
    void DeactivateInputField();

    // Keyboard input while focused; control characters (newlines, tabs) are dropped.
    void Type(std::string_view utf8);
    void Backspace();

    void OnPointerClick(const PointerEventData&) override;

protected:
    void Start() override { Refresh(); }
    void OnDisable() override;

private:
    void Assign(std::string text, bool notify);
    void Refresh();

    std::string text_;
    bool focused_ = false;
};

}  // namespace platform
