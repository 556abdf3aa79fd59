/*
 * Decides when each free reward is due and records its taking. The public queries and resets each
 * pass one constant RewardClock record to Due or Take, so the rules sit in those two functions and
 * the records hold only what differs. Due reads the stored moment through ReadMoment and compares
 * it with Now; Take replaces it through WriteMoment and raises the day's count. The stored text
 * and the counts decide the answer, while the static last-moment fields are only written here as a
 * by-product.
 */
#include "core/time_manager.h"

#include <charconv>

#include "core/game_context.h"
#include "platform/log.h"
#include "platform/numbers/saturating.h"
#include "progress/save_keys.h"
#include "progress/set_info.h"

namespace kaltor {

namespace {

using platform::DateTime;

struct RewardClock {
    std::string_view key;
    int cooldownSeconds;
    const SavedInt* takenToday;  // null: no daily limit
    // Read only when takenToday is set, so the 0 in the box records is a filler and not a limit of
    // zero.
    int perDay;
    // The monster chest must not drop the moment a new player meets the first monster.
    bool dueWhenNeverTaken;
    DateTime* last;
};

const RewardClock kFreeCoin{save_keys::kLastFreeCoin,
                            TimeManager::TimerFreeCoin,
                            &SetInfo::FreeCoinCount,
                            TimeManager::kFreeCoinsPerDay,
                            true,
                            &TimeManager::lastFreeCoin};
const RewardClock kFreeExp{save_keys::kLastFreeExp,
                           TimeManager::TimerFreeExp,
                           &SetInfo::FreeExpCount,
                           TimeManager::kFreeExpPerDay,
                           true,
                           &TimeManager::lastFreeExp};
const RewardClock kFreeBox0{save_keys::kLastFreeBox_0,  TimeManager::TimerFreeBox_0, nullptr, 0, true,
                            &TimeManager::lastFreeBox_0};
const RewardClock kFreeBox1{save_keys::kLastFreeBox_1,  TimeManager::TimerFreeBox_1, nullptr, 0, true,
                            &TimeManager::lastFreeBox_1};
const RewardClock kDropBox{save_keys::kLastFreeDropBox,  TimeManager::TimerFreeDropBox, nullptr, 0, false,
                           &TimeManager::lastFreeDropBox};
const RewardClock kFreeRoll{save_keys::kLastFreeRoll,
                            TimeManager::TimerFreeRoll,
                            &SetInfo::FreeRollCount,
                            TimeManager::kFreeRollsPerDay,
                            true,
                            &TimeManager::lastFreeRoll};

// Integer division drops the fraction: a gap of 59.9 seconds counts as 59, so a 60 second cooldown
// is not over yet. The result is negative when `from` is the later moment.
int WholeSecondsBetween(const DateTime& from, const DateTime& to) {
    // Both ends lie within the calendar, so the difference fits in 64 bits.
    return platform::SaturateToInt((to.utcTicks - from.utcTicks) / DateTime::kTicksPerSecond);
}

bool Due(const RewardClock& clock) {
    // With a limit of 5, counts 0 to 4 pass and 5 stops here, before the store is read or the
    // last-moment field refreshed.
    if (clock.takenToday && (*clock.takenToday)() >= clock.perDay) return false;
    const DateTime now = TimeManager::Now();
    std::optional<DateTime> taken = TimeManager::ReadMoment(clock.key);
    if (!taken) {
        // Never taken. The missing key says so, not an age of 0 seconds: that is also the age of a
        // reward read within a second of being taken, which must not be due again.
        *clock.last = now;
        if (clock.dueWhenNeverTaken) return true;
        // Without this write the key would stay missing, and each later read would end in this
        // branch again instead of measuring a cooldown. It also replaces a text that could not be
        // parsed.
        TimeManager::WriteMoment(clock.key, now);
        return false;
    }
    *clock.last = *taken;
    // The boundary counts as due: with a 60 second cooldown, a reward taken at 12:00:00 is due
    // from 12:01:00. A stored moment 30 seconds ahead of the clock gives -30, which is not due.
    return WholeSecondsBetween(*taken, now) >= clock.cooldownSeconds;
}

// Does not ask Due first: a call during the cooldown still counts and restarts the wait, so the
// caller has to check beforehand.
void Take(const RewardClock& clock) {
    const DateTime now = TimeManager::Now();
    *clock.last = now;
    // The count and the moment land together: a count without its moment would hand out a reward
    // the limit meant to hold back, a moment without its count one reward too many.
    SetInfo::Store().Transaction([&] {
        // Saturating keeps a count at the largest int from wrapping to a negative one, which would
        // pass the limit check in Due.
        if (clock.takenToday) clock.takenToday->Set(platform::SaturatingAdd((*clock.takenToday)(), 1));
        TimeManager::WriteMoment(clock.key, now);
    });
}

}  // namespace

bool TimeManager::FreeCoin() {
    return Due(kFreeCoin);
}
bool TimeManager::FreeExp() {
    return Due(kFreeExp);
}
bool TimeManager::FreeBox_0() {
    return Due(kFreeBox0);
}
bool TimeManager::FreeBox_1() {
    return Due(kFreeBox1);
}
bool TimeManager::EnemyDropBox() {
    return Due(kDropBox);
}
bool TimeManager::FreeRoll() {
    return Due(kFreeRoll);
}

void TimeManager::ResetFreeCoin() {
    Take(kFreeCoin);
}
void TimeManager::ResetFreeExp() {
    Take(kFreeExp);
}
void TimeManager::ResetFreeBox_0() {
    Take(kFreeBox0);
}
void TimeManager::ResetFreeBox_1() {
    Take(kFreeBox1);
}
void TimeManager::ResetEnemyDropBox() {
    Take(kDropBox);
}
void TimeManager::ResetFreeRoll() {
    Take(kFreeRoll);
}

int TimeManager::GetOfflineTimeToInt(int64_t lastLongTime) {
    const DateTime now = Now();
    std::optional<DateTime> last = DateTime::FromBinary(lastLongTime, now.offsetSeconds);
    if (!last) {
        platform::LogOnce(platform::LogLevel::Warning, "TimeManager.GetOfflineTimeToInt",
                          fmt::format("{} is not a stored moment; counting no time since it", lastLongTime));
        // The caller cannot tell this 0 from a moment less than a second ago.
        return 0;
    }
    return WholeSecondsBetween(*last, now);
}

DateTime TimeManager::Now() {
    // Checked on each call, so the engine's clock takes over as soon as the game is bound.
    if (GameContext::bound()) return GameContext::engine().wallClock().Now();
    platform::LogOnce(platform::LogLevel::Warning, "TimeManager.Now",
                      "the reward clocks were read before the game was bound to an engine; using the "
                      "machine's clock");
    return platform::SystemWallClock().Now();
}

// ParseMoment reads this text back, so the two must change together.
std::string TimeManager::MomentText(const DateTime& moment) {
    return std::to_string(moment.ToBinary());
}

std::optional<DateTime> TimeManager::ParseMoment(std::string_view text, int32_t offsetSeconds) {
    int64_t binary = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, binary);
    // from_chars stops at the first character that does not fit, so "12x" would pass as 12 without
    // the end check. A number beyond 64 bits sets ec.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return DateTime::FromBinary(binary, offsetSeconds);
}

std::optional<DateTime> TimeManager::ReadMoment(std::string_view key) {
    platform::PrefStore& store = SetInfo::Store();
    // A missing key is the normal state of a reward never taken, so it returns without the warning
    // below.
    if (!store.HasKey(key)) return std::nullopt;
    std::optional<DateTime> moment;
    std::string text;
    // A value of another kind is never read as text, so the warning shows it as an empty string.
    if (store.KindOf(key) == platform::PrefKind::String) {
        text = store.GetString(key);
        moment = ParseMoment(text, Now().offsetSeconds);
    }
    if (!moment)
        platform::LogOnce(
            platform::LogLevel::Warning, std::string("TimeManager.ReadMoment.") + std::string(key),
            fmt::format("the saved moment under \"{}\" (\"{}\") is not a date; it counts as never "
                        "set until it is next written",
                        key, text));
    return moment;
}

void TimeManager::WriteMoment(std::string_view key, const DateTime& moment) {
    SetInfo::Store().SetString(key, MomentText(moment));
}

}  // namespace kaltor
