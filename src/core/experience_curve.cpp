// The experience curve (what each level costs) and the hero's gain of experience along it.

#include "core/game_manager.h"

#include "platform/numbers/saturating.h"
#include "progress/set_info.h"

#include <algorithm>
#include <cstdint>

namespace kaltor {

int GameManager::MaxExpOfLevel(int lv) {
    // lv⁴ in single precision, as the curve was tuned with: above level 63 it follows float rounding
    // (level 65 needs 35,701,348, not 35,701,350). Up to |lv| = 8192 the double product is exact, so
    // the float is rounded once; beyond, the result is at the int maximum either way.
    const double d = lv;
    const float fourth = static_cast<float>(d * d * d * d);
    const int64_t need = int64_t{platform::SaturatingToInt(fourth)} * 2 + 100;
    return platform::SaturateToInt(need);
}

int GameManager::FirstLevelAtTheIntEnd() {
    static const int first = [] {
        int level = 0;
        while (MaxExpOfLevel(level) < platform::kIntMax) ++level;
        return level;
    }();
    return first;
}

long long GameManager::ExperienceToReach(int level) {
    const int priced = std::clamp(level, 0, FirstLevelAtTheIntEnd());
    long long total = 0;
    for (int l = 0; l < priced; ++l) total += MaxExpOfLevel(l);
    // Every level past the highest costs the int end.
    return total + static_cast<long long>(std::max(0, level - priced)) * platform::kIntMax;
}

int GameManager::GetMaxExp(int lv) const {
    return MaxExpOfLevel(lv <= 0 ? PlayerLevel : lv);
}

void GameManager::AddExp(int add) {
    if (hooks.isHeroDead && hooks.isHeroDead()) return;
    // The store is the truth; another writer (the console, a tool) may have changed it since.
    LoadLevelFromStore();
    if (SetInfo::doubleTimer() > 0) add = platform::SaturatingMul(add, 2);
    Experience = platform::SaturatingAdd(Experience, add);
    const int need = GetMaxExp(PlayerLevel);
    const bool levelUp = Experience >= need && PlayerLevel < kHighestLevel;
    if (levelUp) {
        if (hooks.heroLevelUp) hooks.heroLevelUp();
        Experience = platform::SaturatingSub(Experience, need);
        ++PlayerLevel;
    }
    // Level and experience land together, before anyone hears of them, so a listener reading the
    // store sees the new pair and a crash between the two writes cannot keep a level and its cost.
    SetInfo::Store().Transaction([&] {
        if (levelUp) SetInfo::PlayerLevel.Set(PlayerLevel);
        SetInfo::Experience.Set(Experience);
    });
    if (levelUp) {
        OnLevelChanged.Raise();
        Upload("lv_up_", platform::SaturatingAdd(PlayerLevel, 1));
    }
    OnExpChanged.Raise(Experience);
}

}  // namespace kaltor
