/*
 * Turns a sprite name, and an optional recipe text, into the description an icon is painted from,
 * keeping no state between calls. DescribeIcon takes the folder from the first path segment;
 * quality and emblem come from the last segment, or from the recipe text when there is one.
 * WordsOf cuts that text into words, FamilyOfWord looks each one up, and FamilyInside searches the
 * uncut text only when no word matched. The kind is settled last, because several of its branches
 * depend on whether a family was found. Gaps are filled from the name's hash, so a nameless emblem
 * stays the same from call to call.
 */
#include "backend/sdl/icon_recipe.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace kaltor::sdl {

namespace {

// One row of the lookup table. Row order carries no meaning: both lookups compare lengths or
// positions, so a new word can go anywhere as long as it is lower case and not already listed.
struct FamilyWord {
    std::string_view word;
    IconFamily family;
};

// Lower case. A word of the name matches the longest entry it starts with, so "runes" is a stone
// and "running" is wind.
constexpr FamilyWord kFamilyWords[] = {
    {"sword", IconFamily::Sword},
    {"blade", IconFamily::Sword},
    {"weapon", IconFamily::Sword},
    {"dagger", IconFamily::Sword},
    {"knife", IconFamily::Sword},
    {"saber", IconFamily::Sword},
    {"sabre", IconFamily::Sword},
    {"katana", IconFamily::Sword},
    {"axe", IconFamily::Axe},
    {"hammer", IconFamily::Axe},
    {"mace", IconFamily::Axe},
    {"club", IconFamily::Axe},
    {"bow", IconFamily::Bow},
    {"crossbow", IconFamily::Bow},
    {"arrow", IconFamily::Bow},
    {"light", IconFamily::Sword},
    {"attack", IconFamily::Sword},
    {"execute", IconFamily::Sword},
    {"weight", IconFamily::Axe},
    {"heavy", IconFamily::Axe},
    {"disc", IconFamily::Disc},
    {"disk", IconFamily::Disc},
    {"cycle", IconFamily::Disc},
    {"chakram", IconFamily::Disc},
    {"orbit", IconFamily::Disc},
    {"ricochet", IconFamily::Disc},
    {"bounce", IconFamily::Disc},
    {"saw", IconFamily::Disc},
    {"pierce", IconFamily::Bow},
    {"range", IconFamily::Bow},
    {"damage", IconFamily::Fire},
    {"burst", IconFamily::Lightning},
    {"dodge", IconFamily::Wind},
    {"gear", IconFamily::Armor},
    {"staff", IconFamily::Staff},
    {"wand", IconFamily::Staff},
    {"rod", IconFamily::Staff},
    {"spear", IconFamily::Staff},
    {"lance", IconFamily::Staff},
    {"scepter", IconFamily::Staff},
    {"sceptre", IconFamily::Staff},
    {"armor", IconFamily::Armor},
    {"armour", IconFamily::Armor},
    {"clothes", IconFamily::Armor},
    {"cloth", IconFamily::Armor},
    {"robe", IconFamily::Armor},
    {"chest", IconFamily::Armor},
    {"tunic", IconFamily::Armor},
    {"vest", IconFamily::Armor},
    {"mail", IconFamily::Armor},
    {"coat", IconFamily::Armor},
    {"jacket", IconFamily::Armor},
    {"shirt", IconFamily::Armor},
    {"garment", IconFamily::Armor},
    {"helmet", IconFamily::Helmet},
    {"helm", IconFamily::Helmet},
    {"hat", IconFamily::Helmet},
    {"hood", IconFamily::Helmet},
    {"crown", IconFamily::Helmet},
    {"cap", IconFamily::Helmet},
    {"boot", IconFamily::Boots},
    {"shoe", IconFamily::Boots},
    {"greave", IconFamily::Boots},
    {"gauntlet", IconFamily::Gauntlet},
    {"glove", IconFamily::Gauntlet},
    {"hand", IconFamily::Gauntlet},
    {"bracer", IconFamily::Gauntlet},
    {"wrist", IconFamily::Gauntlet},
    {"ring", IconFamily::Ring},
    {"amulet", IconFamily::Amulet},
    {"necklace", IconFamily::Amulet},
    {"pendant", IconFamily::Amulet},
    {"talisman", IconFamily::Amulet},
    {"charm", IconFamily::Amulet},
    {"trinket", IconFamily::Amulet},
    {"relic", IconFamily::Amulet},
    {"pet", IconFamily::Pet},
    {"paw", IconFamily::Pet},
    {"egg", IconFamily::Pet},
    {"companion", IconFamily::Pet},
    {"familiar", IconFamily::Pet},
    {"material", IconFamily::Material},
    {"mat", IconFamily::Material},
    {"ore", IconFamily::Material},
    {"ingot", IconFamily::Material},
    {"wood", IconFamily::Material},
    {"plank", IconFamily::Material},
    {"leather", IconFamily::Material},
    {"scrap", IconFamily::Material},
    {"essence", IconFamily::Material},
    {"dust", IconFamily::Material},
    {"gem", IconFamily::Gem},
    {"diamond", IconFamily::Gem},
    {"crystal", IconFamily::Gem},
    {"jewel", IconFamily::Gem},
    {"ruby", IconFamily::Gem},
    {"sapphire", IconFamily::Gem},
    {"emerald", IconFamily::Gem},
    {"amethyst", IconFamily::Gem},
    {"topaz", IconFamily::Gem},
    {"pearl", IconFamily::Gem},
    {"jade", IconFamily::Gem},
    {"key", IconFamily::Key},
    {"stone", IconFamily::Stone},
    {"rock", IconFamily::Stone},
    {"pebble", IconFamily::Stone},
    {"boulder", IconFamily::Stone},
    {"rune", IconFamily::Stone},
    {"coin", IconFamily::Coin},
    {"gold", IconFamily::Coin},
    {"money", IconFamily::Coin},
    {"cash", IconFamily::Coin},
    {"currency", IconFamily::Coin},
    {"potion", IconFamily::Potion},
    {"flask", IconFamily::Potion},
    {"bottle", IconFamily::Potion},
    {"elixir", IconFamily::Potion},
    {"hp", IconFamily::Potion},
    {"mp", IconFamily::Potion},
    {"book", IconFamily::Book},
    {"scroll", IconFamily::Book},
    {"tome", IconFamily::Book},
    {"page", IconFamily::Book},
    {"shield", IconFamily::Shield},
    {"buckler", IconFamily::Shield},
    {"defense", IconFamily::Shield},
    {"defence", IconFamily::Shield},
    {"guard", IconFamily::Shield},
    {"fire", IconFamily::Fire},
    {"flame", IconFamily::Fire},
    {"burn", IconFamily::Fire},
    {"blaze", IconFamily::Fire},
    {"meteor", IconFamily::Fire},
    {"inferno", IconFamily::Fire},
    {"ice", IconFamily::Frost},
    {"frost", IconFamily::Frost},
    {"snow", IconFamily::Frost},
    {"freez", IconFamily::Frost},
    {"frozen", IconFamily::Frost},
    {"cold", IconFamily::Frost},
    {"lightning", IconFamily::Lightning},
    {"thunder", IconFamily::Lightning},
    {"bolt", IconFamily::Lightning},
    {"shock", IconFamily::Lightning},
    {"spark", IconFamily::Lightning},
    {"storm", IconFamily::Lightning},
    {"electr", IconFamily::Lightning},
    {"heal", IconFamily::Heal},
    {"life", IconFamily::Heal},
    {"cure", IconFamily::Heal},
    {"regen", IconFamily::Heal},
    {"recover", IconFamily::Heal},
    {"revive", IconFamily::Heal},
    {"wind", IconFamily::Wind},
    {"speed", IconFamily::Wind},
    {"swift", IconFamily::Wind},
    {"haste", IconFamily::Wind},
    {"dash", IconFamily::Wind},
    {"run", IconFamily::Wind},
    {"gust", IconFamily::Wind},
    {"star", IconFamily::Star},
    {"crit", IconFamily::Star},
    {"power", IconFamily::Star},
    {"buff", IconFamily::Star},
    {"bonus", IconFamily::Star},
    {"luck", IconFamily::Star},
    {"orc", IconFamily::Face},
    {"goblin", IconFamily::Face},
    {"slime", IconFamily::Face},
    {"skeleton", IconFamily::Face},
    {"skull", IconFamily::Face},
    {"zombie", IconFamily::Face},
    {"bat", IconFamily::Face},
    {"spider", IconFamily::Face},
    {"monster", IconFamily::Face},
    {"enemy", IconFamily::Face},
    {"demon", IconFamily::Face},
    {"ghost", IconFamily::Face},
    {"troll", IconFamily::Face},
    {"boss", IconFamily::Face},
};

// Words that name a broad group; a more telling family word later in the name wins over them.
constexpr std::string_view kBroadWords[] = {"weapon", "material", "mat"};

// Compared as whole words, unlike the family words: "bg" in "item_bg" counts, "frames" does not.
// They only matter when no family was found.
constexpr std::string_view kFrameWords[] = {"frame", "bg", "back", "background", "border", "bk", "quality"};

// What a name without a family word draws, by kind.
constexpr IconFamily kItemFallbacks[] = {IconFamily::Sword,  IconFamily::Armor,  IconFamily::Ring,
                                         IconFamily::Amulet, IconFamily::Gem,    IconFamily::Stone,
                                         IconFamily::Potion, IconFamily::Helmet, IconFamily::Material};
// The position in this list is what the hash selects, so adding, removing or reordering entries
// changes the emblem of skills whose names hold no family word.
constexpr IconFamily kSkillFallbacks[] = {IconFamily::Fire,  IconFamily::Frost, IconFamily::Lightning,
                                          IconFamily::Heal,  IconFamily::Wind,  IconFamily::Star,
                                          IconFamily::Sword, IconFamily::Shield};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters for bytes above 127: where char is signed they would reach tolower as
    // negative values, which is undefined behaviour.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Letters only, split at anything else and where a lower-case letter meets an upper-case one.
std::vector<std::string> WordsOf(std::string_view segment) {
    std::vector<std::string> words;
    std::string word;
    char previous = 0;
    for (char c : segment) {
        auto u = static_cast<unsigned char>(c);
        bool letter = std::isalpha(u) != 0;
        // "fireBall_2" gives "fire" and "ball": the B follows a lower-case letter, and the
        // underscore ends the second word. A run of capitals is not split, so "HPPotion" stays one
        // word, "hppotion".
        bool newWord = !letter || (std::isupper(u) && std::islower(static_cast<unsigned char>(previous)));
        if (newWord && !word.empty()) {
            words.push_back(Lower(word));
            word.clear();
        }
        // A capital that opens a new word is kept as its first letter; digits and punctuation are
        // dropped. Case is left alone until the word is finished, since the split test needs it.
        if (letter) word.push_back(c);
        previous = c;
    }
    // The last word has no separator after it to push it out.
    if (!word.empty()) words.push_back(Lower(word));
    return words;
}

// The result of looking up one word. It carries the broad flag so that DescribeIcon can keep
// reading for a better word.
struct WordMatch {
    IconFamily family;
    bool broad;
};

// Scans the whole table and keeps the longest prefix: "lightning" starts with both "light" and
// "lightning", and the longer entry makes it Lightning and not Sword. Returns nothing when no
// entry fits, as for "icon".
std::optional<WordMatch> FamilyOfWord(std::string_view word) {
    std::optional<WordMatch> found;
    size_t longest = 0;
    for (const FamilyWord& f : kFamilyWords)
        if (word.starts_with(f.word) && f.word.size() > longest) {
            // The table entry is tested, not the word itself, so "weapons" is broad too, through
            // "weapon".
            bool broad =
                std::find(std::begin(kBroadWords), std::end(kBroadWords), f.word) != std::end(kBroadWords);
            found = WordMatch{f.family, broad};
            longest = f.word.size();
        }
    return found;
}

// A family word anywhere ("longsword"); short words are left out here, they hide in too many others.
std::optional<IconFamily> FamilyInside(std::string_view lowerSegment) {
    std::optional<IconFamily> found;
    size_t first = std::string_view::npos, longest = 0;
    for (const FamilyWord& f : kFamilyWords) {
        // Three-letter entries such as "bat" or "ore" would turn up inside unrelated words; a new
        // entry needs at least four letters to be found here.
        if (f.word.size() < 4) continue;
        size_t at = lowerSegment.find(f.word);
        if (at == std::string_view::npos) continue;
        // The earliest position wins, then the longer word at the same position. In
        // "superfirestar" fire at 5 beats star at 9; in "xclothes" both cloth and clothes sit at
        // 1, and clothes is kept.
        if (at < first || (at == first && f.word.size() > longest)) {
            found = f.family;
            first = at;
            longest = f.word.size();
        }
    }
    return found;
}

// The array's length is deduced, so the modulo follows the list when it grows. An index of 10
// after the shift picks entry 2 of eight choices, or entry 1 of nine.
template <size_t N>
IconFamily Pick(const IconFamily (&choices)[N], uint32_t hash) {
    return choices[(hash >> 8) % N];
}

}  // namespace

