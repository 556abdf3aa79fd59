/*
 * Reads a sprite name into an IconRecipe without any state, so the same name gives the same
 * recipe. DescribeIcon hashes the full name, takes the quality from the last digit, then looks for
 * a family word, first at the start of each word and then anywhere in the segment. The first part
 * of the path then chooses the kind, and the hash fills in what the name left open. The family
 * search has to come before the choice of kind, because the frame and currency branches depend on
 * its result.
 */
#include "assets/icons/icon_recipe.h"

#include "assets/icons/icon_family_words.h"
#include "assets/icons/icon_talent_names.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <vector>

namespace kaltor::assets {

namespace {

// Words that name a broad group; a more telling family word later in the name wins over them.
constexpr std::string_view kBroadWords[] = {"weapon", "material", "mat"};

constexpr std::string_view kFrameWords[] = {"frame", "bg", "back", "background", "border", "bk", "quality"};

// What a name without a family word draws, by kind.
constexpr IconFamily kItemFallbacks[] = {IconFamily::Sword,  IconFamily::Armor,  IconFamily::Ring,
                                         IconFamily::Amulet, IconFamily::Gem,    IconFamily::Stone,
                                         IconFamily::Potion, IconFamily::Helmet, IconFamily::Material};
constexpr IconFamily kSkillFallbacks[] = {IconFamily::Fire,  IconFamily::Frost, IconFamily::Lightning,
                                          IconFamily::Heal,  IconFamily::Wind,  IconFamily::Star,
                                          IconFamily::Sword, IconFamily::Shield};

std::string Lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes, hence the cast.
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
        // A capital splits a word only after a lower-case letter, so "LifeSteal" gives "life" and
        // "steal", but "UIRing" stays the one word "uiring".
        bool newWord = !letter || (std::isupper(u) && std::islower(static_cast<unsigned char>(previous)));
        if (newWord && !word.empty()) {
            words.push_back(Lower(word));
            word.clear();
        }
        if (letter) word.push_back(c);
        previous = c;
    }
    if (!word.empty()) words.push_back(Lower(word));
    return words;
}

struct WordMatch {
    IconFamily family;
    bool broad;
};

// Finds the longest table entry that the word starts with. The strict comparison on length keeps
// the earlier of two equally long entries, which is why the table's order matters.
std::optional<WordMatch> FamilyOfWord(std::string_view word) {
    std::optional<WordMatch> found;
    size_t longest = 0;
    for (const FamilyWord& f : FamilyWords())
        if (word.starts_with(f.word) && f.word.size() > longest) {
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
    for (const FamilyWord& f : FamilyWords()) {
        if (f.word.size() < 4) continue;
        size_t at = lowerSegment.find(f.word);
        if (at == std::string_view::npos) continue;
        // The earliest position wins, and the longer entry wins when two start at the same place.
        if (at < first || (at == first && f.word.size() > longest)) {
            found = f.family;
            first = at;
            longest = f.word.size();
        }
    }
    return found;
}

// What a speaker wears, by the words of its name ("TreasureKeeper", "Blacksmith", "Hero").
void DressHead(IconRecipe& r, std::string_view segment) {
    const std::string lower = Lower(segment);
    auto has = [&](std::initializer_list<std::string_view> words) {
        return std::any_of(words.begin(), words.end(),
                           [&](std::string_view w) { return lower.find(w) != std::string::npos; });
    };
    // The first group that matches decides, so the order of these tests is a ranking of the
    // headwear.
    if (has({"princess", "prince", "queen", "king"}))
        r.headwear = IconHeadwear::Crown;
    else if (has({"hero", "trainer", "guard", "quartermaster"}))
        r.headwear = IconHeadwear::Helmet;
    else if (has({"keeper", "sage", "merchant", "monk"}))
        r.headwear = IconHeadwear::Hood;
    // Tested apart from the headwear, so both can apply: "Quartermaster" gets a helmet and,
    // through "master", a beard.
    r.beard = has({"smith", "master", "sage", "tinker"});
}

template <size_t N>
IconFamily Pick(const IconFamily (&choices)[N], uint32_t hash) {
    // N is the length of the list, so adding or removing a choice changes the remainder and gives
    // many existing names another emblem.
    return choices[(hash >> 8) % N];
}

}  // namespace

