#pragma once
// Axis-aligned boxes of screen pixels and what is left of one when others are taken out of it: the
// UI leaves out what its opaque rectangles cover, and the scene is not stretched under them.

#include <cstddef>
#include <vector>

namespace kaltor::sdl {

// From (minX, minY) to (maxX, maxY), in pixels; empty unless both extents are positive.
struct ScreenBox {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool empty() const { return !(minX < maxX && minY < maxY); }
};

ScreenBox Intersection(const ScreenBox& a, const ScreenBox& b);

// Appends `from` less `hole` to `out`, as up to four boxes: the bands before and after the hole on
// the y axis, then the parts beside it. Their edges are the hole's own coordinates, so the
// rasteriser gives every pixel along them to exactly one side.
void Subtract(const ScreenBox& from, const ScreenBox& hole, std::vector<ScreenBox>& out);

// `from` less every box of `holes`, or nothing (false) when that takes more than `mostParts` boxes,
// where slivers would cost more triangles than the pixels they spare.
bool SubtractAll(const ScreenBox& from, const std::vector<ScreenBox>& holes, std::size_t mostParts,
                 std::vector<ScreenBox>& out);

}  // namespace kaltor::sdl
