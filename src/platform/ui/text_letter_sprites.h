#pragma once
// Letters of a label drawn as sprites: a short code in a text ("c10" for ten coins) shows an icon in
// place of each mapped letter. Each such letter becomes a run of its own that carries the sprite's
// name, so layout measures it as a square as tall as its line and the renderer draws the sprite
// there, while the text itself (what tests, the console and saved state read) stays as written.

#include "platform/ui/rich_text.h"

#include <map>
#include <string>
#include <vector>

namespace platform {

using LetterSprites = std::map<char32_t, std::string>;

// The runs with every letter that `sprites` maps split off into a run of its own, its `sprite` set
// and its style kept. The bytes of the text are kept exactly, malformed ones included; with no
// mapped letter the runs come back as they were.
std::vector<TextRun> SplitLetterSprites(std::vector<TextRun> runs, const LetterSprites& sprites);

}  // namespace platform
