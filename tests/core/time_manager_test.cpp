/*
 * Runs the free-reward clocks of TimeManager against a clock that moves only when a test moves it.
 * Each reward pairs a query, which says whether it is due, with a call that takes it and saves the
 * current moment under a key. The tests take a reward, step the clock to either side of a limit
 * and query again, checking the outcome through TimeManager's static fields and the raw save. Both
 * are shared state, so the order of writes, clock steps and queries matters within a test.
 */
#include "core/time_manager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/numbers/saturating.h"
#include "progress/save_keys.h"
#include "progress/set_info_fixture.h"
#include "support/scene_rig.h"

namespace kaltor {
namespace {

using platform::DateTime;

// A fresh save and an engine whose wall clock the test moves by hand, on a clock an hour east.
class RewardClockTest : public SetInfoTest, public testing::SceneRig {
protected:
    // The 3600 is the offset in seconds, so noon here is 11:00 UTC. Dereferencing the result
    // relies on the text being a valid ISO moment.
    RewardClockTest()
        : SceneRig({.content = false, .manualClockAt = *DateTime::ParseIso("2026-12-23T12:00:00", 3600)}) {}

    void Advance(double seconds) { clock->Advance(seconds); }
    DateTime now() const { return clock->Now(); }
    // The fallback text lets a failed comparison show an absent key apart from one saved with
    // empty text.
    std::string Saved(std::string_view key) const { return store->GetString(key, "<missing>"); }
};

struct Reward {
    const char* name;
    bool (*due)();
    void (*take)();
    // In whole seconds. The cooldown test subtracts 1.9 from it, so a value below 2 would step the
    // clock backwards.
    int cooldown;
    std::string_view key;
};

const Reward kRewards[] = {
    {"free coins", TimeManager::FreeCoin, TimeManager::ResetFreeCoin, 60, save_keys::kLastFreeCoin},
    {"free experience", TimeManager::FreeExp, TimeManager::ResetFreeExp, 60, save_keys::kLastFreeExp},
    {"small chest", TimeManager::FreeBox_0, TimeManager::ResetFreeBox_0, 60, save_keys::kLastFreeBox_0},
    {"middle chest", TimeManager::FreeBox_1, TimeManager::ResetFreeBox_1, 360, save_keys::kLastFreeBox_1},
    {"monster chest", TimeManager::EnemyDropBox, TimeManager::ResetEnemyDropBox, 160,
     save_keys::kLastFreeDropBox},
    {"free spin", TimeManager::FreeRoll, TimeManager::ResetFreeRoll, 60, save_keys::kLastFreeRoll},
};

TEST_F(RewardClockTest, FreshInstallOffersEveryRewardButTheMonsterChest) {
    EXPECT_TRUE(TimeManager::FreeCoin());
    EXPECT_TRUE(TimeManager::FreeExp());
    EXPECT_TRUE(TimeManager::FreeBox_0());
    EXPECT_TRUE(TimeManager::FreeBox_1());
    EXPECT_TRUE(TimeManager::FreeRoll());
    EXPECT_EQ(TimeManager::lastFreeCoin.utcTicks, now().utcTicks) << "a clock never taken reads as now";
    EXPECT_FALSE(store->HasKey(save_keys::kLastFreeCoin)) << "reading writes nothing";

    // The monster chest's clock starts at its first read, and stays put on later reads.
    EXPECT_FALSE(TimeManager::EnemyDropBox());
    EXPECT_EQ(Saved(save_keys::kLastFreeDropBox), TimeManager::MomentText(now()));
    // The steps add up to 160, the whole cooldown. Had the read at 159.9 restarted the clock, the
    // chest would not be due 0.1 seconds later.
    Advance(159.9);
    EXPECT_FALSE(TimeManager::EnemyDropBox());
    Advance(0.1);
    EXPECT_TRUE(TimeManager::EnemyDropBox());
}

TEST_F(RewardClockTest, EachRewardIsDueAgainAfterItsWholeCooldown) {
    // The clock runs on from one reward to the next, which is harmless because each pass starts by
    // taking its own reward. With a cooldown of 60 the queries fall at 0, 0.9, 59, 59.999 and 60
    // seconds.
    for (const Reward& r : kRewards) {
        SCOPED_TRACE(r.name);
        r.take();
        EXPECT_FALSE(r.due()) << "read in the very second it was taken";
        Advance(0.9);
        EXPECT_FALSE(r.due());
        Advance(r.cooldown - 1 - 0.9);
        EXPECT_FALSE(r.due()) << "one second short";
        Advance(0.999);
        EXPECT_FALSE(r.due()) << "elapsed time counts in whole seconds";
        Advance(0.001);
        EXPECT_TRUE(r.due());
        Advance(3600);
        EXPECT_TRUE(r.due());
    }
}

TEST_F(RewardClockTest, TakingStoresNowAsTheBinaryMomentText) {
    // The quarter second makes the comparisons below fail if the save keeps only whole seconds.
    Advance(12.25);
    TimeManager::ResetFreeBox_1();
    const std::string saved = Saved(save_keys::kLastFreeBox_1);
    EXPECT_EQ(saved, std::to_string(now().ToBinary()));
    // A leading minus means the top bit of the signed 64-bit number is set.
    EXPECT_EQ(saved.front(), '-');
    EXPECT_EQ(TimeManager::lastFreeBox_1.utcTicks, now().utcTicks);
    // A moment written by an earlier version of the game reads the same way.
    store->SetString(save_keys::kLastFreeBox_1, std::to_string(now().AddSeconds(-361).ToBinary()));
    EXPECT_TRUE(TimeManager::FreeBox_1());
    // The text went straight into the store, so this field changes only because the query above
    // read the save again.
    EXPECT_EQ(TimeManager::lastFreeBox_1.utcTicks, now().AddSeconds(-361).utcTicks);
}

TEST_F(RewardClockTest, DailyLimitHoldsWhateverTheClockSays) {
    struct Limited {
        const char* name;
        bool (*due)();
        void (*take)();
        // A reference, so the loop reads the live counter after each take and can set it back to
        // zero.
        const SavedInt& count;
        int perDay;
    };
    for (const Limited& r :
         {Limited{"coins", TimeManager::FreeCoin, TimeManager::ResetFreeCoin, SetInfo::FreeCoinCount, 5},
          Limited{"experience", TimeManager::FreeExp, TimeManager::ResetFreeExp, SetInfo::FreeExpCount, 5},
          Limited{"spins", TimeManager::FreeRoll, TimeManager::ResetFreeRoll, SetInfo::FreeRollCount, 10}}) {
        SCOPED_TRACE(r.name);
        for (int i = 0; i < r.perDay; ++i) {
            ASSERT_TRUE(r.due()) << "reward " << i + 1;
            r.take();
            // Sixty seconds is the full cooldown of all three rewards, so once the loop ends only
            // the count can hold the next one back.
            Advance(60);
        }
        EXPECT_EQ(r.count(), r.perDay);
        Advance(86400);
        EXPECT_FALSE(r.due()) << "the last reward of the day was taken";
        r.count.Set(0);  // the daily bookkeeping of a new day
        EXPECT_TRUE(r.due());
    }
}

TEST_F(RewardClockTest, ClockSetBackWaitsUntilTheStoredMomentPlusTheCooldown) {
    TimeManager::ResetFreeCoin();
    const DateTime taken = now();
    // The saved moment now lies an hour ahead and the elapsed time is -3600 seconds. The steps
    // below bring it to 59, still too early, and then to 60.
    clock->Set(taken.AddSeconds(-3600));
    EXPECT_FALSE(TimeManager::FreeCoin());
    Advance(3600 + 59);
    EXPECT_FALSE(TimeManager::FreeCoin());
    Advance(1);
    EXPECT_TRUE(TimeManager::FreeCoin());
}

TEST_F(RewardClockTest, UnreadableMomentCountsAsNeverTakenAndIsReportedOnce) {
    store->SetString(save_keys::kLastFreeExp, "yesterday");
    EXPECT_TRUE(TimeManager::FreeExp());
    EXPECT_TRUE(TimeManager::FreeExp());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("Kaltor_lastFreeExp"), std::string::npos) << logged[0];
    EXPECT_EQ(Saved(save_keys::kLastFreeExp), "yesterday") << "kept until the reward is next taken";

