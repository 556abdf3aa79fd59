#pragma once
// Turns the UI's draw list into triangles for one textured, coloured pass: plain quads sample the
// atlas's solid texel, glyphs their own cell. Consecutive items with the same clip share a batch,
// so a screen costs as many draw calls as it has clip changes.

#include "platform/ui/text_measurer.h"
#include "platform/ui/ui_draw_list.h"

#include <vector>

namespace kaltor::sdl {

class FontLibrary;

struct UiVertex {
    float x, y;  // screen pixels, origin top left, y down
    float u, v;
    float r, g, b, a;
};

struct UiBatch {
    size_t firstVertex = 0;
    size_t vertexCount = 0;
    bool clipped = false;
    int clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;  // top-left pixel and size
};

struct UiGeometry {
    std::vector<UiVertex> vertices;  // triangles
    std::vector<UiBatch> batches;
};

// `measurer` must measure with `fonts`, as the UI did when it laid the texts out.
void BuildUiGeometry(const std::vector<platform::UiDrawItem>& items, FontLibrary& fonts,
                     const platform::TextMeasurer& measurer, UiGeometry& out);

}  // namespace kaltor::sdl
