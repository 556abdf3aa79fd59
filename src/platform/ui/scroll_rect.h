#pragma once
// A scroll view: the content node moves inside the viewport as the player drags or turns the mouse
// wheel, always clamped so no empty space shows past the content's edges (a content smaller than the
// viewport sits at its top-left). The viewport clips what it shows, for drawing and for the pointer.
//
// normalizedPosition: x 0 shows the left end and 1 the right; y 1 shows the top and 0 the bottom.

#include "platform/event.h"
#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/ui/pointer_handler.h"

namespace platform {

class RectTransform;

class ScrollRect : public Component, public PointerHandler {
protected:
    bool TicksEveryFrame() const override { return false; }  // nothing of it runs per frame

public:
    ScrollRect();
    ~ScrollRect() override;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // unset: this node
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 40;  // canvas units per wheel step
    Event<Vec2> onValueChanged;    // the new normalized position

    RectTransform* viewportRect() const;
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }

    // Moves the content by a canvas-unit offset on the enabled axes, clamped.
    void ScrollBy(Vec2 canvasDelta);
    // Brings the content back in range (after its size changed).
    void Clamp();
    // A wheel turn: positive moves toward the top (or the left, for a horizontal-only view).
    void OnScroll(float wheelDelta);

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData&) override { dragging_ = false; }
    bool isDragging() const { return dragging_; }

private:
    // Moves the content's anchored position so its rect moves by `canvasDelta`.
    void MoveContent(Vec2 canvasDelta);
    void NotifyIfMoved(Vec2 before);

    bool dragging_ = false;
    Vec2 dragStartAnchored_{0.0f};
    Vec2 dragStartPointer_{0.0f};
};

}  // namespace platform
