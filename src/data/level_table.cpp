/*
 * Converts coin lists between text and vectors of ints, and loads the level table into a static
 * list. The three setters share one path: the text is split and parsed first, and the stored list
 * is replaced only when every piece is a valid int. Loading works the other way round: it empties
 * the old levels before parsing, so a failed load leaves none.
 */
#include "data/level_table.h"

#include <charconv>
#include <system_error>

#include "platform/log.h"

namespace kaltor {

namespace {

// The full-width comma that Chinese keyboards type, in UTF-8.
constexpr std::string_view kWideComma = "\xEF\xBC\x8C";

std::string_view Trim(std::string_view s) {
    constexpr std::string_view kSpace = " \t\r\n";
    std::size_t first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    std::size_t last = s.find_last_not_of(kSpace);
    return s.substr(first, last - first + 1);
}

bool ParseWhole(std::string_view piece, int& out) {
    // from_chars accepts a minus but no plus sign, so one plus is dropped here. Without the check
    // that follows, "+-5" would read as -5.
    if (!piece.empty() && piece.front() == '+') {
        piece.remove_prefix(1);
        if (!piece.empty() && piece.front() == '-') return false;
    }
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), out);
    // The end check rejects leftovers such as "12x"; an empty piece or a number outside the int
    // range fails through `ec`.
    return ec == std::errc() && end == piece.data() + piece.size();
}

bool ReplaceCoinList(std::vector<int>& list, std::string_view text, std::string_view what) {
    auto parsed = ParseCoinList(text);
    if (!parsed) {
        platform::LogWarning(
            "the {} \"{}\" is not a list of whole numbers separated by commas; the list is left as it was",
            what, text);
        return false;
    }
    list = std::move(*parsed);
    return true;
}

}  // namespace

std::optional<std::vector<int>> ParseCoinList(std::string_view text) {
    std::vector<int> coins;
    if (Trim(text).empty()) return coins;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        std::size_t wide = text.find(kWideComma, start);
        // npos is the largest size_t, so the minimum is the nearer separator, or npos when neither
        // is left.
        std::size_t end = std::min(comma, wide);
        std::string_view piece =
            Trim(text.substr(start, end == std::string_view::npos ? text.npos : end - start));
        int value = 0;
        // An empty piece fails too, so "1,,2" and "1,2," are refused as a whole.
        if (!ParseWhole(piece, value)) return std::nullopt;
        coins.push_back(value);
        if (end == std::string_view::npos) break;
        // The full-width comma takes three bytes: in "1，2" it is found at 1 and the next piece
        // starts at 4.
        start = end + (end == wide ? kWideComma.size() : 1);
    }
    return coins;
}

std::string JoinCoinList(const std::vector<int>& coins) {
    std::string text;
    for (std::size_t i = 0; i < coins.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(coins[i]);
    }
    return text;
}

bool MonsterGroup::SetMonsterCoins(std::string_view text) {
    return ReplaceCoinList(Monster_Coins, text, "monster coin list");
}

bool MonsterGroup::SetBossCoins(std::string_view text) {
    return ReplaceCoinList(Boss_Coins, text, "boss coin list");
}

bool LevelData::SetLevelCoins(std::string_view text) {
    return ReplaceCoinList(Level_Coins, text, "level coin list");
}

bool GameData::Init(std::string_view text, std::string_view fileName) {
    levels.clear();
    auto parsed = platform::ParseRecord<LevelTable>(text, fileName);
    if (!parsed.ok()) {
        platform::LogError("{}; the level table is left empty", parsed.error);
        return false;
    }
    levels = std::move(parsed.value.levels);
    if (levels.empty())
        platform::LogWarning(
            "{}: the level table holds no levels (its \"levels\" list is missing or empty), so no level has "
            "monster groups or rewards; list the levels under \"levels\"",
            fileName);
    return true;
}

}  // namespace kaltor
