/*
 * Holds the edited text and the focus state of one field. Typing, Backspace and both setters end
 * in Assign, which applies the limit, refreshes the shown text and raises the change event. Focus
 * is kept twice, as a flag here and as a reference in the UiSystem, and the two activation methods
 * update both.
 */
#include "platform/ui/input_field.h"

#include "platform/engine.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_utf8.h"

namespace platform {

void InputField::SetText(std::string_view text) {
    Assign(std::string(text), true);
}
void InputField::SetTextWithoutNotify(std::string_view text) {
    Assign(std::string(text), false);
}

void InputField::Assign(std::string text, bool notify) {
    // Cut before comparing: with a limit of 3, typing "d" after "abc" gives "abc" again and raises
    // nothing.
    if (characterLimit > 0) text = TruncateCodePoints(text, static_cast<size_t>(characterLimit));
    if (text == text_) return;
    text_ = std::move(text);
    Refresh();
    if (notify) onValueChanged.Raise(text_);
}

void InputField::Refresh() {
    if (Text* t = textComponent.get()) {
        t->richText = false;  // what the player typed shows as typed
        t->text = text_;
    }
    if (Text* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (focused_) return;
    if (UiSystem* ui = engine().system<UiSystem>()) {
        // The other field ends its edit first, so its onEndEdit runs before this field takes the
        // focus.
        if (InputField* other = ui->focusedField(); other && other != this) other->DeactivateInputField();
        ui->focused_ = Ref<InputField>(this);
    }
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before onEndEdit is raised, so a listener that deactivates the field again does not
    // raise it twice.
    focused_ = false;
    if (UiSystem* ui = engine().system<UiSystem>(); ui && ui->focusedField() == this) ui->focused_ = {};
    onEndEdit.Raise(text_);
}

void InputField::Type(std::string_view utf8) {
    if (!focused_ || utf8.empty()) return;
    std::string typed;
    for (char32_t cp : DecodeUtf8(utf8))
        if (cp >= 0x20 && cp != 0x7F) AppendUtf8(typed, cp);
    if (!typed.empty()) SetText(text_ + typed);
}

void InputField::Backspace() {
    if (!focused_) return;
    std::string shorter = text_;
    if (PopLastCodePoint(shorter)) SetText(shorter);
}

void InputField::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) ActivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // A field disabled in mid-edit still reports its text through onEndEdit.
    DeactivateInputField();
}

}  // namespace platform
