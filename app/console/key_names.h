#pragma once
// The key names the input system uses ("Escape", "Space", "A", "F1", ...), looked up the way a
// person types them.

#include <optional>
#include <string>
#include <string_view>

namespace kaltor::app {

// The input system's name for a key typed in any case ("escape" → "Escape", "a" → "A"; "Enter" and
// "Esc" too); nothing for a key the input system does not know.
std::optional<std::string> CanonicalKeyName(std::string_view typed);

// The names, for messages.
std::string KnownKeyNames();

}  // namespace kaltor::app
