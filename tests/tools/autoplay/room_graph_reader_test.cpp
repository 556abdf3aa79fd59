/*
 * Checks that the RoomGraph a RoomGraphReader keeps between reads stays equal to one built afresh
 * by ReadRoomGraph. Each test starts on a map with three priced entries, changes the live world or
 * its payment records, reads again and compares the two graphs. The reader treats two kinds of
 * data apart: the payment records, which show up on the next read, and the shape of rooms and
 * doors, which may lag behind by up to kShapeCheckReads reads. shapeReads() tells how often the
 * shape was really read again.
 */
#include "tools/autoplay/room_graph_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "world/rooms_rig.h"

namespace kaltor::autoplay {
namespace {

using platform::Vec3;

// The graph the reader keeps must be the one a fresh read gives, field by field.
void ExpectSameGraph(const RoomGraph& kept, const RoomGraph& fresh, const std::string& when) {
    // A fatal assertion leaves only this helper, which is enough to keep the loop below from
    // indexing past the shorter list; the calling test carries on.
    ASSERT_EQ(kept.rooms.size(), fresh.rooms.size()) << when;
    for (size_t i = 0; i < kept.rooms.size(); ++i) {
        EXPECT_EQ(kept.rooms[i].centre, fresh.rooms[i].centre) << when << ", room " << i;
        EXPECT_EQ(kept.rooms[i].open, fresh.rooms[i].open) << when << ", room " << i;
        EXPECT_EQ(kept.rooms[i].need, fresh.rooms[i].need) << when << ", room " << i;
        EXPECT_EQ(kept.rooms[i].paid, fresh.rooms[i].paid) << when << ", room " << i;
    }
    ASSERT_EQ(kept.doors.size(), fresh.doors.size()) << when;
    for (size_t i = 0; i < kept.doors.size(); ++i) {
        EXPECT_EQ(kept.doors[i].mapA, fresh.doors[i].mapA) << when << ", door " << i;
        EXPECT_EQ(kept.doors[i].mapB, fresh.doors[i].mapB) << when << ", door " << i;
        EXPECT_EQ(kept.doors[i].position, fresh.doors[i].position) << when << ", door " << i;
    }
}

class RoomGraphReaderTest : public world_tests::RoomsTest {
protected:
    RoomGraphReaderTest() {
        HeroAt({0, 0, -200});
        // Three entries give a graph of four rooms. Room n has its payment record at unlockMsg[n -
        // 1], so room 2 goes with unlockMsg[1] and room 3 with unlockMsg[2].
        BuildMap({{1, 0, 0, 0}, {2, 0, 0, 120}, {3, 0, 0, 600}});
    }
    RoomGraphReader reader;
};

TEST_F(RoomGraphReaderTest, ReadsTheShapeOnceAndFollowsTheDoorsAsTheHeroPaysAndOpensThem) {
    ExpectSameGraph(reader.Read(), ReadRoomGraph(), "at first");
    ASSERT_EQ(reader.Read().rooms.size(), 4u);
    EXPECT_EQ(reader.Read().doors.size(), 3u);
    EXPECT_FALSE(reader.Read().rooms[2].open);

    // Part of the price: the record moves while the map stands still.
    SetInfo::Coin_Count.Set(60);
    StepIntoDoor(2);
    Seconds(1);
    // Without a payment that really arrived, the comparison below would hold trivially.
    ASSERT_GT(manager->unlockMsg[1].curry, 0);
    ExpectSameGraph(reader.Read(), ReadRoomGraph(), "part paid");
    EXPECT_EQ(reader.Read().rooms[2].paid, manager->unlockMsg[1].curry);
    EXPECT_FALSE(reader.Read().rooms[2].open);

    // The rest: the door opens, and the very next read lets the hero through.
    SetInfo::Coin_Count.Set(500);
    StepOut(2);
    StepIntoDoor(2);
    Seconds(2);
    ASSERT_TRUE(manager->unlockMsg[1].isunlocked());
    const RoomGraph& opened = reader.Read();
    ExpectSameGraph(opened, ReadRoomGraph(), "opened");
    EXPECT_TRUE(opened.rooms[2].open);
    EXPECT_TRUE(opened.Passable(opened.doors[1]));
    // The changed records made the reader check the shape, but a check that finds nothing moved
    // must not count as a read.
    EXPECT_EQ(reader.shapeReads(), 1) << "nothing of the map moved, so its shape was read once";
}

TEST_F(RoomGraphReaderTest, ReadsTheShapeAgainSoonAfterARoomOrADoorMovesOrGoes) {
    reader.Read();
    struct Step {
        const char* what;
        std::function<void()> change;
        size_t doors;
    };
    // The steps run one after another on the same world, so their changes add up. The destroyed
    // door comes last because the steps before it expect three doors.
    const std::vector<Step> steps = {
        {"a door moved",
         [&] {
             world.doors[1].object->transform().SetPosition({2, 0, 90});
         },
         3},
        {"a room moved",
         [&] {
             world.rooms[3]->transform().SetPosition({10, 0, 150});
         },
         3},
        {"the whole map moved",
         [&] {
             world.root->transform().SetPosition({0, 0, 5});
         },
         3},
        {"a door was destroyed",
         [&] {
             engine->scene().Destroy(*world.doors[2].object);
             engine->Frame();
         },
         2},
    };
    int reads = reader.shapeReads();
    for (const Step& step : steps) {
        step.change();
        // This many reads are enough for a check of the shape to fall due, so the read after the
        // loop has to show the change.
        for (int i = 0; i < kShapeCheckReads; ++i) reader.Read();
        ExpectSameGraph(reader.Read(), ReadRoomGraph(), step.what);
        EXPECT_EQ(reader.Read().doors.size(), step.doors) << step.what;
        EXPECT_EQ(reader.shapeReads(), ++reads) << step.what << ": read once, and only once, for the change";
    }
}

TEST_F(RoomGraphReaderTest, AChangedRecordHasTheShapeCheckedAtOnce) {
    reader.Read();
    world.doors[1].object->transform().SetPosition({2, 0, 90});
    manager->unlockMsg[2].curry += 10;  // a payment in the same frame as the move
    // One read has to do here, without the kShapeCheckReads reads the test above allows: the new
    // payment makes the reader check the shape at once.
    ExpectSameGraph(reader.Read(), ReadRoomGraph(), "moved and paid");
    EXPECT_EQ(reader.Read().rooms[3].paid, 10);
}

}  // namespace
}  // namespace kaltor::autoplay
