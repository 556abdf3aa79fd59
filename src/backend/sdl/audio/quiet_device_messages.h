#pragma once
// SDL and the sound libraries under it print to standard error on their own: a machine without a
// sound card gets a screen of ALSA's complaints before the game says one line about it. These
// lines are taken off standard error: SDL's own go to the game's log as informational lines (seen
// with --verbose), ALSA's are dropped, since the game says what failed and what to do itself.

namespace kaltor::sdl {

// Safe to call any number of times; the first call does the work, before SDL starts a subsystem.
void QuietenDeviceMessages();

}  // namespace kaltor::sdl
