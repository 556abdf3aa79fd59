/*
 * Turns anchors, pivot and offsets into rects and affine maps, and chains those maps from a node
 * up to its canvas. FrameOf climbs until it meets an object with a UiCanvas or one without a
 * parent, then ChildFrame composes one level at a time on the way back down. No result is stored
 * here, so a query walks the ancestors again; a caller that already holds the parent's frame can
 * use ChildFrame and skip the walk.
 */
#include "platform/ui/rect_transform.h"

#include "platform/scene/game_object.h"
#include "platform/ui/ui_canvas.h"

namespace platform {

void RectTransform::SetStretch(Vec2 offsetMin, Vec2 offsetMax) {
    anchorMin = Vec2(0.0f);
    anchorMax = Vec2(1.0f);
    sizeDelta = offsetMax - offsetMin;
    // Depends on the current pivot, so set the pivot first: changing it later moves the rect
    // unless sizeDelta is zero. Insets {10,10} and {-10,-10} give sizeDelta -20 and, with a pivot
    // of 0.5, position 0.
    anchoredPosition = offsetMin + sizeDelta * pivot;
}

void RectTransform::SetFixed(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    pivot = pivotPoint;
}

namespace {

Vec2 Size(const RectTransform& rt, const UiRect& parentRect) {
    // With a parent 200 wide, anchors at 0.25 and 0.75 and a sizeDelta of 10, the width is 110.
    return parentRect.size() * (rt.anchorMax - rt.anchorMin) + rt.sizeDelta;
}

UiRect OwnRect(const RectTransform& rt, Vec2 size) {
    return {-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y};
}

const UiCanvas* CanvasOn(const GameObject& o) {
    return o.GetComponent<UiCanvas>();
}

}  // namespace

UiAffine LocalToParent(const RectTransform& rt, const UiRect& parentRect) {
    Vec2 span = parentRect.size() * (rt.anchorMax - rt.anchorMin);
    Vec2 pivotPos =
        parentRect.min() + parentRect.size() * rt.anchorMin + span * rt.pivot + rt.anchoredPosition;
    const Transform& t = rt.transform();
    Quat q = t.localRotation();
    Vec3 s = t.localScale();
    // The rotated axes lose their z here, so a turn about x or y would merely shorten or skew the
    // node in the plane.
    Vec3 ax = q * Vec3(1, 0, 0);
    Vec3 ay = q * Vec3(0, 1, 0);
    return {pivotPos, Vec2(ax.x, ax.y) * s.x, Vec2(ay.x, ay.y) * s.y};
}

UiFrame ChildFrame(const GameObject& object, const UiFrame& parent) {
    if (const UiCanvas* canvas = CanvasOn(object)) return canvas->frame();
    const RectTransform* rt = object.GetComponent<RectTransform>();
    if (!rt) return parent;
    return {parent.toCanvas.Then(LocalToParent(*rt, parent.localRect)),
            OwnRect(*rt, Size(*rt, parent.localRect))};
}

UiFrame FrameOf(const GameObject& object) {
    if (const UiCanvas* canvas = CanvasOn(object)) return canvas->frame();
    const Transform* parent = object.transform().parent();
    UiFrame parentFrame =
        parent ? FrameOf(parent->gameObject())
               : UiFrame{UiAffine{}, UiRect{0, 0, kUiReferenceResolution.x, kUiReferenceResolution.y}};
    if (!parent && !object.GetComponent<RectTransform>()) return parentFrame;
    return ChildFrame(object, parentFrame);
}

// Unlike Frame(), this does not look for a UiCanvas on the node itself; it works from the
// RectTransform's own fields.
UiRect RectTransform::LocalRect() const {
    const Transform* parent = transform().parent();
    UiRect parentRect = parent ? FrameOf(parent->gameObject()).localRect
                               : UiRect{0, 0, kUiReferenceResolution.x, kUiReferenceResolution.y};
    return OwnRect(*this, Size(*this, parentRect));
}

UiFrame RectTransform::Frame() const {
    return FrameOf(gameObject());
}
UiRect RectTransform::Rect() const {
    return Frame().Bounds();
}
std::array<Vec2, 4> RectTransform::WorldCorners() const {
    return Frame().Corners();
}
bool RectTransform::ContainsPoint(Vec2 canvasPoint) const {
    return Frame().Contains(canvasPoint);
}

UiCanvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<UiCanvas>();
}

}  // namespace platform
