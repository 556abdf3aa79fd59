/*
 * Turns the line's positions into world-space points for the renderer, and reports nothing to draw
 * when there are none.
 */
#include "platform/render/line_renderer.h"

#include "platform/scene/transform.h"

namespace platform {

bool LineRenderer::Describe(RenderItem& item) const {
    if (positions.empty()) return false;
    item.color = color;
    item.size = width;
    item.points.clear();
    item.points.reserve(positions.size());
    for (const Vec3& p : positions) item.points.push_back(useWorldSpace ? p : transform().TransformPoint(p));
    return true;
}

}  // namespace platform
