#pragma once
// A polyline through `positions` (aim guides, lightning). In world space, or relative to the
// object when useWorldSpace is off, so the line moves with it.

#include "platform/render/renderer.h"

#include <vector>

namespace platform {

class LineRenderer : public Renderer {
public:
    LineRenderer() : Renderer(RenderKind::Line) {}

    std::vector<Vec3> positions;
    float width = 0.1f;
    Color color;
    bool useWorldSpace = true;

protected:
    bool Describe(RenderItem& item) const override;
};

}  // namespace platform
