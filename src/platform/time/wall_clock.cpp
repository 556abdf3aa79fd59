/*
 * Converts moments between UTC ticks, calendar fields, ISO text and the 64-bit saved form, and
 * supplies the clocks that read the machine or follow the game. Reading a field adds the local
 * offset, rounds down to a day number and turns that into a date; parsing goes the opposite way
 * and subtracts the offset at the end. A moment near the start of the calendar can be negative in
 * UTC while its local time is valid, so the day arithmetic has to round down and not towards zero.
 */
#include "platform/time/wall_clock.h"

#include "platform/time/time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace platform {

namespace {

constexpr int64_t kTicksPerDay = DateTime::kTicksPerSecond * 86400;

// Days from 0001-01-01 (proleptic Gregorian) to the given date.
int64_t DaysFromCivil(int y, int m, int d) {
    // Shift the year to start in March so the leap day is the last day of the year.
    y -= m <= 2;
    // Integer division truncates towards zero, so negative years are shifted first: -1 becomes
    // -400 / 400 = -1, not 0. That keeps yoe within 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: 0 for
    // March, 31 for April, 61 for May.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 Gregorian years always have 146097 days. For 0001-01-01 the shifted year is 0 and doy is
    // 306, so the result is 306 - 306 = 0.
    const int64_t daysSince0000_03_01 = era * 146097 + doe;
    // 0001-01-01 is 306 days after 0000-03-01.
    return daysSince0000_03_01 - 306;
}

struct Civil {
    int year, month, day;
};

// The inverse of DaysFromCivil, valid for negative day numbers too.
Civil CivilFromDays(int64_t days) {
    int64_t z = days + 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. Day 1460 is the 29 February that ends year
    // 3: (1460 - 1) / 365 gives 3, where a bare division would give 4.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the March-based year, so they belong to the next calendar year.
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2));
    return {y, m, d};
}

// Division that rounds down: one tick before 0001-01-01 lies in day -1, not day 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Stays within 0..86399 even for negative ticks: -1 tick gives 86399, which reads as 23:59:59.
int64_t SecondOfDay(int64_t localTicks) {
    return (localTicks - FloorDiv(localTicks, kTicksPerDay) * kTicksPerDay) / DateTime::kTicksPerSecond;
}

}  // namespace

// Checks no ranges and applies no offset; ParseIso does both around it.
int64_t DateTime::TicksFromCivil(int year, int month, int day, int hour, int minute, int second) {
    return DaysFromCivil(year, month, day) * kTicksPerDay +
           (int64_t(hour) * 3600 + int64_t(minute) * 60 + second) * kTicksPerSecond;
}

int DateTime::year() const {
    return CivilFromDays(FloorDiv(localTicks(), kTicksPerDay)).year;
}
int DateTime::month() const {
    return CivilFromDays(FloorDiv(localTicks(), kTicksPerDay)).month;
}
int DateTime::day() const {
    return CivilFromDays(FloorDiv(localTicks(), kTicksPerDay)).day;
}
int DateTime::hour() const {
    return static_cast<int>(SecondOfDay(localTicks()) / 3600);
}
int DateTime::minute() const {
    return static_cast<int>(SecondOfDay(localTicks()) / 60 % 60);
}
int DateTime::second() const {
    return static_cast<int>(SecondOfDay(localTicks()) % 60);
}

// The double only picks the case. The sum itself is made in integers, because near the ticks of
// 2026 (about 6.39e17) neighbouring doubles are 128 ticks apart.
DateTime DateTime::AddSeconds(double seconds) const {
    DateTime r = *this;
    // Kept within the calendar that saved moments can hold: a clock moved past it would save moments
    // that read back as another year or as no date at all.
    const double ticks = double(utcTicks) + seconds * double(kTicksPerSecond);
    // Written as a negation so that NaN ends here as well and never reaches llround.
    if (!(ticks > 0)) {
        r.utcTicks = 0;
    } else if (ticks >= double(kMaxTicks)) {
        r.utcTicks = kMaxTicks;
    } else {
        // Inside the range, so the sum cannot overflow; rounding may still reach one tick past an end.
        const int64_t moved =
            utcTicks + static_cast<int64_t>(std::llround(seconds * double(kTicksPerSecond)));
        r.utcTicks = std::clamp<int64_t>(moved, 0, kMaxTicks);
    }
    return r;
}

bool DateTime::StaysInCalendar(double seconds) const {
    const double ticks = double(utcTicks) + seconds * double(kTicksPerSecond);
    return ticks >= 0 && ticks <= double(kMaxTicks);
}

