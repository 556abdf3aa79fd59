#pragma once
// The window's size and full-screen state, kept in the profile so the next run opens the way the
// player left it. An option on the command line wins over what was kept, and is kept in turn.

#include "options.h"

#include "platform/prefs/pref_store.h"

#include <string_view>

namespace kaltor::app {

// Preferences (int). The size is the one last given with --window, in points; full screen is 1 or
// 0, from --fullscreen or the player's last F11. No size kept: one that fits the display.
inline constexpr std::string_view kWindowWidthKey = "Kaltor_Desktop_Window_Width";
inline constexpr std::string_view kWindowHeightKey = "Kaltor_Desktop_Window_Height";
inline constexpr std::string_view kWindowFullscreenKey = "Kaltor_Desktop_Window_Fullscreen";

struct WindowPlacement {
    std::optional<WindowSize> size;  // none: one that fits the display
    bool fullscreen = false;
};

// What this run opens, from the options and else from what `prefs` kept; the options given are
// kept. A kept size out of range (an edited profile) is set aside with a warning.
WindowPlacement ChooseWindowPlacement(const Options& options, platform::PrefStore& prefs);
// The player switched full screen on or off.
void KeepFullscreen(platform::PrefStore& prefs, bool fullscreen);

}  // namespace kaltor::app
