#pragma once
// Paints a generated icon (see icon_recipe.h) from signed distances: each part of an emblem is a
// distance function in a unit square, filled with one pixel of antialiasing, outlined in a dark
// line and shaded lighter at the top, so icons stay crisp at any cell size.
//
// Item icons: a dark plate in a frame of the quality's colour, the emblem on it. Skill icons: a
// round badge ringed in the accent colour. Monster icons: a face on a round plate. Currency: the
// emblem alone on transparent pixels. Frames: the plate and the frame, nothing inside. Each family's
// emblem is a recipe of its own (icon_emblems.h).

#include "assets/icons/icon_colour.h"
#include "assets/icons/icon_recipe.h"

#include <cstdint>
#include <vector>

namespace kaltor::assets {

// `size` × `size` RGBA pixels, 8 bits each, rows from the top, straight (not premultiplied) alpha.
std::vector<uint8_t> PaintIcon(const IconRecipe& recipe, int size);

}  // namespace kaltor::assets
