/*
 * Checks the 64-bit form in which a DateTime is saved and read back. The top bits tell the kind of
 * time, local, UTC or without a zone, and the rest holds ticks. A DateTime keeps UTC ticks and an
 * offset apart; only the ticks are written, and the reader supplies the offset. The tests also
 * cover both ends of the calendar, where a moment wraps, is refused or is held at the limit.
 */
#include "platform/time/wall_clock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace platform {
namespace {

// 730,119 days since 0001-01-01, times 86,400 seconds, times 10,000,000 ticks.
constexpr int64_t kTicks2000 = 630'822'816'000'000'000;  // 2000-01-01T00:00:00
constexpr int64_t kHour = 3600 * DateTime::kTicksPerSecond;

TEST(DateTimeBinary, LocalFormIsTheUtcTicksWithTheTopBitSet) {
    ASSERT_EQ(DateTime::TicksFromCivil(2000, 1, 1, 0, 0, 0), kTicks2000);
    // Saved by a clock two hours east of Greenwich: the UTC moment is kept, not the clock face.
    DateTime moment{kTicks2000, 7200};
    // This is -2^63 + 630,822,816,000,000,000: setting the top bit takes 2^63 away from the ticks.
    // The offset of 7200 leaves no trace in the value.
    EXPECT_EQ(moment.ToBinary(), -8'592'549'220'854'775'808);
    EXPECT_LT(moment.ToBinary(), 0);
}

TEST(DateTimeBinary, RoundTripKeepsTheMomentAndTakesTheReadersOffset) {
    // Zero and kMaxTicks are the two ends of the range. The extra 1,234,567 ticks are a fraction
    // of a second, which a conversion through whole seconds would lose.
    for (int64_t utc : {int64_t{0}, kTicks2000, DateTime::TicksFromCivil(2026, 12, 23, 12, 0, 7) + 1234567,
                        DateTime::kMaxTicks}) {
        std::optional<DateTime> back = DateTime::FromBinary(DateTime{utc, 3600}.ToBinary(), -18000);
        ASSERT_TRUE(back) << utc;
        EXPECT_EQ(back->utcTicks, utc);
        EXPECT_EQ(back->offsetSeconds, -18000);
    }
}

TEST(DateTimeBinary, MomentJustBeforeYearOneInUtcWrapsAndComesBack) {
    // 0001-01-01T00:30 on a clock one hour east is 23:30 the day before in UTC.
    DateTime early{30 * 60 * DateTime::kTicksPerSecond - kHour, 3600};
    ASSERT_LT(early.utcTicks, 0);
    // The moment is -18,000,000,000 ticks, half an hour before zero. Negative ticks are stored
    // with 2^62 added, giving 4,611,686,000,427,387,904, and the top bit then takes away 2^63.
    EXPECT_EQ(early.ToBinary(), -4'611'686'036'427'387'904);
    std::optional<DateTime> back = DateTime::FromBinary(early.ToBinary(), 3600);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->utcTicks, early.utcTicks);
}

TEST(DateTimeBinary, FormsWithoutTheLocalMark) {
    const int64_t utcMark = int64_t{1} << 62;
    std::optional<DateTime> utc = DateTime::FromBinary(kTicks2000 | utcMark, 3600);
    ASSERT_TRUE(utc);
    // The offset of 3600 must not shift a value that is marked as UTC.
    EXPECT_EQ(utc->utcTicks, kTicks2000);
    // No zone at all: a clock reading, taken as local time at the given offset.
    std::optional<DateTime> face = DateTime::FromBinary(kTicks2000, 3600);
    ASSERT_TRUE(face);
    // Midnight on a clock one hour east is 23:00 UTC, so reading subtracts the hour and
    // localTicks() adds it back.
    EXPECT_EQ(face->utcTicks, kTicks2000 - kHour);
    EXPECT_EQ(face->localTicks(), kTicks2000);
}

TEST(DateTimeBinary, TicksBeyondTheCalendarAreRefused) {
    const int64_t localMark = INT64_MIN;
    // Covers ticks past the end in all three forms: local, without a mark and UTC. The last value,
    // -1, has every bit set.
    for (int64_t binary : {localMark | (DateTime::kMaxTicks + 10 * kHour * 24), DateTime::kMaxTicks + 1,
                           (int64_t{1} << 62) | (DateTime::kMaxTicks + 1), int64_t{-1}})
        EXPECT_FALSE(DateTime::FromBinary(binary, 0)) << binary;
}

TEST(DateTimeBinary, AClockMovedPastTheCalendarStopsAtItsEndAndItsMomentsStillReadBack) {
    const DateTime start = *DateTime::ParseIso("2026-12-23T12:00:00", 0);
    // The second row adds about 12,700 years. Its sum still fits in 64 bits, so only the
    // calendar's limit can stop it, while 1e30 seconds would overflow the ticks themselves.
    struct Case {
        double seconds;
        int64_t ticks;  // -1: the plain sum
        bool stays;
    } cases[] = {
        {3600, -1, true},
        {400'000'000'000.0, DateTime::kMaxTicks, false},  // past year 9999
        {1e30, DateTime::kMaxTicks, false},               // beyond what 64-bit ticks can hold
        {-1e12, 0, false},                                // before year 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        const DateTime moved = start.AddSeconds(c.seconds);
        // The plain sum is worked out only for rows marked -1. Converting 1e30 to int64_t would be
        // undefined, so the other rows must not reach that cast.
        EXPECT_EQ(moved.utcTicks,
                  c.ticks >= 0 ? c.ticks : start.utcTicks + int64_t(c.seconds) * DateTime::kTicksPerSecond);
        EXPECT_EQ(start.StaysInCalendar(c.seconds), c.stays);
        std::optional<DateTime> back = DateTime::FromBinary(moved.ToBinary(), 0);
        ASSERT_TRUE(back) << "a moment the clock shows is one a save can hold";
        EXPECT_EQ(back->utcTicks, moved.utcTicks);
    }
}

}  // namespace
}  // namespace platform
