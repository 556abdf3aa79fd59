#pragma once
// Turns the frame's trails (TrailRenderer) and lines (LineRenderer) into ribbons of triangles in
// world space: at each point the ribbon is `size` wide, across both the line and the ray from the
// camera to the point, so it shows its full width from wherever it is seen. A trail tapers to
// nothing at its oldest point and fades there, so a swing leaves a comet's tail and not a bar.
//
// They are drawn after the opaque meshes, depth-tested without writing depth, blended and fogged
// as the world's sprites are, all in one draw call: ribbons are ordered farthest first, so the
// blended edges of a nearer one mix with a farther one behind it.
//
// What cannot be drawn is left out rather than drawn wrong: points that are not finite are
// skipped, a point on top of the one before it adds nothing, and an item with fewer than two
// distinct points, a width that is not above zero or a colour with no alpha draws nothing.

#include "platform/render/render_frame.h"

#include <vector>

namespace kaltor::sdl {

struct LineVertex {
    float x, y, z;  // world space
    float r, g, b, a;
};

// `view` is world to camera space (x right, y up, z forward), a rotation and a translation.
struct LineStripCamera {
    glm::mat4 view{1.0f};
    float nearClip = 0.3f;
};

// Triangles, three vertices each, for every Trail and Line item; other kinds are ignored.
void BuildLineStrips(const std::vector<platform::RenderItem>& items, const LineStripCamera& camera,
                     std::vector<LineVertex>& out);

}  // namespace kaltor::sdl
