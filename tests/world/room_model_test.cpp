#include "world/room_model.h"

#include <gtest/gtest.h>

#include "world/rooms_rig.h"

namespace kaltor::world_tests {
namespace {

using platform::Vec3;

// Room 1 with three monsters; the hero stands beside it, off the line of the doors.
class RoomModelTest : public RoomsTest {
protected:
    void BuildAt(float distanceFromRoom) {
        HeroAt(RoomCentre() + Vec3(distanceFromRoom, 0, 0));
        BuildMap({{1, 3, 0, 0}, {2, 0, 0, 1200}});
    }
    Vec3 RoomCentre() const { return {0, 0, kRoomSpacing}; }
    void HeroBeside(float distance) {
        HeroAt(RoomCentre() + Vec3(distance, 0, 0));
        Seconds(0.05);
    }
    int Present() {
        int n = 0;
        for (const auto& p : Room(1)->enemyPos)
            if (p->enemy.get() && p->gameObject().activeSelf()) ++n;
        return n;
    }
    int ActivePoints() {
        int n = 0;
        for (const auto& p : Room(1)->enemyPos)
            if (p->gameObject().activeSelf()) ++n;
        return n;
    }
};

TEST_F(RoomModelTest, TheFirstStateIsDecidedAtSeventy) {
    BuildAt(10);
    RoomModel& room = *Room(1);
    struct Case {
        float distance;
        bool near;
    };
    for (Case c : {Case{71, false}, Case{69, true}, Case{71, false}, Case{70, true}}) {
        SCOPED_TRACE(c.distance);
        HeroAt(RoomCentre() + Vec3(c.distance, 0, 0));
        room.Init();  // before any fixed step can apply the usual distances
        EXPECT_EQ(room.isNear, c.near);
        EXPECT_EQ(ActivePoints(), c.near ? 1 : 0);  // the first point at once, the others follow
    }
}

TEST_F(RoomModelTest, ANearRoomKeepsItsMonstersAtFortyAndLosesThemBeyondFortyFive) {
    BuildAt(10);
    Seconds(0.5);
    ASSERT_EQ(Present(), 3);
    HeroBeside(40);
    EXPECT_TRUE(Room(1)->isNear);
    EXPECT_EQ(Present(), 3);
    HeroBeside(45);
    EXPECT_EQ(Present(), 3);
    HeroBeside(45.5f);
    EXPECT_FALSE(Room(1)->isNear);
    EXPECT_EQ(ActivePoints(), 0);
    EXPECT_EQ(Present(), 0);
}

TEST_F(RoomModelTest, AFarRoomFillsOnlyWithinThirtyFive) {
    BuildAt(80);
    Seconds(0.5);
    ASSERT_EQ(ActivePoints(), 0);
    HeroBeside(40);
    Seconds(0.5);
    EXPECT_FALSE(Room(1)->isNear);
    EXPECT_EQ(ActivePoints(), 0);
    HeroBeside(34.5f);
    Seconds(0.5);
    EXPECT_TRUE(Room(1)->isNear);
    EXPECT_EQ(Present(), 3);
}

TEST_F(RoomModelTest, SpawnPointsAreFilledATenthOfASecondApart) {
    BuildAt(10);
    EXPECT_EQ(Present(), 1);  // the first at once, inside Init
    Seconds(0.11);
    EXPECT_EQ(Present(), 2);
    Seconds(0.1);
    EXPECT_EQ(Present(), 3);
    EXPECT_FALSE(Room(1)->spawning());
}

TEST_F(RoomModelTest, TurningFarStopsTheSpawnRoutine) {
    BuildAt(10);
    ASSERT_EQ(Present(), 1);
    ASSERT_TRUE(Room(1)->spawning());
    HeroBeside(60);  // before the second point's turn
    EXPECT_FALSE(Room(1)->isNear);
    Seconds(1);
    EXPECT_EQ(ActivePoints(), 0);  // no point woke after the room turned far
    EXPECT_EQ(Present(), 0);
    EXPECT_FALSE(Room(1)->spawning());
}

TEST_F(RoomModelTest, TheHubHasNoRecordAndIsOpen) {
    BuildAt(10);
    RoomModel* hub = Room(0);
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->initialised());
    EXPECT_EQ(hub->id, 0);
    EXPECT_EQ(hub->newID, -1);
    EXPECT_TRUE(hub->roomData.isunlocked());
}

// Room 1 refills in waves while the second room is not open.
class FirstRoomWavesTest : public RoomModelTest {
protected:
    void KillAll() {
        for (const auto& p : Room(1)->enemyPos)
            if (p->enemy.get()) Kill(*p);
    }
};

TEST_F(FirstRoomWavesTest, ARoomWithMonstersLeftHoldsItsPointsAndTheLastKillBringsAWave) {
    SetInfo::NewRoomID.Set(1);
    BuildAt(10);
    Seconds(0.5);
    RoomModel& room = *Room(1);
    ASSERT_TRUE(room.runningWaves());
    ASSERT_EQ(Present(), 3);

    Kill(*room.enemyPos[0]);
    for (const auto& p : room.enemyPos) EXPECT_TRUE(p->pause);
    HeroBeside(60);  // held points keep their monsters when the hero walks off
    EXPECT_EQ(Present(), 2);
    HeroBeside(10);

    KillAll();
    EXPECT_EQ(Present(), 0);
    Seconds(19);
    EXPECT_EQ(Present(), 0);  // no timed respawn while held
    Seconds(2);
    EXPECT_EQ(Present(), 3);  // all at once
    EXPECT_TRUE(room.runningWaves());
}

TEST_F(FirstRoomWavesTest, KillsElsewhereDuringTheWaitDoNotBringTwoWaves) {
    SetInfo::NewRoomID.Set(1);
    BuildAt(10);
    Seconds(0.5);
    KillAll();
    RoomModel& room = *Room(1);
    Seconds(5);
    room.OnenemyDie(7);  // a monster of another room
    room.OnenemyDie(8);
    Seconds(16);
    ASSERT_EQ(Present(), 3);
    std::vector<Enemy*> wave;
    for (const auto& p : room.enemyPos) wave.push_back(p->enemy.get());
    Seconds(10);
    for (size_t i = 0; i < wave.size(); ++i) EXPECT_EQ(room.enemyPos[i]->enemy.get(), wave[i]);
}

TEST_F(FirstRoomWavesTest, OnceTheSecondRoomIsOpenTheRoomGoesBackToItsTimers) {
    SetInfo::NewRoomID.Set(1);
    BuildAt(10);
    Seconds(0.5);
    RoomModel& room = *Room(1);
    KillAll();
    SetInfo::NewRoomID.Set(2);
    Seconds(21);
    EXPECT_EQ(Present(), 3);
    EXPECT_FALSE(room.runningWaves());
    for (const auto& p : room.enemyPos) EXPECT_FALSE(p->pause);
    KillAll();
    Seconds(25);
    EXPECT_EQ(Present(), 0);  // the spawners' own respawn time now (30 s, doubled for a low hero)
}

TEST_F(FirstRoomWavesTest, NoWavesWhenTheSecondRoomWasOpenAtStart) {
    SetInfo::NewRoomID.Set(2);
    BuildAt(10);
    EXPECT_FALSE(Room(1)->runningWaves());
}

}  // namespace
}  // namespace kaltor::world_tests
