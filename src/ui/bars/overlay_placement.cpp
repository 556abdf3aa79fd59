/*
 * Carries a world point through the main camera's pixels to canvas units, then works out the
 * anchoredPosition that puts a node's pivot there. Projecting changes nothing; placing writes to
 * the node alone. A failed projection travels up as an empty optional, so the node is not touched.
 */
#include "ui/bars/overlay_placement.h"

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render_world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_canvas.h"

namespace kaltor {

std::optional<CanvasProjection> ProjectOntoCanvas(const platform::RectTransform& node,
                                                  const platform::Vec3& world) {
    const platform::UiCanvas* canvas = node.canvas();
    const auto* render = node.engine().system<platform::RenderWorld>();
    const platform::Camera* camera = render ? render->mainCamera() : nullptr;
    if (!canvas || !camera) return std::nullopt;
    platform::Vec3 screen = camera->WorldToScreenPoint(world);
    float width = camera->pixelWidth();
    float height = camera->pixelHeight();
    // Guards the divisions below; written negated so that a NaN size is turned away too.
    if (!(width > 0) || !(height > 0)) return std::nullopt;
    platform::Vec2 canvasScreen = canvas->screenSize();
    // With a camera 1600 pixels wide and a canvas screen 800 wide, x = 400 is a quarter across and
    // becomes 200.
    platform::Vec2 pixel(screen.x / width * canvasScreen.x, screen.y / height * canvasScreen.y);
    // A point behind the camera still gives a result, so a caller to whom that matters must test
    // the depth.
    return CanvasProjection{canvas->ScreenToCanvas(pixel), screen.z};
}

std::optional<platform::Vec2> CanvasPointOf(const platform::RectTransform& node,
                                            const platform::Vec3& world) {
    std::optional<CanvasProjection> projected = ProjectOntoCanvas(node, world);
    if (!projected) return std::nullopt;
    return projected->point;
}

void PlaceAtCanvasPoint(platform::RectTransform& node, platform::Vec2 canvasPoint) {
    // A node without a parent is laid out in a frame of the reference resolution, where local and
    // canvas points are the same.
    const platform::Transform* parent = node.transform().parent();
    platform::UiFrame parentFrame = parent ? platform::FrameOf(parent->gameObject())
                                           : platform::UiFrame{platform::UiAffine{},
                                                               {0, 0, platform::kUiReferenceResolution.x,
                                                                platform::kUiReferenceResolution.y}};
    platform::Vec2 local;
    // A parent scaled to nothing shows nothing; there is no place to compute.
    if (!parentFrame.toCanvas.Unapply(canvasPoint, local)) return;
    const platform::UiRect& rect = parentFrame.localRect;
    platform::Vec2 span = rect.size() * (node.anchorMax - node.anchorMin);
    // The bracket is where the pivot rests at a zero anchoredPosition. In a parent spanning 0 to
    // 100 with both anchors at 0.5, it is 50, so a local x of 70 gives 20.
    node.anchoredPosition = local - (rect.min() + rect.size() * node.anchorMin + span * node.pivot);
}

bool PlaceOverWorldPoint(platform::RectTransform& node, const platform::Vec3& world) {
    std::optional<platform::Vec2> point = CanvasPointOf(node, world);
    if (!point) return false;
    PlaceAtCanvasPoint(node, *point);
    return true;
}

}  // namespace kaltor
