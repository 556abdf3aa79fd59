#include "backend/sdl/font_text_measurer.h"

#include "backend/sdl/font_library.h"

namespace kaltor::sdl {

float FontTextMeasurer::Advance(char32_t codePoint, float fontSize, bool bold, bool) const {
    return fonts_->AdvanceEm(codePoint, bold) * fontSize;
}

// The same 1.2 em the headless measurer uses, so a label keeps its height with or without a window;
// the glyphs are centred in it.
float FontTextMeasurer::LineHeight(float fontSize) const {
    return 1.2f * fontSize;
}

}  // namespace kaltor::sdl
