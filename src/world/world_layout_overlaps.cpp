#include "world/world_layout_overlaps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <tuple>

namespace kaltor {

namespace {

using platform::Vec3;

constexpr float kOverlapBelow = 2 * WorldGeometry::kFloorRadius;
// Cells past this are one cell: a position that far out is broken anyway, and the number must fit.
constexpr double kFarthestCell = 1e15;

std::int64_t CellOf(float v) {
    const double cell = std::floor(static_cast<double>(v) / static_cast<double>(kOverlapBelow));
    return static_cast<std::int64_t>(std::clamp(cell, -kFarthestCell, kFarthestCell));
}

float FlatDistance(const Vec3& a, const Vec3& b) {
    return platform::Distance(Vec3(a.x, 0.0f, a.z), Vec3(b.x, 0.0f, b.z));
}

// The rooms standing on exactly one spot, in map index order.
struct Spot {
    std::int64_t cellX = 0;
    std::int64_t cellZ = 0;
    Vec3 centre{0.0f};
    std::vector<int> rooms;
};

bool SameSpot(const Vec3& a, const Vec3& b) {
    return a.x == b.x && a.z == b.z;
}

std::vector<Spot> SpotsOf(const std::vector<RoomPlan>& rooms) {
    std::vector<const RoomPlan*> placed;
    for (const RoomPlan& r : rooms)
        if (r.placed) placed.push_back(&r);
    auto key = [](const RoomPlan* r) {
        return std::make_tuple(CellOf(r->centre.x), CellOf(r->centre.z), r->centre.x, r->centre.z,
                               r->mapIndex);
    };
    std::sort(placed.begin(), placed.end(),
              [&](const RoomPlan* a, const RoomPlan* b) { return key(a) < key(b); });
    std::vector<Spot> spots;
    for (const RoomPlan* r : placed) {
        if (spots.empty() || !SameSpot(spots.back().centre, r->centre))
            spots.push_back({CellOf(r->centre.x), CellOf(r->centre.z), r->centre, {}});
        spots.back().rooms.push_back(r->mapIndex);
    }
    return spots;
}

// The smallest pairs offered so far, at most `limit` of them.
class FirstPairs {
public:
    explicit FirstPairs(std::size_t limit) : limit_(limit) {}
    void Offer(int a, int b) {
        const std::pair<int, int> pair = std::minmax(a, b);
        if (limit_ == 0 || (pairs_.size() == limit_ && !(pair < *pairs_.rbegin()))) return;
        pairs_.insert(pair);
        if (pairs_.size() > limit_) pairs_.erase(std::prev(pairs_.end()));
    }
    std::vector<std::pair<int, int>> Sorted() const { return {pairs_.begin(), pairs_.end()}; }

private:
    std::size_t limit_;
    std::set<std::pair<int, int>> pairs_;
};

}  // namespace

FloorOverlaps FindFloorOverlaps(const std::vector<RoomPlan>& rooms, std::size_t firstFew) {
    const std::vector<Spot> spots = SpotsOf(rooms);
    FloorOverlaps found;
    FirstPairs first(firstFew);
    auto cellKey = [](const Spot& s) { return std::make_pair(s.cellX, s.cellZ); };
    auto byCell = [&](const Spot& a, const std::pair<std::int64_t, std::int64_t>& k) {
        return cellKey(a) < k;
    };

    for (std::size_t s = 0; s < spots.size(); ++s) {
        const Spot& here = spots[s];
        // Only the first few of a spot's rooms can be among the first pairs: any later room pairs with
        // each of them before itself.
        const std::size_t few = std::min(here.rooms.size(), firstFew);
        const std::size_t k = here.rooms.size();
        found.count += k * (k - 1) / 2;
        for (std::size_t i = 0; i < few; ++i)
            for (std::size_t j = i + 1; j < few; ++j) first.Offer(here.rooms[i], here.rooms[j]);

        // Each pair of cells once: the own cell from the next spot on, and four of the eight around.
        constexpr std::array<std::pair<int, int>, 5> kNeighbours{{{0, 0}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}};
        for (const auto& [dx, dz] : kNeighbours) {
            const std::pair<std::int64_t, std::int64_t> cell{here.cellX + dx, here.cellZ + dz};
            auto it = std::lower_bound(spots.begin(), spots.end(), cell, byCell);
            if (dx == 0 && dz == 0) it = spots.begin() + static_cast<std::ptrdiff_t>(s) + 1;
            for (; it != spots.end() && cellKey(*it) == cell; ++it) {
                if (!(FlatDistance(here.centre, it->centre) < kOverlapBelow)) continue;
                found.count += k * it->rooms.size();
                const std::size_t otherFew = std::min(it->rooms.size(), firstFew);
                for (std::size_t i = 0; i < few; ++i)
                    for (std::size_t j = 0; j < otherFew; ++j) first.Offer(here.rooms[i], it->rooms[j]);
            }
        }
    }
    found.first = first.Sorted();
    return found;
}

}  // namespace kaltor
