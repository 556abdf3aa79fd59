/*
 * Breaks text greedily, one glyph at a time, and finds a fitting font size by repeating that
 * layout. Runs are first flattened into measured code points, and lines are index ranges into that
 * list, following one another without gaps. The search scales the runs afresh for each candidate
 * size, and nothing is kept between calls.
 */
#include "platform/ui/text_layout.h"

#include "platform/ui/ui_utf8.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

struct Glyph {
    char32_t cp;
    float advance;
    float lineHeight;
};

// Absorbs float rounding in summed advances, so text exactly as wide as its box neither wraps nor
// fails the fit.
constexpr float kFitSlack = 1e-3f;

std::vector<Glyph> Shape(const std::vector<TextRun>& runs, const TextMeasurer& m) {
    std::vector<Glyph> glyphs;
    for (const TextRun& r : runs) {
        const float lineHeight = m.LineHeight(r.size);
        for (char32_t cp : DecodeUtf8(r.text)) {
            // A letter drawn as a sprite takes a square as tall as its line.
            const float advance = cp == '\n'          ? 0.0f
                                  : !r.sprite.empty() ? lineHeight
                                                      : m.Advance(cp, r.size, r.bold, r.italic);
            glyphs.push_back({cp, advance, lineHeight});
        }
    }
    return glyphs;
}

}  // namespace

TextLayout LayoutText(const std::vector<TextRun>& runs, float maxWidth, const TextMeasurer& measurer,
                      float emptyLineSize) {
    std::vector<Glyph> g = Shape(runs, measurer);
    TextLayout out;
    const float emptyHeight = measurer.LineHeight(emptyLineSize);
    // Closes the line [begin, end). Trailing spaces and the newline stay in its glyph count but
    // add no width; a newline adds no height either, so a blank line falls back to emptyHeight.
    auto finish = [&](size_t begin, size_t end) {
        TextLine line{begin, end - begin, 0, 0};
        size_t visibleEnd = end;
        while (visibleEnd > begin && (g[visibleEnd - 1].cp == ' ' || g[visibleEnd - 1].cp == '\n'))
            --visibleEnd;
        for (size_t k = begin; k < end; ++k) {
            if (k < visibleEnd) line.width += g[k].advance;
            if (g[k].cp != '\n') line.height = std::max(line.height, g[k].lineHeight);
        }
        if (line.height == 0) line.height = emptyHeight;
        out.lines.push_back(line);
    };
    auto widthOf = [&](size_t begin, size_t end) {
        float w = 0;
        for (size_t k = begin; k < end; ++k) w += g[k].advance;
        return w;
    };

    const size_t none = SIZE_MAX;
    size_t lineStart = 0, lastBreak = none;
    float x = 0;
    for (size_t i = 0; i < g.size(); ++i) {
        const Glyph& glyph = g[i];
        if (glyph.cp == '\n') {
            finish(lineStart, i + 1);
            lineStart = i + 1;
            x = 0;
            lastBreak = none;
            continue;
        }
        if (glyph.cp == ' ') {  // a space never wraps by itself; it may hang past the edge
            x += glyph.advance;
            lastBreak = i + 1;
            continue;
        }
        bool wide = IsWideCodePoint(glyph.cp);
        if (wide && i > lineStart) lastBreak = i;
        // The first glyph of a line is placed whatever its width, so a very narrow box gives one
        // glyph per line, not empty lines.
        if (x + glyph.advance > maxWidth + kFitSlack && i > lineStart) {
            if (lastBreak != none && lastBreak > lineStart) {
                finish(lineStart, lastBreak);
                lineStart = lastBreak;
                // Glyphs after the break move down, so x is measured again. With advances of 5.5
                // and a width of 30, "ab cdef" overflows at e (27.5 + 5.5), breaks after the space
                // and goes on from x = 11 for "cd".
                x = widthOf(lineStart, i);
            }
            // Still too wide, or no break to use: cut right before this glyph.
            if (x + glyph.advance > maxWidth + kFitSlack && i > lineStart) {
                finish(lineStart, i);
                lineStart = i;
                x = 0;
            }
            lastBreak = none;
        }
        x += glyph.advance;
        if (wide) lastBreak = i + 1;
    }
    // Empty text and text ending in a newline both get a final blank line, so "a" plus a newline
    // makes two.
    if (lineStart < g.size() || out.lines.empty() || g.back().cp == '\n') finish(lineStart, g.size());
    for (const TextLine& l : out.lines) {
        out.width = std::max(out.width, l.width);
        out.height += l.height;
    }
    return out;
}

std::vector<TextRun> ScaleRuns(std::vector<TextRun> runs, float scale) {
    for (TextRun& r : runs) r.size *= scale;
    return runs;
}

float BestFitSize(const std::vector<TextRun>& runs, float baseSize, float minSize, float maxSize, Vec2 box,
                  bool wrap, const TextMeasurer& measurer) {
    float lo = std::max(1.0f, std::floor(std::min(minSize, maxSize)));
    float hi = std::max(lo, std::floor(maxSize));
    if (baseSize <= 0) return lo;
    auto fits = [&](float size) {
        std::vector<TextRun> scaled = ScaleRuns(runs, size / baseSize);
        TextLayout layout = LayoutText(scaled, wrap ? box.x : kNoWrap, measurer, size);
        return layout.width <= box.x + kFitSlack && layout.height <= box.y + kFitSlack;
    };
    // Largest first; a label has a few dozen candidate sizes at most.
    for (float size = hi; size > lo; size -= 1.0f)
        if (fits(size)) return size;
    // Returned without trying a layout, since it is the answer whether or not it fits.
    return lo;
}

}  // namespace platform
