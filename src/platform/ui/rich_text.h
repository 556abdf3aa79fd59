#pragma once
// Rich-text markup of UI labels, parsed into runs of one style each:
//
//   <b>bold</b>  <i>italic</i>  <size=40>big</size>
//   <color=#RRGGBB>..</color>  <color=#RRGGBBAA>..</color>  <color=red>..</color>
//
// Values may be quoted (<color="red">). A tag that is not one of these, has a bad value, or is
// never properly closed is no markup at all and shows as typed; so does a closing tag that does
// not close the innermost open one. A tag's colour replaces the label's colour, alpha included.

#include "platform/math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct TextRun {
    std::string text;  // UTF-8
    Color color;
    bool bold = false;
    bool italic = false;
    float size = 0;  // font size of the run
    // Set on a run of one letter that is drawn as this sprite instead of its glyph (see
    // text_letter_sprites.h); the letter stays the run's text, so the plain text reads as typed.
    std::string sprite;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

std::vector<TextRun> ParseRichText(std::string_view markup, const Color& baseColor, float baseSize);
// The whole text as one run, for labels with markup turned off.
std::vector<TextRun> PlainRuns(std::string_view text, const Color& baseColor, float baseSize);
std::string JoinRuns(const std::vector<TextRun>& runs);
// "red", "#FF8800", "#FF880080"; none for anything else.
std::optional<Color> ParseColorValue(std::string_view value);

}  // namespace platform
