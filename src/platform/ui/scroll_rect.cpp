/*
 * Scrolls by moving the content's anchored position and measuring the content's rect against the
 * viewport's. Wheel and drag input both go through MoveContent and then Clamp, while
 * SetNormalizedPosition computes an in-range target itself. Each of these reads the normalized
 * position before it moves anything and passes it to NotifyIfMoved, which raises onValueChanged
 * only on a difference. Clamp called on its own raises no event.
 */
#include "platform/ui/scroll_rect.h"

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_part_registry.h"

namespace platform {

namespace {

struct Extents {
    UiRect view, content;
};

bool Measure(const ScrollRect& s, Extents& e) {
    RectTransform* c = s.content.get();
    RectTransform* v = s.viewportRect();
    if (!c || !v) return false;
    e = {v->Rect(), c->Rect()};
    return true;
}

}  // namespace

ScrollRect::ScrollRect() {
    UiPartRegistry<ScrollRect>::Add(this);
}

ScrollRect::~ScrollRect() {
    UiPartRegistry<ScrollRect>::Remove(this);
}

RectTransform* ScrollRect::viewportRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

// Takes the share of the hidden length that lies past the view's edge. With a view 100 high,
// content 300 high and the content's top 50 above the view's, y is 1 - 50 / 200 = 0.75. Content
// that fits has nothing hidden and reports x 0, y 1.
Vec2 ScrollRect::normalizedPosition() const {
    Extents e;
    if (!Measure(*this, e)) return {0, 1};
    float hiddenX = e.content.width - e.view.width, hiddenY = e.content.height - e.view.height;
    float x = hiddenX > 0 ? (e.view.xMin() - e.content.xMin()) / hiddenX : 0.0f;
    float y = hiddenY > 0 ? 1.0f - (e.content.yMax() - e.view.yMax()) / hiddenY : 1.0f;
    return {Clamp01(x), Clamp01(y)};
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
    Extents e;
    if (!Measure(*this, e)) return;
    Vec2 before = normalizedPosition();
    Vec2 d(0.0f);
    // A hidden length of zero lines fitting content up with the view's left and top edges,
    // whatever position is asked for.
    float hiddenX = std::max(0.0f, e.content.width - e.view.width);
    float hiddenY = std::max(0.0f, e.content.height - e.view.height);
    if (horizontal) d.x = (e.view.xMin() - Clamp01(n.x) * hiddenX) - e.content.xMin();
    if (vertical) d.y = (e.view.yMax() + (1.0f - Clamp01(n.y)) * hiddenY) - e.content.yMax();
    MoveContent(d);
    NotifyIfMoved(before);
}

void ScrollRect::MoveContent(Vec2 canvasDelta) {
    RectTransform* c = content.get();
    if (!c || (canvasDelta.x == 0 && canvasDelta.y == 0)) return;
    const Transform* parent = c->transform().parent();
    UiAffine toCanvas = parent ? FrameOf(parent->gameObject()).toCanvas : UiAffine{};
    // anchoredPosition is changed in the parent's space, so the canvas offset is mapped back as
    // the difference of two points, which cancels the parent's origin. Under a parent scaled by 2,
    // a delta of 10 becomes 5. A parent that cannot be inverted leaves the content in place.
    Vec2 a, b;
    if (!toCanvas.Unapply(Vec2(0.0f), a) || !toCanvas.Unapply(canvasDelta, b)) return;
    c->anchoredPosition += b - a;
}

void ScrollRect::Clamp() {
    Extents e;
    if (!Measure(*this, e)) return;
    Vec2 d(0.0f);
    if (horizontal) {
        if (e.content.width <= e.view.width)
            d.x = e.view.xMin() - e.content.xMin();
        else if (e.content.xMin() > e.view.xMin())
            d.x = e.view.xMin() - e.content.xMin();
        else if (e.content.xMax() < e.view.xMax())
            d.x = e.view.xMax() - e.content.xMax();
    }
    if (vertical) {
        if (e.content.height <= e.view.height)
            d.y = e.view.yMax() - e.content.yMax();
        else if (e.content.yMax() < e.view.yMax())
            d.y = e.view.yMax() - e.content.yMax();
        else if (e.content.yMin() > e.view.yMin())
            d.y = e.view.yMin() - e.content.yMin();
    }
    MoveContent(d);
}

void ScrollRect::ScrollBy(Vec2 canvasDelta) {
    if (!horizontal) canvasDelta.x = 0;
    if (!vertical) canvasDelta.y = 0;
    // Must be read before the move, or NotifyIfMoved would compare the new position with itself.
    Vec2 before = normalizedPosition();
    MoveContent(canvasDelta);
    Clamp();
    NotifyIfMoved(before);
}

void ScrollRect::OnScroll(float wheelDelta) {
    float step = wheelDelta * scrollSensitivity;
    // Canvas y points up, so a positive turn lowers the content and reveals what is above it.
    ScrollBy(vertical ? Vec2(0.0f, -step) : Vec2(step, 0.0f));
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    RectTransform* c = content.get();
    if (!c) return;
    dragging_ = true;
    dragStartAnchored_ = c->anchoredPosition;
    // From where the finger went down, so the content stays under the finger once it moves.
    dragStartPointer_ = e.pressPosition;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* c = content.get();
    if (!dragging_ || !c) return;
    Vec2 before = normalizedPosition();
    // Each event starts again from the anchor saved at the drag's start and applies the whole
    // pointer offset, so distance lost to clamping never builds up.
    c->anchoredPosition = dragStartAnchored_;
    Vec2 d = e.position - dragStartPointer_;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    MoveContent(d);
    Clamp();
    NotifyIfMoved(before);
}

void ScrollRect::NotifyIfMoved(Vec2 before) {
    Vec2 now = normalizedPosition();
    if (now != before) onValueChanged.Raise(now);
}

}  // namespace platform
