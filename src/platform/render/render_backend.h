#pragma once
// Whatever draws frames: the windowed OpenGL renderer, or a recorder when there is no window.

#include "platform/render/render_frame.h"

namespace platform {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // The frame is only valid during the call; keep a copy to look at it later.
    virtual void Draw(const RenderFrame& frame) = 0;
};

}  // namespace platform
