/*
 * Parses the treasure box text into a BoxTable and checks its values, gathering every problem
 * found in one pass so that all can be mended together. A text that does not parse ends with that
 * single problem. Otherwise the table is handed back even when a check failed, so ok must be read
 * before the table is used. Whether the ids it makes exist is left to MissingBoxIds.
 */
#include "progress/box_table.h"

#include <fmt/format.h>

namespace kaltor {

namespace {

void CheckBox(const BoxSpec& box, int index, std::string_view fileName, std::vector<std::string>& problems) {
    if (box.items < 1 || box.freeSlots < 1 || box.gemPrice < 0 || box.qualityByRoll.empty())
        problems.push_back(fmt::format(
            "box {} of content/{}.json needs at least one item, one free bag place, a gem price of 0 or "
            "more and a quality for each roll; mend it",
            index, fileName));
    // Quality is added to base + 100 x variant, so 12 on base 1000, variant 1 would give 1112,
    // which ends in 2.
    for (int quality : box.qualityByRoll)
        if (quality < 0 || quality > 9)
            problems.push_back(fmt::format(
                "box {} of content/{}.json names quality {}, but a quality is the last digit of an item id "
                "(0 to 9); mend qualityByRoll",
                index, fileName, quality));
}

}  // namespace

BoxTableLoad ParseBoxTable(std::string_view text, std::string_view fileName) {
    BoxTableLoad load;
    platform::Parsed<BoxTable> parsed = platform::ParseRecord<BoxTable>(text, fileName);
    if (!parsed.ok()) {
        load.problems.push_back(fmt::format(
            "the treasure box table does not parse ({}), so no box can be opened; mend content/{}.json",
            parsed.error, fileName));
        return load;
    }
    load.table = std::move(parsed.value);
    const BoxTable& table = load.table;
    // BoxTable::box indexes this list directly by BoxKind, so a shorter one would be read past its
    // end.
    if (table.boxes.size() != kBoxKinds)
        load.problems.push_back(
            fmt::format("content/{}.json lists {} boxes; it needs exactly three (small, middle, big)",
                        fileName, table.boxes.size()));
    // Positions in the messages count from 0: box 2 is the big one.
    for (std::size_t i = 0; i < table.boxes.size(); ++i)
        CheckBox(table.boxes[i], static_cast<int>(i), fileName, load.problems);
    if (table.sureQuality < 0 || table.sureQuality > 9)
        load.problems.push_back(fmt::format("content/{}.json: sureQuality {} is no quality (0 to 9)",
                                            fileName, table.sureQuality));
    if (table.series.empty())
        load.problems.push_back(
            fmt::format("content/{}.json names no item series; a box needs at least one", fileName));
    for (std::size_t i = 0; i < table.series.size(); ++i) {
        const BoxSeries& s = table.series[i];
        if (s.base <= 0 || s.variants < 1 || s.weight < 1)
            load.problems.push_back(fmt::format(
                "series {} of content/{}.json needs a base above 0 and at least one variant and one weight",
                i, fileName));
    }
    load.ok = load.problems.empty();
    return load;
}

}  // namespace kaltor