    // The monster chest's clock starts again from a readable moment.
    store->SetInt(save_keys::kLastFreeDropBox, 12);
    // Unlike free experience, whose bad text stays in the save, this query overwrites the bad
    // entry with the present moment, so the chest is not due yet. It also adds the second log
    // line.
    EXPECT_FALSE(TimeManager::EnemyDropBox());
    EXPECT_EQ(Saved(save_keys::kLastFreeDropBox), TimeManager::MomentText(now()));
    EXPECT_EQ(logged.size(), 2u);
}

TEST_F(RewardClockTest, OfflineSecondsAreWholeAndSigned) {
    TimeManager::ResetFreeRoll();
    const int64_t taken = TimeManager::lastFreeRoll.ToBinary();
    Advance(42.7);
    EXPECT_EQ(TimeManager::GetOfflineTimeToInt(taken), 42);
    // Minus 5.5 becomes -5, so the fraction is cut towards zero; rounding down would give -6.
    clock->Set(TimeManager::lastFreeRoll.AddSeconds(-5.5));
    EXPECT_EQ(TimeManager::GetOfflineTimeToInt(taken), -5);
    // Sixty years of 365 days are 1,892,160,000 seconds, which still fits a 32-bit int. A hundred
    // are 3,153,600,000, which does not, hence the floating-point factor in both products.
    clock->Set(TimeManager::lastFreeRoll.AddSeconds(60.0 * 365 * 86400));
    EXPECT_EQ(TimeManager::GetOfflineTimeToInt(taken), 60 * 365 * 86400);
    // A century does not fit an int of seconds; it stops at the largest.
    clock->Set(TimeManager::lastFreeRoll.AddSeconds(100.0 * 365 * 86400));
    EXPECT_EQ(TimeManager::GetOfflineTimeToInt(taken), platform::kIntMax);
}

TEST_F(RewardClockTest, OfflineSecondsOfANumberThatIsNoMomentAreZero) {
    EXPECT_EQ(TimeManager::GetOfflineTimeToInt(std::numeric_limits<int64_t>::max()), 0);
    EXPECT_EQ(logged.size(), 1u);
}

TEST_F(RewardClockTest, MomentTextParsesOnlyWholeDecimalNumbers) {
    const DateTime moment = now();
    EXPECT_EQ(TimeManager::ParseMoment(TimeManager::MomentText(moment), 3600)->utcTicks, moment.utcTicks);
    // In turn: no digits, a leading space, a trailing letter, a hex prefix, plain letters, and
    // twenty digits, which overflow a signed 64-bit number.
    for (const char* bad :
         {"", " -8592549220854775808", "-8592549220854775808x", "0x10", "abc", "99999999999999999999"})
        EXPECT_FALSE(TimeManager::ParseMoment(bad, 3600)) << bad;
}

}  // namespace
}  // namespace kaltor
