/*
 * Finds the painting function of an icon family by using the family's number as an index into one
 * constant table. A check run at compile time holds the table to the enum's order and count, so
 * the lookup needs no search. A new family needs its row at its own position, or the build stops.
 */
#include "assets/icons/icon_emblems.h"

#include <cstddef>
#include <iterator>

namespace kaltor::assets {

namespace {

struct FamilyEmblem {
    IconFamily family;
    EmblemRecipe recipe;
};

// In the order of IconFamily, so a family's recipe is found by its number.
constexpr FamilyEmblem kEmblems[] = {
    {IconFamily::Sword, SwordEmblem},
    {IconFamily::Axe, AxeEmblem},
    {IconFamily::Bow, BowEmblem},
    {IconFamily::Staff, StaffEmblem},
    {IconFamily::Disc, DiscEmblem},
    {IconFamily::Armor, ArmorEmblem},
    {IconFamily::Helmet, HelmetEmblem},
    {IconFamily::Boots, BootsEmblem},
    {IconFamily::Gauntlet, GauntletEmblem},
    {IconFamily::Ring, RingEmblem},
    {IconFamily::Amulet, AmuletEmblem},
    {IconFamily::Pet, PetEmblem},
    {IconFamily::Material, MaterialEmblem},
    {IconFamily::Gem, GemEmblem},
    {IconFamily::Key, KeyEmblem},
    {IconFamily::Stone, StoneEmblem},
    {IconFamily::Coin, CoinEmblem},
    {IconFamily::Potion, PotionEmblem},
    {IconFamily::Book, BookEmblem},
    {IconFamily::Shield, ShieldEmblem},
    {IconFamily::Fire, FireEmblem},
    {IconFamily::Frost, FrostEmblem},
    {IconFamily::Lightning, LightningEmblem},
    {IconFamily::Heal, HealEmblem},
    {IconFamily::Wind, WindEmblem},
    {IconFamily::Star, StarEmblem},
    {IconFamily::Face, FaceEmblem},
};

constexpr bool EveryFamilyInItsPlace() {
    // The count is tested on its own because the loop alone would pass a table whose last row is
    // missing.
    if (std::size(kEmblems) != static_cast<size_t>(kIconFamilyCount)) return false;
    for (size_t i = 0; i < std::size(kEmblems); ++i)
        if (static_cast<size_t>(kEmblems[i].family) != i) return false;
    return true;
}
static_assert(EveryFamilyInItsPlace(), "kEmblems needs one recipe a family, in IconFamily's order");

}  // namespace

// `family` must be one of the table's families, as its number is used as the index unchecked.
EmblemRecipe EmblemOf(IconFamily family) {
    return kEmblems[static_cast<size_t>(family)].recipe;
}

}  // namespace kaltor::assets
