#pragma once
// Puts overlay nodes (bars, name labels, floating numbers) over points of the 3D world. The main
// camera's screen and the canvas's screen may be sized differently (the window's drawable size and
// the input's), so the camera's pixel is carried over as a fraction of its screen.

#include "platform/math.h"

#include <optional>

namespace platform {
class RectTransform;
}

namespace kaltor {

// Where a world point appears on the canvas of a node: the canvas point (units, origin bottom left,
// y up) and the point's depth along the main camera's view (negative behind it).
struct CanvasProjection {
    platform::Vec2 point{0.0f};
    float depth = 0;
};
// Nothing when there is no main camera or the node is not under a canvas.
std::optional<CanvasProjection> ProjectOntoCanvas(const platform::RectTransform& node,
                                                  const platform::Vec3& world);

// The canvas point of ProjectOntoCanvas alone.
std::optional<platform::Vec2> CanvasPointOf(const platform::RectTransform& node, const platform::Vec3& world);

// Moves the node so that its pivot sits on the canvas point, whatever its anchors and its parent.
void PlaceAtCanvasPoint(platform::RectTransform& node, platform::Vec2 canvasPoint);

// Both of the above; false (the node stays where it is) when the point cannot be projected.
bool PlaceOverWorldPoint(platform::RectTransform& node, const platform::Vec3& world);

}  // namespace kaltor
