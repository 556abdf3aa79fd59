// A door payment killed at any of its writes: what a restart finds holds as many coins, in hand and
// paid into the rooms together, as before the payment, and the newest room moves on only with the
// last slice. Each case is run once for every write of the payment.

#include <gtest/gtest.h>

#include <limits>

#include "world/door.h"
#include "world/rooms_rig.h"

#include "platform/json/json_records.h"
#include "progress/room_data.h"
#include "progress/save_keys.h"
#include "support/crash_at_write_store.h"

namespace kaltor::world_tests {
namespace {

using testing::CrashAtWriteStore;

struct SavedAfterKill {
    int coins = 0;
    int paidIn = 0;  // into every room of the saved list
    int newestRoom = 1;
    bool roomTwoPaid = false;
};

SavedAfterKill ReadAfter(const CrashAtWriteStore::Contents& saved, int need) {
    SavedAfterKill r;
    if (auto c = saved.find(SetInfo::Coin_Count.key()); c != saved.end()) r.coins = std::get<int>(c->second);
    if (auto n = saved.find(SetInfo::NewRoomID.key()); n != saved.end())
        r.newestRoom = std::get<int>(n->second);
    if (auto list = saved.find(save_keys::kRoomList); list != saved.end()) {
        auto parsed = platform::ParseRecord<RoomList>(std::get<std::string>(list->second), "saved");
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        for (const RoomData& room : parsed.value.roomDatas) {
            r.paidIn += room.curry;
            if (room.id == 2) r.roomTwoPaid = room.curry >= need;
        }
    }
    return r;
}

class DoorCrashTest : public RoomsTest, public ::testing::WithParamInterface<int> {};

TEST_P(DoorCrashTest, AKillAtAnyWriteOfAPaymentNeitherMakesNorLosesCoins) {
    struct Case {
        const char* what;
        int need, coins;
    } cases[] = {
        {"slices and then a shortage", 1200, 250},
        {"every slice and the opening", 120, 250},
    };
    const Case& c = cases[GetParam() % 2];
    const int crashAt = GetParam() / 2 + 1;
    SCOPED_TRACE(::testing::Message() << c.what << ", killed at write " << crashAt);

    CrashAtWriteStore store;
    SetInfo::Bind(&store);
    BuildMap({{1, 0, 0, 0}, {2, 0, 0, c.need}}, {{3, 0, 0, 500}});
    SetInfo::Coin_Count.Set(c.coins);
    store.Arm(crashAt);
    StepIntoDoor(2);
    Seconds(4);

    const SavedAfterKill r = ReadAfter(store.AfterCrash(), c.need);
    EXPECT_EQ(r.coins + r.paidIn, c.coins) << "coins in hand " << r.coins << ", paid in " << r.paidIn;
    EXPECT_EQ(r.newestRoom == 2, r.roomTwoPaid) << "the newest room moves on with the last slice only";
    SetInfo::Bind(nullptr);
}

TEST_F(RoomsTest, ANewestRoomSavedAtTheIntEndStaysThereWhenADoorOpens) {
    BuildMap({{1, 0, 0, 0}, {2, 0, 0, 120}}, {{3, 0, 0, 500}});
    SetInfo::NewRoomID.Set(std::numeric_limits<int>::max());
    SetInfo::Coin_Count.Set(500);
    StepIntoDoor(2);
    Seconds(4);
    EXPECT_TRUE(Saved(1).isunlocked());
    EXPECT_EQ(SetInfo::NewRoomID(), std::numeric_limits<int>::max());
}

// Up to 16 writes a case: more than either payment makes, so the last runs see it whole.
INSTANTIATE_TEST_SUITE_P(EveryWrite, DoorCrashTest, ::testing::Range(0, 32));

}  // namespace
}  // namespace kaltor::world_tests
