#pragma once
// The local wall clock (date and time of day). Game logic reads it only through this interface so
// tests and `--clock` can set it; only SystemWallClock looks at the machine's clock.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Time;

// A moment: UTC ticks of 100 ns since 0001-01-01, and the local offset from UTC at that moment.
struct DateTime {
    int64_t utcTicks = 0;
    int32_t offsetSeconds = 0;

    static constexpr int64_t kTicksPerSecond = 10'000'000;

    int64_t localTicks() const { return utcTicks + offsetSeconds * kTicksPerSecond; }
    // Calendar fields of the local time.
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    // Days since 0001-01-01 in local time: equal values mean the same local day.
    int64_t localDayNumber() const { return localTicks() / (kTicksPerSecond * 86400); }

    // Stops at 0001-01-01 and at kMaxTicks: saved moments hold nothing outside.
    DateTime AddSeconds(double seconds) const;
    // Whether AddSeconds(seconds) lands without being stopped at an end of the calendar.
    bool StaysInCalendar(double seconds) const;
    // "2026-12-23T12:00:00" in local time.
    std::string ToIsoLocal() const;

    // Parses "YYYY-MM-DD", "YYYY-MM-DDTHH:MM[:SS]" (local time, with the given offset) or with a
    // trailing "Z" / "+HH:MM" offset. Returns nothing for any other text.
    static std::optional<DateTime> ParseIso(std::string_view text, int32_t defaultOffsetSeconds);
    static int64_t TicksFromCivil(int year, int month, int day, int hour, int minute, int second);

    // The last moment a clock can show: 9999-12-31T23:59:59.9999999.
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    // The 64-bit form saved moments have always been kept in: the top bit marks a local time and
    // the low 62 bits hold the UTC ticks (a moment just after 0001-01-01 that is negative in UTC
    // wraps round within those 62 bits). The number is therefore negative. The offset is not kept.
    int64_t ToBinary() const;
    // Reads that form back, with `offsetSeconds` as the local offset of the result. It also takes
    // the two forms without the local mark: bit 62 alone marks UTC ticks, no mark at all a clock
    // reading without a zone, taken as local time at `offsetSeconds`. Returns nothing when the
    // ticks lie outside 0001-01-01 .. 9999-12-31.
    static std::optional<DateTime> FromBinary(int64_t binary, int32_t offsetSeconds);
};

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual DateTime Now() const = 0;
};

// The machine's clock and time zone.
class SystemWallClock final : public WallClock {
public:
    DateTime Now() const override;
};

// A clock a test sets and moves by hand.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(DateTime start) : now_(start) {}
    DateTime Now() const override { return now_; }
    void Set(DateTime now) { now_ = now; }
    void Advance(double seconds) { now_ = now_.AddSeconds(seconds); }

private:
    DateTime now_;
};

// Starts at a given moment and then follows the game's unscaled time (`--clock`), plus any shift the
// console adds (`clock +S`).
class GameFollowingWallClock final : public WallClock {
public:
    GameFollowingWallClock(DateTime start, const Time& time);
    DateTime Now() const override;
    void Shift(double seconds) { shiftSeconds_ += seconds; }

private:
    DateTime start_;
    const Time& time_;
    double startUnscaled_;
    double shiftSeconds_ = 0;
};

// The machine's local offset from UTC now, in seconds.
int32_t SystemUtcOffsetSeconds();

}  // namespace platform
