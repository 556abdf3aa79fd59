#pragma once
// Turns the UI's draw list into coloured triangles in batches, in draw order. A batch has one clip
// and one kind of fill: plain colour, glyph coverage, or sprite pixels. Each kind has a shader of
// its own with no branch and at most one texture read, which matters on a software rasteriser,
// where a large plain panel would otherwise pay for texture reads it does not need. Consecutive
// items of the same kind, blending and clip share a batch, so a screen costs a few dozen draw
// calls at most.

#include "platform/ui/text_measurer.h"
#include "platform/ui/ui_draw_list.h"

#include <cstdint>
#include <vector>

namespace kaltor::sdl {

class FontLibrary;
class SpriteAtlas;

enum class UiFill : uint8_t {
    Solid,   // the vertex colour
    Glyph,   // the colour, its alpha times the glyph atlas's coverage
    Sprite,  // the colour times the sprite atlas's texel
};

struct UiVertex {
    float x, y;  // screen pixels, origin top left, y down
    float u, v;
    float r, g, b, a;
};

struct UiBatch {
    size_t firstVertex = 0;
    size_t vertexCount = 0;
    UiFill fill = UiFill::Solid;
    // Off for plain quads of full alpha: on a software rasteriser blending reads every pixel back,
    // and a large opaque panel drawn without it costs markedly less.
    bool blended = true;
    bool clipped = false;
    int clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;  // top-left pixel and size
};

struct UiGeometry {
    std::vector<UiVertex> vertices;  // triangles
    std::vector<UiBatch> batches;
};

// `measurer` must measure with `fonts`, as the UI did when it laid the texts out. Without `sprites`
// images with a sprite draw as plain quads.
void BuildUiGeometry(const std::vector<platform::UiDrawItem>& items, FontLibrary& fonts,
                     const platform::TextMeasurer& measurer, SpriteAtlas* sprites, UiGeometry& out);

}  // namespace kaltor::sdl
