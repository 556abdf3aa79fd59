#pragma once
// The common part of the widgets the player presses: whether they take input, and the tint of their
// graphic for the normal, pressed and disabled looks. The tint multiplies the graphic's colour in
// the draw list; the Image's own colour is left alone.

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_handler.h"

namespace platform {

struct ColorTint {
    Color normal{1, 1, 1, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public PointerHandler {
protected:
    bool TicksEveryFrame() const override { return false; }  // nothing of it runs per frame

public:
    bool interactable = true;
    ColorTint colors;
    // The graphic that shows the tint; when unset, the Image on the same object.
    Ref<Image> targetGraphic;

    // Its own flag and every CanvasGroup above it (the node's own included).
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    Color CurrentTint() const;
    Image* graphic() const;

    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    bool HandlesDrag() const override { return false; }

protected:
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

// Every CanvasGroup from the object up to its canvas lets the pointer act.
bool GroupsAllowInteraction(const GameObject& object);

}  // namespace platform