uint32_t IconNameHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        // Going through uint8_t keeps the hash the same whether char is signed or not; a
        // sign-extended byte would also flip the upper 24 bits. The multiplication wraps modulo
        // 2^32 by design, which is well defined for unsigned values.
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

IconRecipe DescribeIcon(std::string_view spriteName, std::string_view recipe) {
    IconRecipe r;
    // The full path is hashed, never the recipe text, so the same file name in two folders can get
    // different fallbacks.
    r.hash = IconNameHash(spriteName);
    size_t slash = spriteName.rfind('/');
    std::string_view segment = slash == std::string_view::npos ? spriteName : spriteName.substr(slash + 1);
    // Without a slash the folder is empty and no folder rule applies, so a bare "skill" is not a
    // skill icon. "Bag/icon_sword_3" gives "bag" here and "icon_sword_3" as the segment.
    std::string first = Lower(slash == std::string_view::npos ? std::string_view{}
                                                              : spriteName.substr(0, spriteName.find('/')));
    // Only the segment is replaced; the folder still comes from the sprite's name and goes on
    // deciding the kind.
    if (!recipe.empty()) segment = recipe;

    for (auto it = segment.rbegin(); it != segment.rend(); ++it)
        if (std::isdigit(static_cast<unsigned char>(*it))) {
            // Only one digit is read: "sword_12" has quality 2, "sword_10" quality 0, and
            // "sword_9" is held to 6, the highest index.
            r.quality = std::min(*it - '0', kIconQualityCount - 1);
            break;
        }
    // The quality itself stays empty when there was no digit; only the frame colour is made up.
    // The shift differs from the one used for emblems, so the two choices start from different
    // bits.
    r.frameQuality = r.quality.value_or(static_cast<int>((r.hash >> 16) % kIconQualityCount));

    std::vector<std::string> words = WordsOf(segment);
    std::optional<IconFamily> family;
    for (const std::string& w : words) {
        std::optional<WordMatch> match = FamilyOfWord(w);
        if (!match) continue;
        // A broad word is only held for now, and the first one is kept: "material_weapon" stays
        // Material. In "Weapon_Weight_3" Sword is held until "weight" replaces it with Axe and
        // ends the loop.
        if (!family) family = match->family;
        if (!match->broad) {
            family = match->family;
            break;
        }
    }
    // Lowering the uncut segment also rejoins words split by case: "MySwOrd" yields no usable
    // word, but "mysword" contains sword. A broad match is enough to skip this search.
    if (!family) family = FamilyInside(Lower(segment));
    // Recorded before any hash fallback, because the frame branch below relies on it.
    r.familyFromName = family.has_value();

    bool frameWord = std::any_of(words.begin(), words.end(), [](const std::string& w) {
        return std::find(std::begin(kFrameWords), std::end(kFrameWords), w) != std::end(kFrameWords);
    });

    if (first == "shape") {
        // Plain UI shapes carry no emblem, whatever family words their name happens to hold.
        r.kind = IconKind::Shape;
        // The family keeps its default here, even for "Shape/ring", where familyFromName is true.
        // Since a word has to start with "ring", "string" still gives a disc.
        r.shape = std::any_of(words.begin(), words.end(),
                              [](const std::string& w) { return w.starts_with("ring"); })
                      ? IconShape::SoftRing
                      : IconShape::Disc;
    } else if (first == "skill") {
        // Tested before the frame words, so "Skill/bg" is a skill badge with an emblem from the
        // hash, not an empty frame.
        r.kind = IconKind::Skill;
        r.family = family.value_or(Pick(kSkillFallbacks, r.hash));
    } else if (first == "enemy" || first == "monster") {
        r.kind = IconKind::Monster;
        // The folder outweighs the name: a family word found in it does not change the face.
        r.family = IconFamily::Face;
    } else if (frameWord && !r.familyFromName) {
        // Sits before the bag branch so that "Bag/frame_3" is an empty frame of quality 3, while
        // "Bag/sword_frame" has a family and falls through to an item.
        r.kind = IconKind::Frame;
    } else if (first == "bag") {
        // Must come before the currency test: "Bag/coin" is an item on a plate, "UI/coin" a bare
        // emblem.
        r.kind = IconKind::Item;
        r.family = family.value_or(Pick(kItemFallbacks, r.hash));
    } else if (family == IconFamily::Coin || family == IconFamily::Gem) {
        r.kind = IconKind::Currency;
        r.family = *family;
    } else {
        // A monster word outside the monster folders, as in "UI/boss_1", still gives a monster
        // icon.
        r.kind = family == IconFamily::Face ? IconKind::Monster : IconKind::Other;
        // Taking one off the count leaves out Face, which works only while Face is the last
        // enumerator. The hash may land on Coin or Gem here; the kind then stays Other, since only
        // a named one is currency.
        r.family = family.value_or(static_cast<IconFamily>((r.hash >> 8) % (kIconFamilyCount - 1)));
    }
    return r;
}

}  // namespace kaltor::sdl
