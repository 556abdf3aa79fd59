#pragma once
// What a generated icon shows, read from the sprite's name alone: the game names sprites by path
// ("Bag/icon_sword_3", "Skill/List/fireball", "Enemy/icon/Orc", "UI/coin") and no picture files
// exist, so the name must be enough to draw something a player recognises.
//
// - The path decides the kind: "Bag/" items sit on a square plate in a quality frame, "Skill/" icons
//   on a round badge, "Enemy/" icons are monster faces; a coin or a gem outside the bag is a bare
//   currency emblem; a name with a frame word (frame, bg, back, border) is an empty quality frame.
// - The first family word of the last path segment decides the emblem (sword, armor, ring, pet,
//   material, gem, key, stone, ...): whole words first (split at non-letters and at lower-to-upper
//   case changes, a word matching when it starts with the family word), then anywhere in the
//   segment, else an emblem picked by the name's hash. The broad words weapon, material and mat
//   give way to a more telling one later in the name ("Weapon_Weight_3" is a hammer). The nine
//   random talents' skill icons are named outright instead (icon_talent_names.h), so no two of
//   them look alike.
// - "Shape/" names are plain round pieces of the UI, white so the Image's colour tints them: a name
//   with the word "ring" is a soft ring (a joystick's base), any other a disc with a rim (its knob).
// - The last digit of the last segment is the quality (0 white ... 6 black; 7-9 read as 6), as the
//   last digit of an equipment id is; it colours the frame and the accent. Without a digit the
//   frame colour comes from the hash, so it is stable from run to run.
// - "Dialog/" names are speakers' heads for the dialogue box: a face on a portrait plate, dressed by
//   the words of the name (a helmet for the hero and the trainers, a crown for royalty, a hood for
//   keepers, sages and merchants, a beard for smiths, masters and sages); skin, hair and clothes
//   come from the hash.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kaltor::assets {

enum class IconKind : uint8_t { Item, Skill, Monster, Currency, Frame, Other, Shape, Head };

enum class IconHeadwear : uint8_t { None, Helmet, Crown, Hood };

enum class IconShape : uint8_t { Disc, SoftRing };

enum class IconFamily : uint8_t {
    Sword,
    Axe,
    Bow,
    Staff,
    Disc,
    Armor,
    Helmet,
    Boots,
    Gauntlet,
    Ring,
    Amulet,
    Pet,
    Material,
    Gem,
    Key,
    Stone,
    Coin,
    Potion,
    Book,
    Shield,
    Fire,
    Frost,
    Lightning,
    Heal,
    Wind,
    Star,
    Face,  // monsters without a more telling word
};
inline constexpr int kIconFamilyCount = static_cast<int>(IconFamily::Face) + 1;

inline constexpr int kIconQualityCount = 7;  // white, green, blue, purple, gold, red, black

struct IconRecipe {
    IconKind kind = IconKind::Other;
    IconFamily family = IconFamily::Star;
    bool familyFromName = false;                 // false: picked by the hash
    std::optional<int> quality;                  // from a digit in the name
    int frameQuality = 0;                        // the quality, else one picked by the hash
    uint32_t hash = 0;                           // of the whole name: tints and small variations
    IconShape shape = IconShape::Disc;           // of a Shape
    IconHeadwear headwear = IconHeadwear::None;  // of a Head
    bool beard = false;                          // of a Head
};

// Stable across runs and machines (FNV-1a over the bytes).
uint32_t IconNameHash(std::string_view name);

// `recipe`, when not empty, stands for the last path segment (a sprite registered with a recipe
// such as "icon:sword" draws a sword whatever its name).
IconRecipe DescribeIcon(std::string_view spriteName, std::string_view recipe = {});

}  // namespace kaltor::assets
