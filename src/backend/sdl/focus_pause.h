#pragma once
// What the desktop game does when its window goes to the background: with the setting on (the
// default) logic stops and the sound goes silent until the window has focus again, so a game left
// behind another window neither plays on nor makes noise. Nothing here touches SDL: the main loop
// feeds in the window's focus changes and asks what to do.

#include <functional>
#include <optional>
#include <string_view>

namespace kaltor::sdl {

// Preference (int): 1 pauses and mutes while the window is in the background, 0 plays on.
// `pref Kaltor_Desktop_PauseOnFocusLoss = 0` in the console turns it off from the next focus change.
inline constexpr std::string_view kPauseOnFocusLossKey = "Kaltor_Desktop_PauseOnFocusLoss";
inline constexpr int kPauseOnFocusLossDefault = 1;

class FocusPause {
public:
    // `enabled` is asked at each loss of focus, so a changed setting applies at the next one.
    explicit FocusPause(std::function<bool()> enabled) : enabled_(std::move(enabled)) {}

    // The window lost focus while the game's master volume was `masterVolume`. Returns the volume
    // to set now (0) when this pauses the game; nothing when the setting is off or the game is
    // already paused (a repeated loss must not save the silence as the volume to restore).
    std::optional<float> FocusLost(float masterVolume);
    // The window has focus again: the volume to restore when a pause ends, else nothing.
    std::optional<float> FocusGained();

    bool runLogic() const { return !paused_; }
    bool paused() const { return paused_; }

private:
    std::function<bool()> enabled_;
    bool paused_ = false;
    float savedVolume_ = 1;
};

// Turns real time into fixed logic frames for the windowed main loop: logic keeps its 60 Hz
// whatever the display does; after a stall it catches up a few frames at most instead of racing,
// and while logic is held (a pause) the time is dropped, so resuming brings no burst of frames.
class LogicFramePacer {
public:
    static constexpr int kMaxCatchUpFrames = 5;

    explicit LogicFramePacer(double frameSeconds) : frameSeconds_(frameSeconds) {}
    // `realSeconds` passed since the last call; the number of logic frames to run now. The first
    // call after held ones runs nothing: the time since the last call was part of the pause.
    int FramesDue(double realSeconds, bool runLogic);

private:
    double frameSeconds_;
    double owed_ = 0;
    bool held_ = false;
};

}  // namespace kaltor::sdl
