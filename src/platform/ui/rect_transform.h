#pragma once
// Places a UI node inside its parent's rect. Anchors are fractions of the parent rect; the pivot is
// a fraction of this node's own rect, the point anchoredPosition places and scale and rotation turn
// about:
//
//   span   = parent.size * (anchorMax - anchorMin)
//   size   = span + sizeDelta
//   pivot' = parent.min + parent.size * anchorMin + span * pivot + anchoredPosition
//
// The object's Transform contributes its localScale (x, y) and its rotation about z, both applied
// at the pivot; its localPosition is not used (anchoredPosition places the node). Sibling order is
// the Transform's children order. A node without a RectTransform under the canvas passes its
// parent's rect through unchanged.

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_geometry.h"

#include <array>

namespace platform {

class GameObject;
class UiCanvas;

class RectTransform : public Component {
protected:
    bool TicksEveryFrame() const override { return false; }  // nothing of it runs per frame

public:
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0.0f};
    Vec2 sizeDelta{100.0f};

    // Anchors on the parent's corners with the given insets: offsetMin from its bottom-left corner,
    // offsetMax from its top-right (positive right and up, so a 10-unit margin is {10,10}, {-10,-10}).
    void SetStretch(Vec2 offsetMin = Vec2(0.0f), Vec2 offsetMax = Vec2(0.0f));
    // A fixed-size node whose pivot sits at the parent's point `anchor` plus `position`.
    void SetFixed(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint = Vec2(0.5f));

    // The node's rect in its own space (relative to its pivot, before scale and rotation).
    UiRect LocalRect() const;
    Vec2 size() const { return LocalRect().size(); }
    // The axis-aligned bounds of the node in canvas units, with every scale and rotation of the
    // chain applied (for an unrotated node, exactly its rect).
    UiRect Rect() const;
    // Bottom-left, top-left, top-right, bottom-right, in canvas units.
    std::array<Vec2, 4> WorldCorners() const;
    bool ContainsPoint(Vec2 canvasPoint) const;
    UiFrame Frame() const;
    // The canvas this node is under, or null.
    UiCanvas* canvas() const;
};

// The frame of any object under a canvas: its own for a RectTransform node, the canvas's for the
// canvas object, the parent's for a pass-through node. An object not under a canvas is placed as if
// its root were a canvas of the reference resolution.
UiFrame FrameOf(const GameObject& object);
// The frame of a node given its parent's frame (a pass-through node keeps the parent's).
UiFrame ChildFrame(const GameObject& object, const UiFrame& parent);
// The map of a RectTransform node's own space into its parent's space.
UiAffine LocalToParent(const RectTransform& rt, const UiRect& parentRect);

}  // namespace platform
