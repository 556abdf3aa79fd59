#pragma once
// What the UI hands to the renderer: one item per visible Image or Text, in draw order (later items
// on top), all in screen pixels (origin top left, y down).

#include "platform/math.h"
#include "platform/scene/handle.h"
#include "platform/ui/image.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/ui_geometry.h"

#include <array>
#include <string>
#include <vector>

namespace platform {

// A node's rect on the screen: `size` centred on `center`, turned by `rotationDegrees`
// counter-clockwise as the player sees it. The corners are the node's bottom-left, top-left,
// top-right and bottom-right (as laid out, before rotation) in pixels.
struct UiScreenQuad {
    Vec2 center{0.0f};
    Vec2 size{0.0f};
    float rotationDegrees = 0;
    std::array<Vec2, 4> corners{};
};

struct UiDrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    ObjectRef node;
    std::string path;  // from the canvas, "Canvas/Panel/button_Ok"
    UiScreenQuad quad;
    // The graphic's colour × its widget's tint × the alpha of every CanvasGroup above.
    Color color;
    // Images.
    std::string sprite;
    ImageFill fill;
    // Texts: runs at the resolved size, their colours carrying the group alpha.
    std::vector<TextRun> runs;
    float fontSize = 0;
    UiAlignment alignment = UiAlignment::UpperLeft;
    bool wrap = true;
    // Drawing is limited to this screen rect (x, y is its top-left pixel) when clipped.
    bool clipped = false;
    UiRect clipRect;
};

}  // namespace platform
