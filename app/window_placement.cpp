/*
 * Settles how the window opens. Size and full screen are decided separately: each comes from the
 * options if they speak of it, and is then written to the profile, or else is read from there.
 */
#include "window_placement.h"

#include "platform/log.h"

namespace kaltor::app {

namespace {

std::optional<WindowSize> KeptSize(const platform::PrefStore& prefs) {
    // Silent only when both keys are absent. With one present the other reads as 0, which is below
    // the smallest side, so the pair is refused with the warning.
    if (!prefs.HasKey(kWindowWidthKey) && !prefs.HasKey(kWindowHeightKey)) return std::nullopt;
    const WindowSize kept{prefs.GetInt(kWindowWidthKey, 0), prefs.GetInt(kWindowHeightKey, 0)};
    auto usable = [](int side) { return side >= kSmallestWindowSide && side <= kLargestWindowSide; };
    if (usable(kept.width) && usable(kept.height)) return kept;
    platform::LogWarning(
        "the window size kept in the profile ({} by {}) is no size a window can have; the window opens at a "
        "size that fits the display instead. Give one with --window WIDTHxHEIGHT to keep a new one",
        prefs.GetString(kWindowWidthKey, std::to_string(kept.width)),
        prefs.GetString(kWindowHeightKey, std::to_string(kept.height)));
    return std::nullopt;
}

}  // namespace

WindowPlacement ChooseWindowPlacement(const Options& options, platform::PrefStore& prefs) {
    WindowPlacement placement;
    if (options.window) {
        placement.size = options.window;
        // Written as one group, because KeptSize needs both sides to accept a size.
        prefs.Transaction([&] {
            prefs.SetInt(kWindowWidthKey, options.window->width);
            prefs.SetInt(kWindowHeightKey, options.window->height);
        });
    } else {
        placement.size = KeptSize(prefs);
    }
    // --window alone asks for a window: it leaves full screen, as F11 would.
    if (options.fullscreen || options.window) {
        // With --window alone this stores 0 and so ends a kept full screen; with both options it
        // stores 1 and the size is kept as well.
        placement.fullscreen = options.fullscreen;
        KeepFullscreen(prefs, placement.fullscreen);
    } else {
        placement.fullscreen = prefs.GetInt(kWindowFullscreenKey, 0) != 0;
    }
    return placement;
}

void KeepFullscreen(platform::PrefStore& prefs, bool fullscreen) {
    prefs.SetInt(kWindowFullscreenKey, fullscreen ? 1 : 0);
}

}  // namespace kaltor::app
