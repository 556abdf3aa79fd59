/*
 * Puts bag items and compose candidates into one shared order. Both CompareTo methods feed
 * CompareItems, and both sorts use the sign of its result, so a change there reaches both lists.
 */
#include "data/equipment.h"

#include <algorithm>

namespace kaltor {

namespace {

// Comparing instead of subtracting avoids overflow for ids far apart.
int ThreeWay(int a, int b) {
    return (a > b) - (a < b);
}

// Higher quality first, then the lower id, then the higher level.
int CompareItems(int qualityA, int idA, int levelA, int qualityB, int idB, int levelB) {
    // Swapped arguments sort downwards: quality 3 against 1 gives ThreeWay(1, 3) = -1, so 3 comes
    // first.
    if (qualityA != qualityB) return ThreeWay(qualityB, qualityA);
    if (idA != idB) return ThreeWay(idA, idB);
    return ThreeWay(levelB, levelA);
}

}  // namespace

int Equipment::CompareTo(const Equipment& other) const {
    return CompareItems(qualityValue(), id, level, other.qualityValue(), other.id, other.level);
}

int ComposeData::CompareTo(const ComposeData& other) const {
    return CompareItems(quality, id, level, other.quality, other.id, other.level);
}

void SortItems(std::vector<Equipment>& items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const Equipment& a, const Equipment& b) { return a.CompareTo(b) < 0; });
}

void SortItems(std::vector<ComposeData>& items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const ComposeData& a, const ComposeData& b) { return a.CompareTo(b) < 0; });
}

}  // namespace kaltor
