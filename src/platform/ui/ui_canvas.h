#pragma once
// The root of a UI tree. A root object (named "Canvas" by convention) carries this component; every
// node under it is laid out in canvas units against a fixed reference resolution, 720×1280 portrait.
//
// Canvas units: origin at the bottom left of the reference rect, x right, y up. The reference rect
// is fitted into the screen keeping its aspect ("match the smaller ratio"): the scale is
// min(screen.w / ref.w, screen.h / ref.h), so the whole layout is always visible, centred, with
// bars on the sides of a wide screen or above and below a tall one. Layout never depends on the
// screen size; only the conversion to pixels does.

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_geometry.h"

#include <optional>

namespace platform {

class InputSystem;

inline constexpr Vec2 kUiReferenceResolution{720.0f, 1280.0f};

class UiCanvas : public Component {
protected:
    bool TicksEveryFrame() const override { return false; }  // nothing of it runs per frame

public:
    Vec2 referenceResolution = kUiReferenceResolution;
    // Canvases draw in ascending order (later ones on top); equal orders keep scene root order.
    int sortOrder = 0;

    // The screen in pixels: the one set here, else the input system's, else 720×1280.
    Vec2 screenSize() const;
    void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }
    void UseInputScreenSize() { screenSize_.reset(); }

    // Pixels per canvas unit.
    float scaleFactor() const;
    // Pixel position of the reference rect's top-left corner on the screen (the letterbox margin).
    Vec2 screenOffset() const;
    // Screen pixels (origin top left, y down) to canvas units (origin bottom left, y up) and back.
    Vec2 ScreenToCanvas(Vec2 screenPixels) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    // The reference rect in canvas units: (0, 0) to the reference resolution.
    UiRect rect() const { return {0, 0, referenceResolution.x, referenceResolution.y}; }
    UiFrame frame() const { return {UiAffine{}, rect()}; }

protected:
    // Lets the UI system find the scene before its first frame.
    void Awake() override;

private:
    float ScaleFor(Vec2 screen) const;

    std::optional<Vec2> screenSize_;
    // Found once: overhead bars ask for the screen every frame, and engine systems are never
    // removed. Not kept while there is none, so a system added later is still found.
    mutable const InputSystem* input_ = nullptr;
};

}  // namespace platform
