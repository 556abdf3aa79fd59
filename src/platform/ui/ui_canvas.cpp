/*
 * Converts between screen pixels and canvas units with one uniform scale and a centring margin,
 * flipping y on the way. A 1080×2400 screen gives min(1.5, 1.875) = 1.5 and a margin of (0, 240),
 * so pixel (540, 240) maps to canvas (360, 1280).
 */
#include "platform/ui/ui_canvas.h"

#include "platform/engine.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui_system.h"

namespace platform {

void UiCanvas::Awake() {
    if (UiSystem* ui = engine().system<UiSystem>()) ui->Attach(engine());
}

Vec2 UiCanvas::screenSize() const {
    // An explicitly set size wins over the input system's until UseInputScreenSize clears it.
    if (screenSize_) return *screenSize_;
    if (!input_) input_ = engine().system<InputSystem>();
    if (input_) return input_->screenSize();
    return kUiReferenceResolution;
}

float UiCanvas::scaleFactor() const {
    return ScaleFor(screenSize());
}

float UiCanvas::ScaleFor(Vec2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
}

Vec2 UiCanvas::screenOffset() const {
    Vec2 screen = screenSize();
    return (screen - referenceResolution * ScaleFor(screen)) * 0.5f;
}

// The screen's size is looked up once per conversion: bars over monsters convert every frame.
Vec2 UiCanvas::ScreenToCanvas(Vec2 px) const {
    Vec2 screen = screenSize();
    float s = ScaleFor(screen);
    Vec2 offset = (screen - referenceResolution * s) * 0.5f;
    Vec2 fromTopLeft = (px - offset) / s;
    return {fromTopLeft.x, referenceResolution.y - fromTopLeft.y};
}

Vec2 UiCanvas::CanvasToScreen(Vec2 c) const {
    Vec2 screen = screenSize();
    float s = ScaleFor(screen);
    Vec2 offset = (screen - referenceResolution * s) * 0.5f;
    return offset + Vec2(c.x, referenceResolution.y - c.y) * s;
}

}  // namespace platform
