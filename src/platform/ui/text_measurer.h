#pragma once
// How wide glyphs are and how tall a line is, for wrapping and best fit. The headless measurer
// approximates a typical UI font so layouts behave the same without a window; a windowed backend
// installs one that asks the real font (UiSystem::SetTextMeasurer).

namespace platform {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual float Advance(char32_t codePoint, float fontSize, bool bold, bool italic) const = 0;
    virtual float LineHeight(float fontSize) const = 0;
};

// Latin, digits and everything narrow: 0.55 em; CJK and full-width forms: 1 em; lines 1.2 em.
class HeadlessTextMeasurer final : public TextMeasurer {
public:
    float Advance(char32_t codePoint, float fontSize, bool bold, bool italic) const override;
    float LineHeight(float fontSize) const override { return 1.2f * fontSize; }
};

const TextMeasurer& DefaultTextMeasurer();

}  // namespace platform
