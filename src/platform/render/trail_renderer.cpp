#include "platform/render/trail_renderer.h"

#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace platform {

namespace {
// Frame times do not add up exactly in binary; a point due to expire within this margin expires.
constexpr double kExpiryTolerance = 1e-6;
// While game time stands still nothing expires; this bounds a trail whose object moves meanwhile.
constexpr size_t kMostPoints = 1024;
}  // namespace

void TrailRenderer::Simulate(const Time& time) {
    const double now = time.timeExact();
    const double keep = std::max(lifetime, 0.0f);
    while (!points_.empty() && now - points_.front().time + kExpiryTolerance >= keep) points_.pop_front();
    if (!emitting || keep <= 0) return;
    const Vec3 here = transform().position();
    if (!points_.empty()) {
        // A resting object adds nothing, or a paused game would pile up points that never expire.
        const float moved = Distance(points_.back().position, here);
        if (moved <= 0.0f || moved < minVertexDistance) return;
    }
    points_.push_back({here, now});
    if (points_.size() > kMostPoints) points_.pop_front();
}

bool TrailRenderer::Describe(RenderItem& item) const {
    if (points_.empty()) return false;
    item.color = color;
    item.size = width;
    item.points.clear();
    item.points.reserve(points_.size());
    for (const Point& p : points_) item.points.push_back(p.position);
    return true;
}

}  // namespace platform