uint32_t IconNameHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        // The cast to an unsigned byte keeps the hash the same whether char is signed or not. The
        // multiplication is meant to wrap at 32 bits.
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

IconRecipe DescribeIcon(std::string_view spriteName, std::string_view recipe) {
    IconRecipe r;
    // Hashed from the full sprite name even when a recipe replaces the segment, so two sprites
    // sharing one recipe can still differ in tint.
    r.hash = IconNameHash(spriteName);
    size_t slash = spriteName.rfind('/');
    std::string_view segment = slash == std::string_view::npos ? spriteName : spriteName.substr(slash + 1);
    // Empty for a name without a slash, which then matches none of the path tests below.
    std::string first = Lower(slash == std::string_view::npos ? std::string_view{}
                                                              : spriteName.substr(0, spriteName.find('/')));
    if (!recipe.empty()) segment = recipe;

    // Walks backwards to the last digit and reads that one alone: "sword_12" has quality 2, and
    // "sword_9" is capped at 6.
    for (auto it = segment.rbegin(); it != segment.rend(); ++it)
        if (std::isdigit(static_cast<unsigned char>(*it))) {
            r.quality = std::min(*it - '0', kIconQualityCount - 1);
            break;
        }
    r.frameQuality = r.quality.value_or(static_cast<int>((r.hash >> 16) % kIconQualityCount));

    std::vector<std::string> words = WordsOf(segment);
    std::optional<IconFamily> family;
    for (const std::string& w : words) {
        std::optional<WordMatch> match = FamilyOfWord(w);
        if (!match) continue;
        // A broad word is kept as a provisional answer while the search goes on. A later broad
        // word does not replace it, but the first telling word does and ends the loop.
        if (!family) family = match->family;
        if (!match->broad) {
            family = match->family;
            break;
        }
    }
    if (!family) family = FamilyInside(Lower(segment));
    r.familyFromName = family.has_value();

    bool frameWord = std::any_of(words.begin(), words.end(), [](const std::string& w) {
        return std::find(std::begin(kFrameWords), std::end(kFrameWords), w) != std::end(kFrameWords);
    });

    if (first == "dialog") {
        r.kind = IconKind::Head;
        DressHead(r, segment);
    } else if (first == "shape") {
        // Plain UI shapes carry no emblem, whatever family words their name happens to hold.
        r.kind = IconKind::Shape;
        // Matches the start of a split word, so a "ring" in the middle of a longer word still
        // gives a disc.
        r.shape = std::any_of(words.begin(), words.end(),
                              [](const std::string& w) { return w.starts_with("ring"); })
                      ? IconShape::SoftRing
                      : IconShape::Disc;
    } else if (first == "skill") {
        r.kind = IconKind::Skill;
        // The exact talent table overrides whatever family the word search found.
        if (const std::optional<IconFamily> talent = TalentIconFamily(segment)) {
            family = talent;
            r.familyFromName = true;
        }
        r.family = family.value_or(Pick(kSkillFallbacks, r.hash));
    } else if (first == "enemy" || first == "monster") {
        r.kind = IconKind::Monster;
        // Tested ahead of "bag", so a bag sprite with a frame word and no family word becomes an
        // empty frame, not an item.
        r.family = IconFamily::Face;
    } else if (frameWord && !r.familyFromName) {
        r.kind = IconKind::Frame;
    } else if (first == "bag") {
        r.kind = IconKind::Item;
        r.family = family.value_or(Pick(kItemFallbacks, r.hash));
    } else if (family == IconFamily::Coin || family == IconFamily::Gem) {
        r.kind = IconKind::Currency;
        r.family = *family;
    } else {
        r.kind = family == IconFamily::Face ? IconKind::Monster : IconKind::Other;
        // The remainder runs over 26 values, 0 to 25, which leaves out Face. That holds as long as
        // Face stays the last enumerator.
        r.family = family.value_or(static_cast<IconFamily>((r.hash >> 8) % (kIconFamilyCount - 1)));
    }
    return r;
}

}  // namespace kaltor::assets
