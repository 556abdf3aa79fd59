// Generated icons: what a sprite name is read as (kind, family, quality, shape), stable from run to
// run.

#include "assets/icons/icon_recipe.h"

#include <gtest/gtest.h>

#include <optional>

namespace kaltor::assets {
namespace {

struct NameCase {
    const char* name;
    IconKind kind;
    IconFamily family;
    std::optional<int> quality;
};

TEST(IconRecipeTest, ReadsKindFamilyAndQualityFromTheName) {
    const NameCase cases[] = {
        {"Bag/icon_weapon_sword_3", IconKind::Item, IconFamily::Sword, 3},
        {"Bag/ClothesRobe2", IconKind::Item, IconFamily::Armor, 2},  // camel case splits words
        {"Bag/icon_ring_0", IconKind::Item, IconFamily::Ring, 0},
        {"Bag/pet_fox_1", IconKind::Item, IconFamily::Pet, 1},
        {"Bag/material_iron", IconKind::Item, IconFamily::Material, std::nullopt},
        {"Bag/gem_5", IconKind::Item, IconFamily::Gem, 5},  // a gem in the bag is an item
        {"Bag/key_small", IconKind::Item, IconFamily::Key, std::nullopt},
        {"Bag/stone_upgrade_4", IconKind::Item, IconFamily::Stone, 4},
        {"Bag/runes", IconKind::Item, IconFamily::Stone, std::nullopt},  // the longest word wins over "run"
        {"Bag/longsword", IconKind::Item, IconFamily::Sword, std::nullopt},  // found inside the word
        {"Bag/Weapon_Weight_2", IconKind::Item, IconFamily::Axe, 2},         // a broad word gives way
        {"Bag/Weapon_Cycle_5", IconKind::Item, IconFamily::Disc, 5},
        {"Bag/Mat_Whetstone", IconKind::Item, IconFamily::Material, std::nullopt},  // ... but stands alone
        {"Bag/Frag_FoxEgg", IconKind::Item, IconFamily::Pet, std::nullopt},
        {"Bag/ring_9", IconKind::Item, IconFamily::Ring, 6},            // above black reads as black
        {"Bag/talisman_20103", IconKind::Item, IconFamily::Amulet, 3},  // the last digit, as in an item id
        {"Skill/List/fireball", IconKind::Skill, IconFamily::Fire, std::nullopt},
        {"Skill/List/IceShard", IconKind::Skill, IconFamily::Frost, std::nullopt},
        {"Enemy/icon/Orc", IconKind::Monster, IconFamily::Face, std::nullopt},
        {"Enemy/icon/FireImp", IconKind::Monster, IconFamily::Face, std::nullopt},
        {"UI/coin", IconKind::Currency, IconFamily::Coin, std::nullopt},
        {"Icon/Gem", IconKind::Currency, IconFamily::Gem, std::nullopt},
        {"Bag/frame_4", IconKind::Frame, IconFamily::Star, 4},
    };
    for (const NameCase& c : cases) {
        IconRecipe r = DescribeIcon(c.name);
        EXPECT_EQ(r.kind, c.kind) << c.name;
        if (c.kind != IconKind::Frame) {
            EXPECT_EQ(r.family, c.family) << c.name;
        }
        EXPECT_EQ(r.quality, c.quality) << c.name;
        if (c.quality) {
            EXPECT_EQ(r.frameQuality, *c.quality) << c.name;
        }
    }
}

TEST(IconRecipeTest, ARecipeStandsForTheNameButThePathKeepsTheKind) {
    IconRecipe r = DescribeIcon("Bag/item_17", "icon:bow");
    EXPECT_EQ(r.kind, IconKind::Item);
    EXPECT_EQ(r.family, IconFamily::Bow);
    EXPECT_FALSE(r.quality.has_value());  // the name's digits are not the recipe's
}

TEST(IconRecipeTest, NamesWithoutAFamilyWordAreStableFromRunToRun) {
    // FNV-1a, so a name draws the same icon on every machine and every run.
    EXPECT_EQ(IconNameHash("a"), 0xe40c292cu);
    IconRecipe a = DescribeIcon("Bag/icon_20103"), b = DescribeIcon("Bag/icon_20103");
    EXPECT_FALSE(a.familyFromName);
    EXPECT_EQ(a.family, b.family);
    EXPECT_EQ(a.frameQuality, 3);
    IconRecipe plain = DescribeIcon("Bag/icon_xyz");
    EXPECT_FALSE(plain.quality.has_value());
    EXPECT_GE(plain.frameQuality, 0);
    EXPECT_LT(plain.frameQuality, kIconQualityCount);
}

// The joystick's base and knob: plain white shapes the Image's colour tints, read from the path
// whatever family words the name holds.
TEST(IconRecipeTest, ShapeNamesAreRoundPiecesWithoutAnEmblem) {
    const struct {
        const char* name;
        IconShape shape;
    } cases[] = {{"Shape/SoftRing", IconShape::SoftRing},
                 {"Shape/ring", IconShape::SoftRing},
                 {"Shape/Knob", IconShape::Disc},
                 {"Shape/Disc", IconShape::Disc},
                 {"Shape/gold_ring_3", IconShape::SoftRing},
                 {"shape/dot", IconShape::Disc}};
    for (const auto& c : cases) {
        IconRecipe r = DescribeIcon(c.name);
        EXPECT_EQ(r.kind, IconKind::Shape) << c.name;
        EXPECT_EQ(r.shape, c.shape) << c.name;
    }
    EXPECT_EQ(DescribeIcon("Bag/icon_ring_2").kind, IconKind::Item) << "a ring in the bag is still a ring";
}

}  // namespace
}  // namespace kaltor::assets
