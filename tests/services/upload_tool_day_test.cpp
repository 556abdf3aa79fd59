/*
 * Checks the daily reset that UploadTool::Init performs at a start. A case stores the day of an
 * earlier start, fills the counters with PlayADay, calls Init with a chosen date and compares
 * Counters() with kPlayed or kFresh. Init resets only when today's number is greater than the
 * stored one, so the number must grow with the calendar and a clock set back must change nothing.
 */
#include "services/upload_tool.h"

#include "progress/save_keys.h"
#include "progress/set_info.h"
#include "progress/set_info_fixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace kaltor {
namespace {

platform::DateTime Noon(int year, int month, int day) {
    return {platform::DateTime::TicksFromCivil(year, month, day, 12, 0, 0), 0};
}

// Every counter the day's bookkeeping owns, set to a value a day of play leaves behind.
void PlayADay() {
    SetInfo::BoxPlusCount.Set(7);
    SetInfo::RollCount.Set(3);
    SetInfo::BossDrop.Set(2);
    SetInfo::EnemyDropCount.Set(9);
    SetInfo::FreeExpCount.Set(4);
    SetInfo::FreeCoinCount.Set(5);
    SetInfo::FreeRollCount.Set(1);
    SetInfo::Store().SetInt(save_keys::kTodayPlayCount, 6);
}

// Same order as kPlayed. The default of -1 makes a missing play count differ from one reset to 0.
std::vector<int> Counters() {
    return {SetInfo::BoxPlusCount(),  SetInfo::RollCount(),
            SetInfo::BossDrop(),      SetInfo::EnemyDropCount(),
            SetInfo::FreeExpCount(),  SetInfo::FreeCoinCount(),
            SetInfo::FreeRollCount(), SetInfo::Store().GetInt(save_keys::kTodayPlayCount, -1)};
}

// The values PlayADay sets, all different, so two counters mixed up would show.
const std::vector<int> kPlayed = {7, 3, 2, 9, 4, 5, 1, 6};
const std::vector<int> kFresh = {0, 0, 0, 0, 0, 0, 0, 0};

TEST(UploadToolDayNumber, KeepsYearMonthAndDayApart) {
    EXPECT_EQ(UploadTool::DayNumber(Noon(2026, 1, 31)), 20260131);
    // Adding year, month and day would give 2029 for both dates; the pair below would both give
    // 2058.
    EXPECT_NE(UploadTool::DayNumber(Noon(2026, 1, 2)), UploadTool::DayNumber(Noon(2026, 2, 1)));
    EXPECT_NE(UploadTool::DayNumber(Noon(2026, 1, 31)), UploadTool::DayNumber(Noon(2026, 3, 29)));
}

struct DayCase {
    const char* name;
    int storedDay;  // "Vigil_UploadDay" before the start; 0: never started
    platform::DateTime today;
    bool resets;
    int storedAfter;
};

void PrintTo(const DayCase& c, std::ostream* os) {
    *os << c.name;
}

class UploadToolDayTest : public SetInfoTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(UploadToolDayTest, TheFirstStartOfALaterDayResetsEveryCounterOnce) {
    const DayCase& c = GetParam();
    // For 0 the key is left unset, as in a save that has never been started.
    if (c.storedDay != 0) SetInfo::Store().SetInt(save_keys::kUploadDay, c.storedDay);
    PlayADay();
    UploadTool::Init(c.today);
    EXPECT_EQ(Counters(), c.resets ? kFresh : kPlayed);
    EXPECT_EQ(SetInfo::Store().GetInt(save_keys::kUploadDay, 0), c.storedAfter);

    // Another start the same day pays nothing again.
    PlayADay();
    // The first call left a stored day no earlier than today, so this one must leave the refilled
    // counters alone.
    UploadTool::Init(c.today);
    EXPECT_EQ(Counters(), kPlayed);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, UploadToolDayTest,
    ::testing::Values(DayCase{"FirstStartEver", 0, Noon(2026, 1, 31), true, 20260131},
                      DayCase{"SameDay", 20260131, Noon(2026, 1, 31), false, 20260131},
                      DayCase{"NextDay", 20260131, Noon(2026, 2, 1), true, 20260201},
                      DayCase{"SecondOfJanuaryThenFirstOfFebruary", 20260102, Noon(2026, 2, 1), true,
                              20260201},
                      DayCase{"NewYear", 20261231, Noon(2027, 1, 1), true, 20270101},
                      // Older builds stored year + month + day.
                      DayCase{"OldDayNumberReadsAsANewDay", 2058, Noon(2026, 3, 29), true, 20260329},
                      DayCase{"ClockSetBackKeepsTheLaterDay", 20260201, Noon(2026, 1, 31), false, 20260201}),
    [](const auto& info) { return std::string(info.param.name); });

class UploadToolFirstDayTest : public SetInfoTest {};

TEST_F(UploadToolFirstDayTest, TheFirstDayIsKeptFromTheVeryFirstStart) {
    UploadTool::Init(Noon(2026, 1, 31));
    UploadTool::Init(Noon(2026, 2, 1));
    // The second start, a day later, does not overwrite it.
    EXPECT_EQ(SetInfo::Store().GetInt(save_keys::kFirstDay, 0), 20260131);
}

TEST_F(UploadToolFirstDayTest, AClockMovedBackAndForthPaysEachDayOnce) {
    UploadTool::Init(Noon(2026, 2, 1));
    PlayADay();
    // The stored day stays 20260201 here, which is why going forward to 1 February again is not a
    // later day and resets nothing.
    UploadTool::Init(Noon(2026, 1, 31));  // set back a day
    EXPECT_EQ(Counters(), kPlayed);
    UploadTool::Init(Noon(2026, 2, 1));  // and forward again
    EXPECT_EQ(Counters(), kPlayed);
    for (int v : Counters()) EXPECT_GE(v, 0);
}

}  // namespace
}  // namespace kaltor
