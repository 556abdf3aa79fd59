#pragma once
// Plain 2D geometry of the UI: axis-aligned rects and the affine frames that place a node's own
// space (origin at its pivot) into canvas units.

#include "platform/math.h"

#include <array>

namespace platform {

// Where something sits inside a box: text in its rect, a layout's children in its padding.
enum class UiAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
// 0, 0.5 or 1 of the free space: x from the left, y from the top.
inline Vec2 AlignmentFraction(UiAlignment a) {
    int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    static UiRect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside, so a point on the border between two nodes hits the top-most one.
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool Overlaps(const UiRect& o) const {
        return o.xMax() >= x && o.x <= xMax() && o.yMax() >= y && o.y <= yMax();
    }
    // The common part; an empty rect (zero size at the nearest point) when they do not meet.
    UiRect Intersect(const UiRect& o) const;
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

// Maps a point of a node's own space to its parent's (or the canvas's) space:
//   p' = origin + axisX * p.x + axisY * p.y
// The axes carry the node's scale and z rotation.
struct UiAffine {
    Vec2 origin{0.0f};
    Vec2 axisX{1.0f, 0.0f};
    Vec2 axisY{0.0f, 1.0f};

    Vec2 Apply(Vec2 p) const { return origin + axisX * p.x + axisY * p.y; }
    // The inverse map; false when the frame is degenerate (a zero scale), which nothing can hit.
    bool Unapply(Vec2 p, Vec2& local) const;
    // This frame followed by a child frame: first the child's map, then this one.
    UiAffine Then(const UiAffine& child) const;
    // The z rotation of the x axis, in degrees counter-clockwise.
    float RotationDegrees() const;
};

// Where a node is: its rect in its own space (relative to its pivot) and the map of that space
// into canvas units.
struct UiFrame {
    UiAffine toCanvas;
    UiRect localRect;

    // Bottom-left, top-left, top-right, bottom-right, in canvas units.
    std::array<Vec2, 4> Corners() const;
    // The axis-aligned bounds of the corners.
    UiRect Bounds() const;
    Vec2 Center() const { return toCanvas.Apply(localRect.center()); }
    bool Contains(Vec2 canvasPoint) const;
};

}  // namespace platform
