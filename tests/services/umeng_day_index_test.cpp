/*
 * Checks how UmengManager numbers days of use and the actions within a day. Day stores the first
 * date it sees in the save as ISO text and counts from there, starting at 1, so the order of the
 * calls in a test matters. The parameterised cases put other text under that key first and expect
 * the count to start over.
 */
#include "services/umeng_manager.h"

#include "progress/save_keys.h"
#include "progress/set_info.h"
#include "progress/set_info_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace kaltor {
namespace {

platform::DateTime At(int year, int month, int day, int hour = 12) {
    return {platform::DateTime::TicksFromCivil(year, month, day, hour, 0, 0), 0};
}

class UmengDayIndexTest : public SetInfoTest {};

TEST_F(UmengDayIndexTest, CountsDaysFromTheFirstUseStoredAsIso) {
    EXPECT_EQ(UmengManager::Day(At(2026, 1, 31)), 1);
    EXPECT_EQ(SetInfo::Store().GetString(save_keys::kAnalyticsFirstInitTime), "2026-01-31T12:00:00");
    // Only 21 hours after the first use, but the next calendar day, so it counts as day 2.
    EXPECT_EQ(UmengManager::Day(At(2026, 2, 1, 9)), 2);
    // 30 days after 31 January (28 in February, then 2), plus one because the first day is 1.
    EXPECT_EQ(UmengManager::Day(At(2026, 3, 2)), 31);
}

struct StoredCase {
    const char* name;
    const char* stored;
};

void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << '"' << c.stored << '"';
}

class UmengStoredDateTest : public UmengDayIndexTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(UmengStoredDateTest, AnUnreadableFirstUseCountsAsNeverSet) {
    SetInfo::Store().SetString(save_keys::kAnalyticsFirstInitTime, GetParam().stored);
    EXPECT_EQ(UmengManager::Day(At(2026, 5, 4)), 1);
    EXPECT_EQ(SetInfo::Store().GetString(save_keys::kAnalyticsFirstInitTime), "2026-05-04T12:00:00");
}

INSTANTIATE_TEST_SUITE_P(Texts, UmengStoredDateTest,
                         ::testing::Values(StoredCase{"UsLocale", "1/31/2026 10:00:00 AM"},
                                           StoredCase{"GermanLocale", "31.01.2026 10:00:00"},
                                           StoredCase{"Garbage", "yesterday"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UmengDayIndexTest, AClockBeforeTheFirstUseNeverCountsBelowDayOne) {
    // Called for its effect: it stores 10 February as the first use.
    UmengManager::Day(At(2026, 2, 10));
    EXPECT_EQ(UmengManager::Day(At(2026, 2, 1)), 1);
}

TEST_F(UmengDayIndexTest, ActionsAreCountedWithinADay) {
    EXPECT_EQ(UmengManager::ActionIndex(At(2026, 2, 1)), 1);
    EXPECT_EQ(UmengManager::ActionIndex(At(2026, 2, 1, 15)), 2);
    EXPECT_EQ(UmengManager::ActionIndex(At(2026, 2, 2)), 1);
}

}  // namespace
}  // namespace kaltor
