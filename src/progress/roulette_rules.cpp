/*
 * Keeps one installed wheel table and turns random draws into item ids that are counted and handed
 * out. Load replaces the table only when Problems finds nothing, and Draw relies on those checks
 * when it indexes sectors. A coin roll passes through Refusal, Draw and Give; a video roll skips
 * Refusal and reaches Give with price 0. Both raise the day's count that NextPrice reads, so a
 * video roll also makes the next coin roll dearer.
 */
#include "progress/roulette_rules.h"

#include <limits>
#include <utility>

#include <fmt/format.h>

#include "platform/json/json_records.h"
#include "platform/log.h"
#include "platform/numbers/saturating.h"
#include "progress/equipment_manager.h"
#include "progress/set_info.h"

namespace kaltor {

namespace {

// Built on first use, so the default table is there before any Load.
RouletteTable& Installed() {
    static RouletteTable table;
    return table;
}

}  // namespace

std::vector<std::string> RouletteRules::Problems(const RouletteTable& table) {
    std::vector<std::string> problems;
    if (table.basePrice < 1)
        problems.push_back(fmt::format("basePrice is {}; give a price of 1 or more", table.basePrice));
    if (table.topQuality < 0 || table.topQuality > 9)
        problems.push_back(fmt::format(
            "topQuality is {}; give a quality from 0 to 9 (the last digit of an id)", table.topQuality));
    if (table.sectors.size() != kSectorCount) {
        problems.push_back(
            fmt::format("the wheel has {} sectors; it needs exactly {}", table.sectors.size(), kSectorCount));
        // The loop below indexes kSectorCount entries, so a wrong count has to return here before
        // it reads past the end.
        return problems;
    }
    for (int i = 0; i < kSectorCount; ++i) {
        const RouletteSector& s = table.sectors[static_cast<std::size_t>(i)];
        // The upgrade sector's idBase and variants go unchecked because no prize is drawn from it.
        // For the others, an idBase ending in 00 leaves the last digits free for the quality, and
        // 100 variants at most keep the variant part of the id at or below 9900.
        if (s.upgrade != (i == kUpgradeSector))
            problems.push_back(fmt::format("sector {} {} the upgrade sector; only sector {} is", i,
                                           s.upgrade ? "is" : "is not", kUpgradeSector));
        else if (!s.upgrade && (s.idBase < 1 || s.variants < 1 || s.variants > 100 || s.idBase % 100 != 0))
            problems.push_back(fmt::format(
                "sector {} needs an idBase above 0 that ends in 00 and 1 to 100 variants (has {} and {})", i,
                s.idBase, s.variants));
    }
    return problems;
}

RouletteTableLoad RouletteRules::Load(std::string_view text, std::string_view fileName) {
    RouletteTableLoad load;
    platform::Parsed<RouletteTable> parsed = platform::ParseRecord<RouletteTable>(text, fileName);
    if (!parsed.ok()) {
        load.problems.push_back(
            fmt::format("content/{}.json does not parse ({}); the roulette keeps its "
                        "built-in table. Mend the file",
                        fileName, parsed.error));
        return load;
    }
    for (const std::string& problem : Problems(parsed.value))
        load.problems.push_back(fmt::format("content/{}.json: {}", fileName, problem));
    if (!load.problems.empty()) {
        load.problems.push_back(
            fmt::format("content/{}.json was refused; the roulette keeps its built-in table", fileName));
        return load;
    }
    // Reached only with no problems listed, so a partly good table never replaces the one in use.
    Installed() = std::move(parsed.value);
    load.ok = true;
    return load;
}

const RouletteTable& RouletteRules::Table() {
    return Installed();
}

void RouletteRules::ResetTable() {
    Installed() = RouletteTable{};
}

// A base of 300 after 2 rolls gives 1200. Comparing with half the maximum before doubling avoids
// signed overflow, and a price of 0 ends the loop at once.
std::int64_t RouletteRules::Price(std::int64_t basePrice, int rollsToday) {
    constexpr std::int64_t kTop = std::numeric_limits<std::int64_t>::max();
    std::int64_t price = basePrice < 0 ? 0 : basePrice;
    for (int i = 0; i < rollsToday && price > 0; ++i) {
        if (price > kTop / 2) return kTop;
        price *= 2;
    }
    return price;
}

std::int64_t RouletteRules::NextPrice() {
    return Price(Table().basePrice, SetInfo::RollCount());
}

int RouletteRules::ItemId(const RouletteSector& sector, int quality, int variant) {
    return sector.idBase + 100 * variant + quality;
}

// Coins are tested first, so a player short of both coins and bag space gets TooFewCoins.
RouletteRefusal RouletteRules::Refusal(std::int64_t price) {
    if (SetInfo::Coin_Count() < price) return RouletteRefusal::TooFewCoins;
    if (!EquipmentManager::CanAddItem()) return RouletteRefusal::BagFull;
    return RouletteRefusal::None;
}

RouletteRoll RouletteRules::Draw(platform::RandomSource& random) {
    const RouletteTable& table = Table();
    RouletteRoll roll;
    for (;;) {
        // Each upgrade stop adds 1 to the quality, and at topQuality the range starts at sector 1,
        // which ends the loop. With the default table, stops 0, 0, 3 give quality 2, and variant 1
        // then gives 50000 + 100 + 2 = 50102.
        const bool atTop = roll.quality >= table.topQuality;
        const int sector = random.Range(atTop ? kUpgradeSector + 1 : 0, kSectorCount);
        roll.stops.push_back(sector);
        if (sector != kUpgradeSector) break;
        ++roll.quality;
    }
    const RouletteSector& prize = table.sectors[static_cast<std::size_t>(roll.stops.back())];
    roll.itemId = ItemId(prize, roll.quality, random.Range(0, prize.variants));
    return roll;
}

RouletteRoll RouletteRules::PaidRoll(std::int64_t price, platform::RandomSource& random) {
    RouletteRoll refused;
    refused.price = price;
    refused.refusal = Refusal(price);
    // Returning before Draw means a refused roll takes no numbers from the random source and has
    // no stops.
    if (refused.refusal != RouletteRefusal::None) return refused;
    RouletteRoll roll = Draw(random);
    roll.price = price;
    return Give(std::move(roll));
}

RouletteRoll RouletteRules::RewardedRoll(platform::RandomSource& random) {
    return Give(Draw(random));
}

RouletteRoll RouletteRules::Give(RouletteRoll roll) {
    if (!EquipmentManager::GetEquipmentDataByID(roll.itemId))
        platform::LogError(
            "the roulette's prize {} is not in the equipment table; the roll is counted but gives "
            "nothing. Mend content/{}.json or content/Data/Equipment.json",
            roll.itemId, kRouletteTablePath);
    // A price the player could pay is at most the purse, an int.
    const int price = platform::SaturateToInt(roll.price);
    SetInfo::Together([&] {
        // A video roll has price 0 and leaves the purse untouched.
        if (price > 0) SetInfo::AddCoins(-price);
        SetInfo::RollCount.Set(platform::SaturatingAdd(SetInfo::RollCount(), 1));
        EquipmentManager::AddItem(roll.itemId, 1);
    });
    return roll;
}

bool RouletteRollAffordable() {
    return RouletteRules::Refusal(RouletteRules::NextPrice()) == RouletteRefusal::None;
}

}  // namespace kaltor