// The offset is not written, so reading the text back needs it passed to ParseIso.
std::string DateTime::ToIsoLocal() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year(), month(), day(), hour(), minute(),
                  second());
    return buf;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text, int32_t defaultOffsetSeconds) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    std::string str(text);
    int consumed = 0;
    // %n stores how many characters were read and is not counted in the result, hence the test for
    // 3.
    int fields = std::sscanf(str.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &consumed);
    if (fields != 3) return std::nullopt;
    size_t pos = static_cast<size_t>(consumed);
    if (pos < str.size() && (str[pos] == 'T' || str[pos] == ' ')) {
        int c2 = 0;
        if (std::sscanf(str.c_str() + pos + 1, "%2d:%2d%n", &h, &mi, &c2) != 2) return std::nullopt;
        pos += 1 + static_cast<size_t>(c2);
        if (pos < str.size() && str[pos] == ':') {
            int c3 = 0;
            if (std::sscanf(str.c_str() + pos + 1, "%2d%n", &s, &c3) != 1) return std::nullopt;
            pos += 1 + static_cast<size_t>(c3);
        }
    }
    int32_t offset = defaultOffsetSeconds;
    if (pos < str.size()) {
        if (str[pos] == 'Z' && pos + 1 == str.size()) {
            offset = 0;
        } else if ((str[pos] == '+' || str[pos] == '-') && pos + 1 < str.size()) {
            int oh = 0, om = 0, c4 = 0;
            if (std::sscanf(str.c_str() + pos + 1, "%2d:%2d%n", &oh, &om, &c4) != 2 ||
                pos + 1 + static_cast<size_t>(c4) != str.size())
                return std::nullopt;
            // "-05:30" gives -(5 * 3600 + 30 * 60) = -19800.
            offset = (oh * 3600 + om * 60) * (str[pos] == '-' ? -1 : 1);
        } else {
            return std::nullopt;
        }
    }
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || y < 1) return std::nullopt;
    // An impossible day runs on into the next month: 2026-02-30 comes back as 2 March, and 2
    // differs from 30.
    if (CivilFromDays(DaysFromCivil(y, mo, d)).day != d) return std::nullopt;  // e.g. 02-30
    DateTime r;
    r.offsetSeconds = offset;
    r.utcTicks = TicksFromCivil(y, mo, d, h, mi, s) - int64_t(offset) * kTicksPerSecond;
    return r;
}

namespace {
constexpr uint64_t kLocalMark = uint64_t{1} << 63;
constexpr uint64_t kUtcMark = uint64_t{1} << 62;
constexpr uint64_t kTicksMask = kUtcMark - 1;
constexpr int64_t kTicksCeiling = int64_t{1} << 62;

bool InClockRange(int64_t ticks) {
    return ticks >= 0 && ticks <= DateTime::kMaxTicks;
}
}  // namespace

int64_t DateTime::ToBinary() const {
    int64_t ticks = utcTicks;
    // Wraps a negative moment into the low 62 bits: -1 becomes 2^62 - 1, which FromBinary
    // recognises as lying within a day of the ceiling.
    if (ticks < 0) ticks += kTicksCeiling;
    const uint64_t bits = (static_cast<uint64_t>(ticks) & kTicksMask) | kLocalMark;
    return static_cast<int64_t>(bits);
}

std::optional<DateTime> DateTime::FromBinary(int64_t binary, int32_t offsetSeconds) {
    const uint64_t bits = static_cast<uint64_t>(binary);
    const int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    const int64_t offsetTicks = int64_t{offsetSeconds} * kTicksPerSecond;
    DateTime r;
    r.offsetSeconds = offsetSeconds;
    // Tested before the UTC mark, so bit 62 has no effect once the local mark is set.
    if (bits & kLocalMark) {
        // Within a day below the ceiling: a UTC moment before 0001-01-01 that ToBinary wrapped.
        r.utcTicks = ticks > kTicksCeiling - kTicksPerDay ? ticks - kTicksCeiling : ticks;
        // A moment is kept as UTC, so the edges of the calendar hold in UTC or on the local clock:
        // a save made just after 0001-01-01 east of Greenwich is valid although its UTC is not.
        if (!InClockRange(r.utcTicks) && !InClockRange(r.utcTicks + offsetTicks)) return std::nullopt;
        return r;
    }
    if (!InClockRange(ticks)) return std::nullopt;
    // Without a mark the ticks are a local reading, so the offset comes off to reach UTC. The
    // range was checked on the reading itself, before this shift.
    r.utcTicks = (bits & kUtcMark) ? ticks : ticks - offsetTicks;
    return r;
}

// The offset in force now, daylight saving included; another date may have a different one.
int32_t SystemUtcOffsetSeconds() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int32_t>(local.tm_gmtoff);
}

DateTime SystemWallClock::Now() const {
    using namespace std::chrono;
    // Unix epoch is 1970-01-01, 719162 days after 0001-01-01.
    constexpr int64_t kUnixEpochTicks = 719162LL * kTicksPerDay;
    int64_t ticks = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
    return DateTime{kUnixEpochTicks + ticks, SystemUtcOffsetSeconds()};
}

GameFollowingWallClock::GameFollowingWallClock(DateTime start, const Time& time)
    : start_(start), time_(time), startUnscaled_(time.unscaledTimeExact()) {}

// Computed afresh from the start, so no error builds up between calls. It moves on with
// BeginFrame, even at time scale 0, and calls within one frame agree unless Shift comes between
// them.
DateTime GameFollowingWallClock::Now() const {
    return start_.AddSeconds(time_.unscaledTimeExact() - startUnscaled_ + shiftSeconds_);
}

}  // namespace platform
