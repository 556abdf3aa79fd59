#pragma once
// A label filling its node's rect. With rich text on, markup (see rich_text.h) is parsed into runs;
// with best fit on, the font size shrinks between minSize and maxSize until the text fits the rect.
// Measuring goes through the UI system's TextMeasurer (the headless one without a UI system).
// With letterSprites set, each mapped letter is measured and drawn as its sprite, a square as tall
// as its line, in the sprite's own colours; the text keeps the letter.

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/text_letter_sprites.h"
#include "platform/ui/text_measurer.h"
#include "platform/ui/ui_geometry.h"

#include <string>
#include <vector>

namespace platform {

using TextAlignment = UiAlignment;

class Text : public Component {
protected:
    bool TicksEveryFrame() const override { return false; }  // nothing of it runs per frame

public:
    Text() = default;
    explicit Text(std::string value) : text(std::move(value)) {}

    std::string text;  // UTF-8, with markup when richText is on
    float fontSize = 28;
    Color color{0.2f, 0.2f, 0.2f, 1};
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool richText = true;
    bool wrap = true;
    bool bestFit = false;
    float minSize = 10;
    float maxSize = 40;
    bool raycastTarget = true;
    // Letters shown as sprites instead of glyphs ('c' -> a coin icon); empty for none.
    LetterSprites letterSprites;

    // Runs at fontSize, before best fit.
    const std::vector<TextRun>& runs() const;
    // What the player reads: the text without its markup.
    std::string plainText() const;
    // fontSize, or with best fit the largest whole size in [minSize, maxSize] that fits the rect.
    float resolvedFontSize() const;
    // The runs at the resolved size (markup sizes shrink in step).
    std::vector<TextRun> ResolvedRuns() const;
    // The size the text wants: unwrapped, or wrapped at `width`; at fontSize.
    Vec2 PreferredSize(float width = kNoWrap) const;
    const TextMeasurer& measurer() const;

private:
    struct ParseKey {
        std::string text;
        bool richText = true;
        Color color;
        float fontSize = 0;
        LetterSprites letterSprites;
    };
    bool ParsedForCurrentFields() const;
    struct FitKey {
        Vec2 box{0.0f};
        float minSize = 0, maxSize = 0;
        bool wrap = true;
        const TextMeasurer* measurer = nullptr;
        friend bool operator==(const FitKey&, const FitKey&) = default;
    };
    mutable ParseKey parsedFor_;
    mutable bool parsed_ = false;
    mutable std::vector<TextRun> runs_;
    mutable FitKey fitFor_;
    mutable bool fitted_ = false;
    mutable float fitSize_ = 0;
};

}  // namespace platform
