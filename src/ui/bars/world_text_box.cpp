/*
 * Finds the canvas area a world text covers. The text is first measured as a flat block in world
 * units, the block is then stood on the object along the axes it is drawn with, and its four
 * corners are projected one by one. The result is the smallest upright box around them, which at a
 * slant is larger than the text itself.
 */
#include "ui/bars/world_text_box.h"

#include "ui/bars/overlay_placement.h"

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render_world.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_measurer.h"
#include "platform/ui/ui_utf8.h"

#include <algorithm>

namespace kaltor {

namespace {

struct BlockSize {
    float width = 0;  // the widest line, in world units before the object's scale
    float height = 0;
};

// The renderer's layout of world text: lines break at "\n", "\r" takes no room.
BlockSize BlockOf(const platform::TextMesh& text, const platform::TextMeasurer& measurer) {
    // Picks the font size at which one line is characterSize tall: if the line height at size 1 is
    // 1.25, a characterSize of 5 gives 4.
    const float em = text.characterSize / measurer.LineHeight(1.0f);
    BlockSize block;
    int lines = 1;
    float line = 0;
    for (char32_t cp : platform::DecodeUtf8(text.text)) {
        if (cp == U'\r') continue;
        if (cp == U'\n') {
            block.width = std::max(block.width, line);
            line = 0;
            ++lines;
            continue;
        }
        line += measurer.Advance(cp, em, false, false);
    }
    // The last line has no break after it to record its width, so it is compared here.
    block.width = std::max(block.width, line);
    // Breaks count even with nothing after them: "A\n" is two lines tall.
    block.height = text.characterSize * static_cast<float>(lines);
    return block;
}

}  // namespace

std::optional<CanvasBox> CanvasBoxOfWorldText(const platform::RectTransform& onCanvas,
                                              const platform::TextMesh& text,
                                              const platform::TextMeasurer& measurer) {
    if (!text.enabled() || !text.gameObject().activeInHierarchy() || text.text.empty()) return std::nullopt;
    const auto* render = onCanvas.engine().system<platform::RenderWorld>();
    const platform::Camera* camera = render ? render->mainCamera() : nullptr;
    if (!camera) return std::nullopt;

    const platform::Transform& placed = text.transform();
    // Only the axes come from the camera; position and scale remain the object's own.
    const platform::Transform& facing = text.faceCamera ? camera->transform() : placed;
    const platform::Vec3 scale = placed.lossyScale();
    const BlockSize block = BlockOf(text, measurer);
    // The block is centred on the object, so the axes' signs do not matter.
    const platform::Vec3 halfAcross = facing.right() * (scale.x * block.width * 0.5f);
    const platform::Vec3 halfUp = facing.up() * (scale.y * block.height * 0.5f);
    const platform::Vec3 centre = placed.position();

    CanvasBox box;
    bool first = true;
    for (const platform::Vec3& corner : {centre - halfAcross - halfUp, centre - halfAcross + halfUp,
                                         centre + halfAcross + halfUp, centre + halfAcross - halfUp}) {
        std::optional<CanvasProjection> seen = ProjectOntoCanvas(onCanvas, corner);
        // A corner level with the camera or behind it has no usable place on the screen, and a box
        // built from the others would be wrong, so the whole text gives none.
        if (!seen || !(seen->depth > 0)) return std::nullopt;
        const platform::Vec2 p = seen->point;
        // The first corner seeds the box; starting from the default one would mix its values into
        // the minimum and maximum.
        if (first) {
            box = {p.x, p.y, p.x, p.y};
            first = false;
        } else {
            box = {std::min(box.minX, p.x), std::min(box.minY, p.y), std::max(box.maxX, p.x),
                   std::max(box.maxY, p.y)};
        }
    }
    return box;
}

}  // namespace kaltor
