#pragma once
// The emblem of each icon family, painted into the middle of an icon: one recipe a family, looked
// up by the family. An emblem is a few parts (icon_canvas.h) in the family's own materials and the
// name's tint and accent.

#include "assets/icons/icon_canvas.h"
#include "assets/icons/icon_colour.h"
#include "assets/icons/icon_recipe.h"

#include <cstdint>

namespace kaltor::assets {

struct IconPalette {
    IconRgb tint;    // from the hash: the body of clothes, pets, books ...
    IconRgb accent;  // the quality's colour when the name has one, else the tint's opposite
};

// `hash` varies what a family leaves to chance (a stone's outline, a face's horns and tusks).
using EmblemRecipe = void (*)(IconCanvas& canvas, const IconPalette& palette, uint32_t hash);

// The recipe of `family`.
EmblemRecipe EmblemOf(IconFamily family);

// The families' recipes, a function each, by where they are defined.
// icon_emblems_weapons.cpp
void SwordEmblem(IconCanvas& k, const IconPalette& pal, uint32_t hash);
void AxeEmblem(IconCanvas& k, const IconPalette& pal, uint32_t hash);
void BowEmblem(IconCanvas& k, const IconPalette& pal, uint32_t hash);
void StaffEmblem(IconCanvas& k, const IconPalette& pal, uint32_t hash);
void DiscEmblem(IconCanvas& k, const IconPalette& pal, uint32_t hash);
// icon_emblems_gear.cpp
void ArmorEmblem(IconCanvas& k, const IconPalette& pal, uint32_t hash);
void HelmetEmblem(IconCanvas& k, const IconPalette& pal, uint32_t hash);
void BootsEmblem(IconCanvas& k, const IconPalette& pal, uint32_t hash);
void GauntletEmblem(IconCanvas& k, const IconPalette& pal, uint32_t hash);
void RingEmblem(IconCanvas& k, const IconPalette& pal, uint32_t hash);
void AmuletEmblem(IconCanvas& k, const IconPalette& pal, uint32_t hash);
void ShieldEmblem(IconCanvas& k, const IconPalette& pal, uint32_t hash);
// icon_emblems_goods.cpp
void MaterialEmblem(IconCanvas& k, const IconPalette& pal, uint32_t hash);
void GemEmblem(IconCanvas& k, const IconPalette& pal, uint32_t hash);
void KeyEmblem(IconCanvas& k, const IconPalette& pal, uint32_t hash);
void StoneEmblem(IconCanvas& k, const IconPalette& pal, uint32_t hash);
void CoinEmblem(IconCanvas& k, const IconPalette& pal, uint32_t hash);
void PotionEmblem(IconCanvas& k, const IconPalette& pal, uint32_t hash);
void BookEmblem(IconCanvas& k, const IconPalette& pal, uint32_t hash);
// icon_emblems_elements.cpp
void FireEmblem(IconCanvas& k, const IconPalette& pal, uint32_t hash);
void FrostEmblem(IconCanvas& k, const IconPalette& pal, uint32_t hash);
void LightningEmblem(IconCanvas& k, const IconPalette& pal, uint32_t hash);
void HealEmblem(IconCanvas& k, const IconPalette& pal, uint32_t hash);
void WindEmblem(IconCanvas& k, const IconPalette& pal, uint32_t hash);
void StarEmblem(IconCanvas& k, const IconPalette& pal, uint32_t hash);
// icon_emblems_creatures.cpp
void PetEmblem(IconCanvas& k, const IconPalette& pal, uint32_t hash);
void FaceEmblem(IconCanvas& k, const IconPalette& pal, uint32_t hash);

}  // namespace kaltor::assets
