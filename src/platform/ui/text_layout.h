#pragma once
// Breaks styled runs into lines for a width: explicit newlines always break; otherwise a line breaks
// at a space (the space hangs at the end and is not counted) or before or after a CJK character,
// and a word too long for a line of its own is broken between characters. A run drawn as a sprite
// (TextRun::sprite) is as wide as its line is tall.

#include "platform/ui/rich_text.h"
#include "platform/ui/text_measurer.h"

#include <limits>
#include <vector>

namespace platform {

struct TextLine {
    size_t firstGlyph = 0;  // into the code points of the joined runs
    size_t glyphCount = 0;
    float width = 0;
    float height = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0;   // the widest line
    float height = 0;  // all lines
};

inline constexpr float kNoWrap = std::numeric_limits<float>::infinity();

// `emptyLineSize` is the font size of a line with no glyph (an empty text or a blank line).
TextLayout LayoutText(const std::vector<TextRun>& runs, float maxWidth, const TextMeasurer& measurer,
                      float emptyLineSize);
// The same runs with every size multiplied by `scale` (best fit shrinks markup sizes in step).
std::vector<TextRun> ScaleRuns(std::vector<TextRun> runs, float scale);

// The largest whole font size in [minSize, maxSize] at which the runs (laid out at `baseSize`)
// fit `box`, or minSize when none does.
float BestFitSize(const std::vector<TextRun>& runs, float baseSize, float minSize, float maxSize, Vec2 box,
                  bool wrap, const TextMeasurer& measurer);

}  // namespace platform
