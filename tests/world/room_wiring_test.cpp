#include "world/room_wiring.h"

#include <gtest/gtest.h>

#include "world/rooms_rig.h"

namespace kaltor::world_tests {
namespace {

using platform::Vec3;

class RoomWiringTest : public RoomsTest {};

TEST_F(RoomWiringTest, EachRoomTakesItsTableRowItsRecordPositionAndItsDoors) {
    // Room ids that are not list positions: the list starts with a room the map does not have.
    HeroAt({0, 0, -200});
    BuildMap({{4, 2, 0, 0}, {7, 1, 30, 600}});
    // The list is the rooms' own records, so the map's rooms hold positions 0 and 1.
    RoomModel* hub = Room(0);
    RoomModel* first = Room(1);
    RoomModel* second = Room(2);
    ASSERT_TRUE(hub && first && second);
    EXPECT_EQ(first->id, 4);
    EXPECT_EQ(first->newID, 0);
    EXPECT_EQ(first->unlockLevel, 11);
    EXPECT_EQ(first->enemyPos.size(), 2u);
    EXPECT_EQ(second->id, 7);
    EXPECT_EQ(second->newID, 1);
    EXPECT_EQ(second->roomData, (RoomData{7, 30, 600}));
    EXPECT_EQ(second->enemyPos.size(), 1u);
    EXPECT_EQ(hub->doors.size(), 1u);
    EXPECT_EQ(first->doors.size(), 2u);
    EXPECT_EQ(second->doors.size(), 1u);
    for (RoomModel* room : {hub, first, second}) EXPECT_TRUE(room->initialised());

    // Both rooms of each door claimed their side.
    Door* door = DoorTo(2);
    EXPECT_EQ(door->sides[0].room.id, 7);
    EXPECT_EQ(door->sides[1].room.id, 4);
    EXPECT_EQ(door->sides[0].recordIndex, 1);
    EXPECT_EQ(door->sides[0].roomModel.get(), second);
    EXPECT_EQ(DoorTo(1)->sides[1].room.id, 0);
}

TEST_F(RoomWiringTest, ThePaymentLandsInTheRecordAtTheRoomsListPosition) {
    HeroAt({0, 0, -200});
    BuildMap({{1, 0, 0, 0}, {3, 0, 0, 120}}, {{2, 0, 0, 120}});
    ASSERT_EQ(Room(2)->newID, 1);
    SetInfo::Coin_Count.Set(20);
    StepIntoDoor(2);
    Seconds(0.5);
    EXPECT_EQ(Saved(1), (RoomData{3, 20, 120}));
    EXPECT_EQ(Saved(2), (RoomData{2, 0, 120}));  // record position 2 would be room 3's id
    EXPECT_EQ(Room(2)->roomData.curry, 20);      // UpdateCoin read the payment back
    EXPECT_EQ(PriceText(*DoorTo(2), 0), "100");
}

TEST_F(RoomWiringTest, TheMapManagerGetsTheRoomsTheBridgesAndTheHero) {
    HeroAt({0, 0, -200});
    BuildMap({{1, 0, 0, 0}, {2, 0, 0, 120}});
    MapManager* map = MapManager::Instance();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->rooms.size(), 3u);
    EXPECT_EQ(map->rooms[2].get(), Room(2));
    EXPECT_EQ(map->Bridges.size(), 2u);
    EXPECT_EQ(map->player.get(), &hero->gameObject());
}

TEST_F(RoomWiringTest, AMissingHealZoneIsReported) {
    BuildMap({{1, 0, 0, 0}});
    bool reported = false;
    for (const std::string& line : logged) reported = reported || line.find("heal zone") != std::string::npos;
    EXPECT_TRUE(reported);
}

// The map switches far rooms and bridges off only once the roster says "Skill_All" is unlocked.
class MapManagerTest : public RoomsTest {
protected:
    void Build() {
        HeroAt({0, 0, 0});
        BuildMap({{1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}});
    }
    bool Active(size_t map) { return world.rooms[map]->activeSelf(); }
};

TEST_F(MapManagerTest, WithoutTheRosterTheWholeMapStaysOn) {
    Build();
    Seconds(0.1);
    EXPECT_FALSE(MapManager::Instance()->enabled());
    for (size_t i = 0; i < world.rooms.size(); ++i) EXPECT_TRUE(Active(i)) << i;
}

TEST_F(MapManagerTest, OnceUnlockedOnlyWhatIsWithinOneHundredTwentyStaysOn) {
    std::vector<std::string> asked;
    roomHooks().isCharacterUnlocked = [&asked](std::string_view who) {
        asked.emplace_back(who);
        return true;
    };
    Build();  // rooms at 50, 100, 150; bridges at 25, 75, 125
    Seconds(0.1);
    EXPECT_EQ(asked, std::vector<std::string>{"Skill_All"});
    EXPECT_TRUE(Active(0));
    EXPECT_TRUE(Active(2));
    EXPECT_FALSE(Active(3));
    EXPECT_TRUE(world.bridges[2]->activeSelf() == false);
    HeroAt({0, 0, 120});
    Seconds(0.05);
    EXPECT_TRUE(Active(3));
    EXPECT_TRUE(world.bridges[2]->activeSelf());
    EXPECT_TRUE(Active(0));  // exactly 120 away
}

}  // namespace
}  // namespace kaltor::world_tests
