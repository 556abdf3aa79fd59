#include "backend/sdl/focus_pause.h"

#include <algorithm>

namespace kaltor::sdl {

std::optional<float> FocusPause::FocusLost(float masterVolume) {
    if (paused_ || (enabled_ && !enabled_())) return std::nullopt;
    paused_ = true;
    savedVolume_ = masterVolume;
    return 0.0f;
}

std::optional<float> FocusPause::FocusGained() {
    if (!paused_) return std::nullopt;
    paused_ = false;
    return savedVolume_;
}

int LogicFramePacer::FramesDue(double realSeconds, bool runLogic) {
    if (!runLogic) {
        owed_ = 0;
        held_ = true;
        return 0;
    }
    if (held_) {
        // The time since the last call was spent paused: it is not owed.
        held_ = false;
        return 0;
    }
    owed_ += std::max(realSeconds, 0.0);
    int due = 0;
    while (owed_ >= frameSeconds_ && due < kMaxCatchUpFrames) {
        owed_ -= frameSeconds_;
        ++due;
    }
    if (due == kMaxCatchUpFrames) owed_ = 0;  // the rest of a long stall is forgotten
    return due;
}

}  // namespace kaltor::sdl
