#include "story/offline_earning_rules.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/game_manager.h"
#include "core/time_manager.h"
#include "platform/numbers/saturating.h"

namespace kaltor {
namespace {

using platform::DateTime;

const DateTime kStart{DateTime::TicksFromCivil(2026, 12, 24, 9, 0, 0), 3600};

TEST(OfflineEarningRules, CountedTimeStaysBetweenNothingAndTheCap) {
    struct Case {
        double after;  // seconds from the start to now
        int cap;
        int counted;
    };
    const Case cases[] = {
        {0, 14400, 0},    {0.999, 14400, 0},  // whole seconds only
        {1, 14400, 1},    {3600, 14400, 3600}, {5 * 3600, 14400, 14400},
        {-65, 14400, 0},  // the clock set back: no "-01:-05", nothing negative to pay
        {-1e9, 14400, 0}, {3600, 0, 0},        {3600, -5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        EXPECT_EQ(CountedOfflineSeconds(kStart, kStart.AddSeconds(c.after), c.cap), c.counted);
    }
    // From the calendar's first moment to its last: far beyond the int range, still the cap.
    const DateTime first{0, 0};
    const DateTime last{DateTime::kMaxTicks, 0};
    EXPECT_EQ(CountedOfflineSeconds(first, last, 14400), 14400);
    EXPECT_EQ(CountedOfflineSeconds(last, first, 14400), 0);
}

TEST(OfflineEarningRules, EarningsFollowTheHourlyRateCutToWholeUnits) {
    struct Case {
        float perHour;
        int seconds;
        int earned;
    };
    const Case cases[] = {
        {3600, 1, 1},      {3600, 3600, 3600}, {3600, 14400, 14400},
        {65.5f, 3600, 65}, {65.5f, 1800, 32},  {100, 35, 0},  // 0.97: cut, not rounded
        {3600, 0, 0},      {-3600, 3600, 0},   {std::numeric_limits<float>::max(), 14400, platform::kIntMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.perHour << " an hour for " << c.seconds << " s");
        EXPECT_EQ(OfflineEarnings(c.perHour, c.seconds), c.earned);
    }
}

TEST(OfflineEarningRules, ExperienceAtUnlockLevelThreeComesToSixtyFiveAnHour) {
    // The requirement to leave level 3 is 3⁴ × 2 + 100 = 262; a quarter of it is 65.5.
    EXPECT_EQ(GameManager::MaxExpOfLevel(3), 262);
    EXPECT_FLOAT_EQ(OfflineExpPerHour(GameManager::MaxExpOfLevel(3)), 65.5f);
    EXPECT_EQ(OfflineEarnings(OfflineExpPerHour(GameManager::MaxExpOfLevel(3)), 3600), 65);
}

TEST(OfflineEarningRules, PanelTextAndKindNames) {
    EXPECT_EQ(OfflineEarningsText(OfflieType::coin, 14400), "c14400");
    EXPECT_EQ(OfflineEarningsText(OfflieType::exp, 65), "e65");
    EXPECT_EQ(OfflineKindName(OfflieType::coin), "coin");
    EXPECT_EQ(OfflineKindName(OfflieType::exp), "exp");
}

TEST(OfflineEarningRules, ASavedStartIsAMomentOnlyWhenItReadsAsOneWhole) {
    const std::string written = TimeManager::MomentText(kStart);
    // Saved moments carry the local mark in the top bit: far outside 32 bits.
    ASSERT_LT(std::stoll(written), std::numeric_limits<int32_t>::min());
    const auto back = ParseOfflinePeriodStart(written, kStart.offsetSeconds);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->utcTicks, kStart.utcTicks);

    for (const char* notAMoment : {"", "0", "-0", "00", "abc", "12abc", " -8", "-8 ", "1e9",
                                   "99999999999999999999999", "-99999999999999999999999"}) {
        SCOPED_TRACE(notAMoment);
        EXPECT_FALSE(ParseOfflinePeriodStart(notAMoment, 0).has_value());
    }
}

}  // namespace
}  // namespace kaltor
