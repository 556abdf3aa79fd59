/*
 * Matches the key against the four values that have events of their own, then falls back on the
 * kind the store holds. Payloads are read back from the store, so the write must come before this
 * call.
 */
#include "progress/saved_write_events.h"

#include "progress/set_info.h"

#include "platform/prefs/pref_store.h"

namespace kaltor {

void RaiseEventsOfSavedWrite(std::string_view key) {
    if (key == SetInfo::Coin_Count.key()) {
        // The event wants the count read back and the count written; only the stored one is known
        // here, so it serves as both.
        const int coins = SetInfo::Coin_Count();
        SetInfo::OnCoinChanged.Raise(coins, coins);
    } else if (key == SetInfo::Gem_Count.key()) {
        const int gems = SetInfo::Gem_Count();
        SetInfo::OnGemChanged.Raise(gems, gems);
    } else if (key == SetInfo::GameMusic.key()) {
        SetInfo::OnMusicChanged.Raise(SetInfo::GameMusic());
    } else if (key == SetInfo::GameSound.key()) {
        SetInfo::OnSoundChanged.Raise(SetInfo::GameSound());
    } else if (SetInfo::Store().KindOf(key).value_or(platform::PrefKind::String) !=
               platform::PrefKind::String) {
        // A key the store does not hold counts as a String above, so it raises nothing.
        SetInfo::OnSkillChanged.Raise();
    }
}

}  // namespace kaltor
