#include "platform/ui/ui_canvas.h"

#include "platform/engine.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui_system.h"

namespace platform {

void UiCanvas::Awake() {
    if (UiSystem* ui = engine().system<UiSystem>()) ui->Attach(engine());
}

Vec2 UiCanvas::screenSize() const {
    if (screenSize_) return *screenSize_;
    if (const InputSystem* input = engine().system<InputSystem>()) return input->screenSize();
    return kUiReferenceResolution;
}

float UiCanvas::scaleFactor() const {
    Vec2 screen = screenSize();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
}

Vec2 UiCanvas::screenOffset() const {
    Vec2 screen = screenSize();
    return (screen - referenceResolution * scaleFactor()) * 0.5f;
}

Vec2 UiCanvas::ScreenToCanvas(Vec2 px) const {
    float s = scaleFactor();
    Vec2 fromTopLeft = (px - screenOffset()) / s;
    return {fromTopLeft.x, referenceResolution.y - fromTopLeft.y};
}

Vec2 UiCanvas::CanvasToScreen(Vec2 c) const {
    float s = scaleFactor();
    return screenOffset() + Vec2(c.x, referenceResolution.y - c.y) * s;
}

}  // namespace platform
