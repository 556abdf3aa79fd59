/*
 * Supplies the rect and affine maths for placing and hit-testing nodes.
 */
#include "platform/ui/ui_geometry.h"

#include <cmath>

namespace platform {

UiRect UiRect::Intersect(const UiRect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    // Rects that do not meet give a negative difference, cut to zero: spans 0 to 10 and 15 to 20
    // yield x 15, width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Solves the two axis equations by Cramer's rule. With axes scaled by 2 and origin (10, 10), point
// (14, 12) gives (2, 1). On false, `local` is left untouched.
bool UiAffine::Unapply(Vec2 p, Vec2& local) const {
    float det = axisX.x * axisY.y - axisY.x * axisX.y;
    if (std::fabs(det) < 1e-12f) return false;
    Vec2 d = p - origin;
    local = {(d.x * axisY.y - axisY.x * d.y) / det, (axisX.x * d.y - d.x * axisX.y) / det};
    return true;
}

UiAffine UiAffine::Then(const UiAffine& child) const {
    // The child's origin maps as a point, its axes as directions without this origin.
    return {Apply(child.origin), axisX * child.axisX.x + axisY * child.axisX.y,
            axisX * child.axisY.x + axisY * child.axisY.y};
}

float UiAffine::RotationDegrees() const {
    if (axisX.x == 0.0f && axisX.y == 0.0f) return 0.0f;
    return glm::degrees(std::atan2(axisX.y, axisX.x));
}

std::array<Vec2, 4> UiFrame::Corners() const {
    const UiRect& r = localRect;
    return {toCanvas.Apply({r.xMin(), r.yMin()}), toCanvas.Apply({r.xMin(), r.yMax()}),
            toCanvas.Apply({r.xMax(), r.yMax()}), toCanvas.Apply({r.xMax(), r.yMin()})};
}

UiRect UiFrame::Bounds() const {
    auto c = Corners();
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return UiRect::FromMinMax(lo, hi);
}

bool UiFrame::Contains(Vec2 canvasPoint) const {
    if (localRect.width < 0 || localRect.height < 0) return false;
    Vec2 local;
    // Testing in the node's own space keeps hits exact under rotation, unlike Bounds().
    return toCanvas.Unapply(canvasPoint, local) && localRect.Contains(local);
}

}  // namespace platform
