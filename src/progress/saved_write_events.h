#pragma once
// A saved value written from outside the game's own setters (the developer console, a script) must
// reach what listens, as the game's own write would: otherwise a value set after boot shows in the
// store and the sheet while the fight goes on with the hero's old copy.

#include <string_view>

namespace kaltor {

// Raises the change event the game's own write of `key` raises: the coin and gem counts their
// currency events, music and sound their setting events, and any other number the skill event, since
// base and talent stats feed the hero's sheet (the hero and his weapon take their copies again; a
// value that changed nothing changes nothing there). Texts (saved lists, moments) raise nothing.
void RaiseEventsOfSavedWrite(std::string_view key);

}  // namespace kaltor
