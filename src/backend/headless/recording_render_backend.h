#pragma once
// A render backend without a window: it keeps a copy of the last frame and counts frames, so tests
// and the headless game can see what would have been drawn.

#include "platform/render/render_backend.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

class RecordingRenderBackend : public RenderBackend {
public:
    void Draw(const RenderFrame& frame) override;

    const RenderFrame& lastFrame() const { return last_; }
    int64_t framesDrawn() const { return frames_; }

    // Items of the last frame of one kind, and those of that kind with a given mesh or sprite name.
    std::vector<const RenderItem*> ItemsOf(RenderKind kind) const;
    std::vector<const RenderItem*> ItemsNamed(RenderKind kind, std::string_view name) const;

private:
    RenderFrame last_;
    int64_t frames_ = 0;
};

}  // namespace platform
