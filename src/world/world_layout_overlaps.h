#pragma once
// Which rooms' floors overlap. A table may hold thousands of rooms, many of them copies standing on
// one spot: the rooms are sorted into cells as wide as two floors, so only near rooms are compared,
// and rooms on the same spot are counted together instead of pair by pair.

#include <cstddef>
#include <utility>
#include <vector>

#include "world/world_layout_plan.h"

namespace kaltor {

struct FloorOverlaps {
    std::size_t count = 0;  // every pair of placed rooms whose floors overlap
    // The first of them by map index (the lower index first in each pair), at most `firstFew`.
    std::vector<std::pair<int, int>> first;
};

FloorOverlaps FindFloorOverlaps(const std::vector<RoomPlan>& rooms, std::size_t firstFew);

}  // namespace kaltor
