#pragma once
// The roulette: six sectors, one of them raising the prize's quality and spinning again, the other
// five each naming an item series. A roll is paid in coins (a price that doubles with each roll of
// the day) or by a watched video, and gives exactly one item of the series the wheel finally stops
// on, at the quality the upgrade stops raised it to.
//
// A roll is decided whole the moment it is paid: every stop of the wheel and the item are drawn
// first, then the payment, the day's roll count and the item are written in one store group. What
// the wheel shows afterwards only plays that out, so a screen closed mid-spin (the back key) can
// never lose what was paid for, and a game killed at any moment keeps the coins or the item, never
// neither and never both.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/random/random_source.h"

namespace kaltor {

inline constexpr std::string_view kRouletteTablePath = "Data/Roulette";

// One sector of the wheel, in the order the wheel lays them out clockwise from the pointer.
struct RouletteSector {
    bool upgrade = false;  // raises the quality and spins again
    int idBase = 0;        // item id = idBase + 100 x variant + quality
    int variants = 0;      // the variant is drawn evenly from 0 to variants - 1
};

template <class V>
void VisitFields(V& v, RouletteSector& s) {
    v("upgrade", s.upgrade);
    v("idBase", s.idBase);
    v("variants", s.variants);
}

// content/Data/Roulette.json. The defaults are the shipped table, so a game whose file is missing
// still spins the same wheel.
struct RouletteTable {
    std::int64_t basePrice = 300;  // the first coin roll of a day
    int topQuality = 6;            // black; the upgrade sector stops giving above it
    std::vector<RouletteSector> sectors = {
        {true, 0, 0},      {false, 20000, 3}, {false, 40000, 6},
        {false, 50000, 4}, {false, 40000, 6}, {false, 30000, 3},
    };
};

template <class V>
void VisitFields(V& v, RouletteTable& t) {
    v("basePrice", t.basePrice);
    v("topQuality", t.topQuality);
    v("sectors", t.sectors);
}

struct RouletteTableLoad {
    bool ok = false;
    std::vector<std::string> problems;  // why the text was refused; the table in use stays
};

enum class RouletteRefusal {
    None,
    TooFewCoins,  // the coins held are below the price
    BagFull,      // no free bag place for the prize
};

// What a roll did. Nothing was paid, counted or given unless `refusal` is None.
struct RouletteRoll {
    RouletteRefusal refusal = RouletteRefusal::None;
    std::int64_t price = 0;  // coins paid; 0 for a roll paid by a video
    std::vector<int> stops;  // the sectors the wheel stops on, in order: upgrades, then the prize
    int quality = 0;         // of the prize
    int itemId = 0;          // the item put in the bag
};

class RouletteRules {
public:
    static constexpr int kSectorCount = 6;
    static constexpr int kUpgradeSector = 0;

    // Checks and installs the table text; a refused text leaves the table in use as it was.
    static RouletteTableLoad Load(std::string_view text, std::string_view fileName = kRouletteTablePath);
    // The table in use (the shipped defaults until a Load succeeds).
    static const RouletteTable& Table();
    // Back to the shipped defaults (tests, a new game scene).
    static void ResetTable();
    // The problems of `table` as one line each; none for a table the rules can spin.
    static std::vector<std::string> Problems(const RouletteTable& table);

    // basePrice x 2 to the power `rollsToday`; a product beyond 64 bits stops at the int64 end,
    // and a count saved below 0 counts as none.
    static std::int64_t Price(std::int64_t basePrice, int rollsToday);
    // The price of the next coin roll by today's count.
    static std::int64_t NextPrice();
    static int ItemId(const RouletteSector& sector, int quality, int variant);

    // Why a coin roll at `price` would be refused now, or None.
    static RouletteRefusal Refusal(std::int64_t price);

    // Draws the stops and the prize: each stop is an even draw among the six sectors, except that at
    // the top quality the upgrade sector has nothing left to give and the draw is among the five
    // item sectors; then the variant. Draws numbers only from `random`.
    static RouletteRoll Draw(platform::RandomSource& random);

    // A coin roll at `price` (the price the screen showed the player): refused for too few coins
    // or a full bag; else the coins, the day's count and the item land together.
    static RouletteRoll PaidRoll(std::int64_t price, platform::RandomSource& random);
    // A roll the player watched a video for: the day's count and the item land together. The bag was
    // tested before the video was asked for; a video watched to the end always pays.
    static RouletteRoll RewardedRoll(platform::RandomSource& random);

private:
    static RouletteRoll Give(RouletteRoll roll);
};

// For the built-in player: whether a coin roll at today's price could be paid now (coins and a bag
// place). The free roll's readiness is the roulette screen's (GiftPanel::FreeRollReady).
bool RouletteRollAffordable();

}  // namespace kaltor
