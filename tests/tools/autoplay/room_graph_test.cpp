/*
 * Tests the pure geometry and path search of the room graph, then the walking routes built on top
 * of it. The maps come from SmallMap, whose three flags say whether rooms 1, 2 and 3 are open.
 * FindPath picks the rooms and doors to pass, and PlanRoute turns a way through them into
 * waypoints: room centres and the two openings of each bridge. NextWaypoint gives just the point
 * to head for now, or nothing where no route exists.
 */
#include "tools/autoplay/room_graph.h"
#include "tools/autoplay/route.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "autoplay_map_fixture.h"

namespace kaltor::autoplay {
namespace {

using namespace fixture;
using platform::Vec3;

// Height is left out of the comparison, and the tolerance absorbs float rounding in values such as
// 19.6.
MATCHER_P(Near, expected, "") {
    return std::abs(arg.x - expected.x) < 1e-3f && std::abs(arg.z - expected.z) < 1e-3f;
}

void ExpectRoute(const std::vector<Vec3>& route, const std::vector<Vec3>& expected) {
    // The sizes must agree before the loop uses one index for both lists.
    ASSERT_EQ(route.size(), expected.size());
    for (size_t i = 0; i < route.size(); ++i)
        EXPECT_TRUE(std::abs(route[i].x - expected[i].x) < 1e-3f &&
                    std::abs(route[i].z - expected[i].z) < 1e-3f)
            << "waypoint " << i << " is (" << route[i].x << ", " << route[i].z << "), expected ("
            << expected[i].x << ", " << expected[i].z << ")";
}

TEST(AutoplayRoomGraph, TellsRoomsFromBridges) {
    RoomGraph g = SmallMap();
    EXPECT_EQ(RoomAt(g, Vec3(3, 0, -4)), kHome);
    EXPECT_EQ(RoomAt(g, Vec3(0, 0, 62)), kRoom1);
    EXPECT_EQ(RoomAt(g, Vec3(0, 0, 25)), -1);  // on the bridge between home and room 1
    // Both points lie half a unit beside the middle line of their bridge, so the nearest bridge is
    // found without standing exactly on it.
    EXPECT_EQ(NearestBridge(g, Vec3(0.5f, 0, 25)), kDoorHome1);
    EXPECT_EQ(NearestBridge(g, Vec3(25, 0, 50.5f)), kDoor12);
}

TEST(AutoplayRoomGraph, OpeningsLieWhereTheBridgeMeetsEachWall) {
    RoomGraph g = SmallMap();
    const GraphDoor& d = g.doors[kDoorHome1];
    // The door stands 50 - 30.4 = 19.6 from the centre of room 1. Home's opening lies equally far
    // from home's own centre at 0, so the bridge spans z 19.6 to 30.4.
    EXPECT_TRUE(std::abs(OpeningOf(g, d, kRoom1).z - 30.4f) < 1e-3f);  // the door itself
    EXPECT_TRUE(std::abs(OpeningOf(g, d, kHome).z - 19.6f) < 1e-3f);   // home's wall towards room 1
}

TEST(AutoplayRoomGraph, PathsGoThroughOpenRoomsOnly) {
    RoomGraph g = SmallMap(true, true, false);
    RoomPath p = FindPath(g, kHome, kRoom2);
    EXPECT_EQ(p.rooms, (std::vector<int>{kHome, kRoom1, kRoom2}));
    EXPECT_EQ(p.doors, (std::vector<int>{kDoorHome1, kDoor12}));
    EXPECT_TRUE(FindPath(g, kHome, kRoom3).rooms.empty()) << "room 3 is locked";
    // With room 1 locked nothing beyond home can be reached, even an open room 2.
    RoomGraph cut = SmallMap(false, true, false);
    EXPECT_TRUE(FindPath(cut, kHome, kRoom2).rooms.empty());
    // A path from a room to itself is that one room, which sets it apart from the empty list that
    // means no path.
    EXPECT_EQ(FindPath(cut, kHome, kHome).rooms, (std::vector<int>{kHome}));
}

TEST(AutoplayRoute, WalksCentreOpeningBridgeDoorCentre) {
    RoomGraph g = SmallMap(true, true, false);
    // At x 5 the hero is off the line to the exit, so the route leads through the centre of home
    // first. At x 0.5 in the next test that detour is dropped.
    ExpectRoute(PlanRoute(g, Vec3(5, 0, 0), Destination{kRoom2, Vec3(50, 0, 50)}),
                {Vec3(0, 0, 0), Vec3(0, 0, 19.6f), Vec3(0, 0, 30.4f), Vec3(0, 0, 50), Vec3(19.6f, 0, 50),
                 Vec3(30.4f, 0, 50), Vec3(50, 0, 50)});
}

TEST(AutoplayRoute, CarriesOnFromWhereTheHeroStands) {
    RoomGraph g = SmallMap(true, true, false);
    // Already on the way out of home: no detour through its middle.
    ExpectRoute(PlanRoute(g, Vec3(0.5f, 0, 10), Destination{kRoom1, Vec3(0, 0, 50)}),
                {Vec3(0, 0, 19.6f), Vec3(0, 0, 30.4f), Vec3(0, 0, 50)});
    // On the bridge, heading on or turning back.
    EXPECT_THAT(*NextWaypoint(g, Vec3(0, 0, 25), Destination{kRoom2, Vec3(50, 0, 50)}),
                Near(Vec3(0, 0, 30.4f)));
    // From the same spot on the bridge the first waypoint is the opening on the side of the
    // destination: 30.4 going on, 19.6 going back.
    ExpectRoute(PlanRoute(g, Vec3(0, 0, 25), Destination{kHome, Vec3(0, 0, 0)}),
                {Vec3(0, 0, 19.6f), Vec3(0, 0, 0)});
    // Standing on the last waypoint: nothing left to walk.
    EXPECT_TRUE(PlanRoute(g, Vec3(50, 0, 50.2f), Destination{kRoom2, Vec3(50, 0, 50)}).empty());
}

TEST(AutoplayRoute, NoRouteIntoALockedRoom) {
    RoomGraph g = SmallMap(true, false, false);
    EXPECT_FALSE(NextWaypoint(g, Vec3(0, 0, 0), Destination{kRoom2, Vec3(50, 0, 50)}));
}

}  // namespace
}  // namespace kaltor::autoplay
