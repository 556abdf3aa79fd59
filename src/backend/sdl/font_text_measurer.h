#pragma once
// The UI's measurer for a windowed game: advances from the fonts the renderer draws with, so
// wrapping and best fit agree with what reaches the screen.

#include "platform/ui/text_measurer.h"

#include <memory>

namespace kaltor::sdl {

class FontLibrary;

class FontTextMeasurer final : public platform::TextMeasurer {
public:
    explicit FontTextMeasurer(std::shared_ptr<const FontLibrary> fonts) : fonts_(std::move(fonts)) {}
    float Advance(char32_t codePoint, float fontSize, bool bold, bool italic) const override;
    float LineHeight(float fontSize) const override;

private:
    std::shared_ptr<const FontLibrary> fonts_;
};

}  // namespace kaltor::sdl
