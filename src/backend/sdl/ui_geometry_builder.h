#pragma once
// Turns the UI's draw list into coloured triangles in batches, in draw order. A batch has one clip
// and one kind of fill: plain colour, glyph coverage, or sprite pixels. Each kind has a shader of
// its own with no branch and at most one texture read, which matters on a software rasteriser,
// where a large plain panel would otherwise pay for texture reads it does not need. Items of the
// same kind, blending and clip share a batch, also across items of other kinds between them when
// those do not overlap them on the screen, so every pixel still sees its items in draw-list order
// and a screen costs a handful of draw calls.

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

// A rectangle of screen pixels (origin top left, y down) that an opaque plain quad of the UI covers.
struct UiOpaqueRect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct UiGeometry {
    std::vector<UiVertex> vertices;  // triangles
    std::vector<UiBatch> batches;
    // Where the UI paints every pixel opaquely: what lies under it cannot show.
    std::vector<UiOpaqueRect> opaqueRects;
};

// What to do with the parts of plain rectangles that an opaque plain rectangle drawn later covers:
// keep them (every item's own triangles, as listed), or cut them away, since they cannot show
// (what the renderer draws). `opaqueRects` is filled either way.
enum class HiddenParts : uint8_t { Keep, Cut };

// `measurer` must measure with `fonts`, as the UI did when it laid the texts out. Without `sprites`
// images with a sprite draw as plain quads, and letters a text draws as sprites (TextRun::sprite)
// show as their glyphs, centred in the square they take.
void BuildUiGeometry(const std::vector<platform::UiDrawItem>& items, FontLibrary& fonts,
                     const platform::TextMeasurer& measurer, SpriteAtlas* sprites, UiGeometry& out,
                     HiddenParts hidden = HiddenParts::Keep);

}  // namespace kaltor::sdl
