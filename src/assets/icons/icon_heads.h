#pragma once
// A speaker's head for the dialogue box (icon_recipe.h says how the name dresses it): shoulders and
// a face on a portrait plate, then what it wears.

#include "assets/icons/icon_canvas.h"
#include "assets/icons/icon_recipe.h"

namespace kaltor::assets {

void PaintHead(IconCanvas& k, const IconRecipe& recipe);

}  // namespace kaltor::assets
