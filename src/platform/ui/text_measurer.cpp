/*
 * Estimates glyph widths from the code point and font size alone, ignoring bold and italic, and
 * shares one measurer.
 */
#include "platform/ui/text_measurer.h"

#include "platform/ui/ui_utf8.h"

namespace platform {

float HeadlessTextMeasurer::Advance(char32_t codePoint, float fontSize, bool, bool) const {
    return (IsWideCodePoint(codePoint) ? 1.0f : 0.55f) * fontSize;
}

const TextMeasurer& DefaultTextMeasurer() {
    static const HeadlessTextMeasurer measurer;
    return measurer;
}

}  // namespace platform
