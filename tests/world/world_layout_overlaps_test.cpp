// The overlap search compares only rooms in neighbouring cells and counts rooms on one spot together;
// it must find exactly the pairs that comparing every room with every other finds.
#include "world/world_layout_overlaps.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kaltor {
namespace {

using platform::Vec3;

// The size is read before the push, so each plan's mapIndex equals its place in the list. That
// lets index pairs stand for rooms.
std::vector<RoomPlan> RoomsAt(const std::vector<Vec3>& centres) {
    std::vector<RoomPlan> rooms;
    for (const Vec3& c : centres) {
        RoomPlan r;
        r.mapIndex = static_cast<int>(rooms.size());
        r.centre = c;
        rooms.push_back(r);
    }
    return rooms;
}

// Pairs come out with the lower index first, sorted by first and then second index. The count goes
// on after the list holds firstFew pairs.
FloorOverlaps EveryPairCompared(const std::vector<RoomPlan>& rooms, size_t firstFew) {
    FloorOverlaps found;
    for (size_t i = 0; i < rooms.size(); ++i)
        for (size_t j = i + 1; j < rooms.size(); ++j) {
            if (!rooms[i].placed || !rooms[j].placed) continue;
            const Vec3 a{rooms[i].centre.x, 0, rooms[i].centre.z};
            const Vec3 b{rooms[j].centre.x, 0, rooms[j].centre.z};
            // Floors that exactly touch do not overlap. Written as a negation, the test also skips
            // a distance that is not a number.
            if (!(platform::Distance(a, b) < 2 * WorldGeometry::kFloorRadius)) continue;
            ++found.count;
            if (found.first.size() < firstFew)
                found.first.emplace_back(static_cast<int>(i), static_cast<int>(j));
        }
    return found;
}

TEST(FloorOverlaps, FindsTheSamePairsAsComparingEveryRoomWithEveryOther) {
    constexpr float kApart = 2 * WorldGeometry::kFloorRadius;
    struct Case {
        const char* what;
        std::vector<RoomPlan> rooms;
    };
    std::vector<Case> cases;
    {
        // Just under and just over the overlap distance, across cell borders and below zero, in every
        // direction a neighbouring cell can lie.
        std::vector<Vec3> at;
        // Unskewed, a diagonal step would be about 0.99 of the overlap distance. Adding x to z
        // lengthens one diagonal and shortens the other.
        for (int x = -4; x <= 4; ++x)
            for (int z = -4; z <= 4; ++z)
                at.push_back({static_cast<float>(x) * (kApart * 0.71f), 3.0f * static_cast<float>(x),
                              static_cast<float>(z) * (kApart * 0.69f) + static_cast<float>(x)});
        cases.push_back({"a skewed grid", RoomsAt(at)});
    }
    {
        std::vector<Vec3> at;
        // The remainder gives three spots: one exactly at the limit from the origin, which must
        // not count, and two just inside it.
        for (int i = 0; i < 40; ++i) at.push_back({kApart - 0.01f * static_cast<float>(i % 3), 0, 0});
        at.push_back({0, 0, 0});
        at.push_back({0, 0, kApart - 0.5f});
        // These rows share the origin with an earlier one, so a search grouping by spot must still
        // report pairs in index order.
        for (int i = 0; i < 7; ++i) at.push_back({0, 0, 0});
        cases.push_back({"copies on a few spots, later rows coming back to the first", RoomsAt(at)});
    }
    {
        // Coordinates of 1e30 do not fit an integer cell number. The expected pairs are 0 with 2,
        // and 3 with 4.
        std::vector<RoomPlan> rooms =
            RoomsAt({{0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {-1e30f, 0, 1e30f}, {-1e30f, 0, 1e30f}});
        rooms[1].placed = false;
        cases.push_back({"a room without a position and rooms at the far end of the numbers", rooms});
    }
    for (const Case& c : cases) {
        // With zero the list must stay empty while the count is still complete; with five the
        // order and the cut are checked.
        for (size_t firstFew : {size_t{0}, size_t{5}}) {
            const FloorOverlaps expected = EveryPairCompared(c.rooms, firstFew);
            const FloorOverlaps found = FindFloorOverlaps(c.rooms, firstFew);
            // A case without overlaps would make the comparisons below pass on nothing.
            EXPECT_GT(expected.count, 0u) << c.what;
            EXPECT_EQ(found.count, expected.count) << c.what;
            EXPECT_EQ(found.first, expected.first) << c.what;
        }
    }
}

}  // namespace
}  // namespace kaltor
