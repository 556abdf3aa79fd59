#pragma once
// The treasure box table (content/Data/TreasureBoxes.json): for each of the three boxes its gem
// price, its key, the bag places it needs, how many items it holds and which quality each roll of
// a ten-sided draw gives; and the item series every box draws from.
//
// An item id is series base + 100 x variant + quality, so the table only names the bases and how
// many variants each has; every id it can make must be in the equipment table (CheckBoxIds).

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/json_records.h"

namespace kaltor {

enum class BoxKind { Small = 0, Middle = 1, Big = 2 };
inline constexpr int kBoxKinds = 3;

struct BoxSpec {
    int gemPrice = 0;
    int keyId = 0;                   // the material that opens it instead of gems; 0 for none
    int freeSlots = 1;               // bag places that must be free before it opens
    int items = 1;                   // items it gives
    std::vector<int> qualityByRoll;  // the quality for each value of an even draw from 0 to size - 1
    bool sureOnCounter = false;      // the middle box: sure quality whenever the day's counter wraps
    bool sureAmongItems = false;     // the big box: the last item takes the sure quality if none had it
};

template <class V>
void VisitFields(V& v, BoxSpec& s) {
    v("gemPrice", s.gemPrice);
    v("keyId", s.keyId);
    v("freeSlots", s.freeSlots);
    v("items", s.items);
    v("qualityByRoll", s.qualityByRoll);
    v("sureOnCounter", s.sureOnCounter);
    v("sureAmongItems", s.sureAmongItems);
}

struct BoxSeries {
    int base = 0;
    int variants = 1;
    int weight = 1;  // its share of the series draw
};

template <class V>
void VisitFields(V& v, BoxSeries& s) {
    v("base", s.base);
    v("variants", s.variants);
    v("weight", s.weight);
}

struct BoxTable {
    int sureQuality = 3;         // purple
    std::vector<BoxSpec> boxes;  // small, middle, big
    std::vector<BoxSeries> series;

    const BoxSpec& box(BoxKind kind) const { return boxes[static_cast<std::size_t>(kind)]; }
};

template <class V>
void VisitFields(V& v, BoxTable& t) {
    v("sureQuality", t.sureQuality);
    v("boxes", t.boxes);
    v("series", t.series);
}

inline constexpr std::string_view kBoxTablePath = "Data/TreasureBoxes";

struct BoxTableLoad {
    BoxTable table;
    bool ok = false;
    std::vector<std::string> problems;  // each says what is wrong and what to mend
};

// Parses and checks the table: three boxes, each with a quality per roll and at least one item, and
// series with a base, variants and a weight above 0. A table that fails is not ok and opens nothing.
BoxTableLoad ParseBoxTable(std::string_view text, std::string_view fileName = kBoxTablePath);

// Every id the table can make that `exists` says is not an item, in ascending order.
template <class Exists>
std::vector<int> MissingBoxIds(const BoxTable& table, Exists exists) {
    std::vector<int> missing;
    std::vector<int> qualities;
    for (const BoxSpec& box : table.boxes)
        qualities.insert(qualities.end(), box.qualityByRoll.begin(), box.qualityByRoll.end());
    qualities.push_back(table.sureQuality);
    for (const BoxSeries& s : table.series)
        for (int variant = 0; variant < s.variants; ++variant)
            for (int quality : qualities) {
                const int id = s.base + 100 * variant + quality;
                if (!exists(id) && std::find(missing.begin(), missing.end(), id) == missing.end())
                    missing.push_back(id);
            }
    std::sort(missing.begin(), missing.end());
    return missing;
}

}  // namespace kaltor
