#pragma once
// A label of a screen the game builds in code, in the player's language: the text table's text of
// its key, written as soon as the key is given (when the table is loaded by then) and again on
// every language change, the table's own loading included.
//
// It listens from the moment it has its key, not from its Start as a SingleLabel does: the loading
// screen is built before the table is loaded, and a label under a hidden screen starts only in the
// frame after the screen appears, which would show its build-time text for that frame.
//
// A text may hold one '&' where a value goes (a countdown, a version); SetValue fills it in.

#include "core/language_key.h"

#include "platform/event.h"
#include "platform/scene/component.h"

#include <string>
#include <string_view>

namespace kaltor {

class TableText : public platform::Component {
public:
    // Writes `key`'s text into the Text of this object from now on.
    void Show(LanguageKey key);
    // What the '&' of the text stands for.
    void SetValue(std::string value);

    LanguageKey key() const { return key_; }
    const std::string& value() const { return value_; }

protected:
    bool TicksEveryFrame() const override { return false; }

private:
    void Write();

    LanguageKey key_ = LanguageKey::end;
    std::string value_;
    platform::Connection languageChanged_;
};

// `text` with its first '&' replaced by `value` (unchanged when it has none).
std::string FillIn(std::string text, std::string_view value);

}  // namespace kaltor
