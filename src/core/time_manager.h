#pragma once
// The free-reward clocks: whether each reward that can be taken for free (mostly after a video) is
// due again, and the moment it was last taken. The moments live in the preference store, so a
// cooldown runs on while the game is closed; they follow the wall clock, so setting the device clock
// back makes a reward wait until the clock has passed the stored moment plus its cooldown.
//
// Stored moment: the decimal text of DateTime::ToBinary (a negative number), the form boss timers and
// offline earnings keep too.
//
// A clock whose key was never written is due at once, except the monster chest: its first read starts
// its clock (the moment is stored), so a fresh install drops no monster chest in its first 160
// seconds. A stored text that is not a moment counts as never written and is reported once per key.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/time/wall_clock.h"

namespace kaltor {

class TimeManager {
public:
    // Cooldowns in seconds.
    static constexpr int TimerFreeCoin = 60;
    static constexpr int TimerFreeExp = 60;
    static constexpr int TimerFreeBox_0 = 60;
    static constexpr int TimerFreeBox_1 = 360;
    static constexpr int TimerFreeDropBox = 160;
    static constexpr int TimerFreeRoll = 60;
    // Rewards a day; the daily bookkeeping zeroes the counts on the first start of a day.
    static constexpr int kFreeCoinsPerDay = 5;
    static constexpr int kFreeExpPerDay = 5;
    static constexpr int kFreeRollsPerDay = 10;

    // Due now? Each read refreshes the matching last-moment field below.
    static bool FreeCoin();      // shop coins: 60 s apart, 5 a day
    static bool FreeExp();       // shop experience: 60 s apart, 5 a day
    static bool FreeBox_0();     // small chest for a video: 60 s apart
    static bool FreeBox_1();     // middle chest for a video: 360 s apart
    static bool EnemyDropBox();  // a normal monster may drop a chest: 160 s apart
    static bool FreeRoll();      // roulette spin: 60 s apart, 10 a day

    // Taken now: counts one for today where there is a daily limit and stores now as the moment.
    static void ResetFreeCoin();
    static void ResetFreeExp();
    static void ResetFreeBox_0();
    static void ResetFreeBox_1();
    static void ResetEnemyDropBox();
    static void ResetFreeRoll();

    // Whole seconds (toward zero) from a moment in its binary form to now; negative when the clock
    // was set back. A number that is no moment gives 0, reported once.
    static int GetOfflineTimeToInt(int64_t lastLongTime);

    // The moment each clock was last read or reset at (now, for a clock never taken).
    static inline platform::DateTime lastFreeCoin{};
    static inline platform::DateTime lastFreeExp{};
    static inline platform::DateTime lastFreeBox_0{};
    static inline platform::DateTime lastFreeBox_1{};
    static inline platform::DateTime lastFreeDropBox{};
    static inline platform::DateTime lastFreeRoll{};

    // Stored moments for every key that keeps one (save_keys.h).
    static platform::DateTime Now();
    static std::string MomentText(const platform::DateTime& moment);
    // Nothing for a text that is not the decimal of a binary moment.
    static std::optional<platform::DateTime> ParseMoment(std::string_view text, int32_t offsetSeconds);
    // Nothing when the key is missing or does not hold a moment (reported once per key).
    static std::optional<platform::DateTime> ReadMoment(std::string_view key);
    static void WriteMoment(std::string_view key, const platform::DateTime& moment);
};

}  // namespace kaltor
