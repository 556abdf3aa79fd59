/*
 * Keeps a copy of the newest frame in place of the one before and answers queries with pointers
 * into that copy, so a result list must not be used after the next Draw.
 */
#include "backend/headless/recording_render_backend.h"

namespace platform {

void RecordingRenderBackend::Draw(const RenderFrame& frame) {
    last_ = frame;
    ++frames_;
}

std::vector<const RenderItem*> RecordingRenderBackend::ItemsOf(RenderKind kind) const {
    std::vector<const RenderItem*> out;
    for (const RenderItem& item : last_.items)
        if (item.kind == kind) out.push_back(&item);
    return out;
}

// Both kind and name must match, the name exactly.
std::vector<const RenderItem*> RecordingRenderBackend::ItemsNamed(RenderKind kind,
                                                                  std::string_view name) const {
    std::vector<const RenderItem*> out;
    for (const RenderItem& item : last_.items)
        if (item.kind == kind && item.name == name) out.push_back(&item);
    return out;
}

}  // namespace platform
