/*
 * Turns a label's fields into styled runs and a font size, computing both on demand in const
 * getters and keeping the results in mutable members. The fit is worked out from the runs, so runs
 * come first. Fields may be written directly, since the next read compares them with the key of
 * the last result.
 */
#include "platform/ui/text.h"

#include "platform/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace platform {

const TextMeasurer& Text::measurer() const {
    if (const UiSystem* ui = engine().system<UiSystem>()) return ui->textMeasurer();
    return DefaultTextMeasurer();
}

// Compared field by field rather than through a fresh key, so that the common answer (nothing
// changed) copies neither the text nor the sprite map.
bool Text::ParsedForCurrentFields() const {
    return parsed_ && parsedFor_.text == text && parsedFor_.richText == richText &&
           parsedFor_.color == color && parsedFor_.fontSize == fontSize &&
           parsedFor_.letterSprites == letterSprites;
}

const std::vector<TextRun>& Text::runs() const {
    if (!ParsedForCurrentFields()) {
        runs_ = richText ? ParseRichText(text, color, fontSize) : PlainRuns(text, color, fontSize);
        if (!letterSprites.empty()) runs_ = SplitLetterSprites(std::move(runs_), letterSprites);
        parsedFor_ = ParseKey{text, richText, color, fontSize, letterSprites};
        parsed_ = true;
        // FitKey holds nothing about the runs, so a size fitted to the old ones would otherwise
        // outlive a text change.
        fitted_ = false;
    }
    return runs_;
}

std::string Text::plainText() const {
    return JoinRuns(runs());
}

float Text::resolvedFontSize() const {
    if (!bestFit) return fontSize;
    // Has to come before the fitted_ test, because a reparse in here clears that flag.
    const std::vector<TextRun>& r = runs();
    FitKey key{FrameOf(gameObject()).localRect.size(), minSize, maxSize, wrap, &measurer()};
    if (!fitted_ || !(key == fitFor_)) {
        fitSize_ = BestFitSize(r, fontSize, minSize, maxSize, key.box, wrap, measurer());
        fitFor_ = key;
        fitted_ = true;
    }
    return fitSize_;
}

std::vector<TextRun> Text::ResolvedRuns() const {
    float size = resolvedFontSize();
    const std::vector<TextRun>& r = runs();
    // Without a positive fontSize there is no ratio to scale by, so the runs pass unchanged.
    return fontSize > 0 ? ScaleRuns(r, size / fontSize) : r;
}

Vec2 Text::PreferredSize(float width) const {
    TextLayout layout = LayoutText(runs(), width, measurer(), fontSize);
    return {layout.width, layout.height};
}

}  // namespace platform
