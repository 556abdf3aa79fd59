/*
 * Predicts fights as shares of the hero's full life. Judge prices one kill from the tables and
 * CanClear applies it to a whole room, while LosingFight projects a running fight from its cost so
 * far; both estimates are held against the same heal line.
 */
#include "tools/autoplay/fight_odds.h"

#include <algorithm>

#include "tools/autoplay/decisions.h"

namespace kaltor::autoplay {

bool FightOdds::beatable() const {
    return !deadly() && lifeSpent <= 1.0f - kHealBelowShare;
}

FightOdds Judge(const HeroStrength& hero, const Foe& foe) {
    FightOdds odds;
    if (hero.maxLife <= 0) {
        odds.lifeSpent = odds.blowShare = 1e9f;  // a hero without life wins nothing
        return odds;
    }
    const float life = static_cast<float>(hero.maxLife);
    const float blow = static_cast<float>(std::max(0, foe.blow - hero.armour));
    odds.blowShare = blow / life;
    // Armour that swallows the whole blow makes the kill free, even for a hero who deals no
    // damage, so this comes before the damage check.
    if (blow <= 0) return odds;
    if (hero.damagePerSecond <= 0) {
        odds.lifeSpent = 1e9f;
        return odds;
    }
    const float seconds = static_cast<float>(std::max(0, foe.life)) / hero.damagePerSecond;
    const float blows = seconds / std::max(0.1f, foe.secondsPerBlow);
    // With 100 life, 20 damage a second and 5 armour against 80 life and blows of 15 every 2
    // seconds: 4 seconds, 2 blows of 10, times 1.5, spends 0.3.
    odds.lifeSpent = blows * blow * kCrowdFactor / life;
    return odds;
}

bool CanClear(const HeroStrength& hero, const std::vector<Foe>& foes) {
    const bool anyCommon = std::any_of(foes.begin(), foes.end(), [](const Foe& f) { return !f.big; });
    for (const Foe& foe : foes) {
        const FightOdds odds = Judge(hero, foe);
        if (odds.deadly()) return false;
        if ((!foe.big || !anyCommon) && !odds.beatable()) return false;
    }
    return true;
}

bool LosingFight(float heroAtStart, float heroNow, float foeAtStart, float foeNow) {
    const float spent = heroAtStart - heroNow;
    if (spent < kJudgeFightAfterSpent) return false;
    const float done = foeAtStart - foeNow;
    // A foe that has lost nothing gives no pace to project, and the division below would fail.
    if (done <= 0) return true;
    // Hero from 1.0 to 0.65, foe from 1.0 to 0.5: another 0.35 to spend would leave 0.3, under the
    // heal line of 0.4, so the fight is lost.
    const float stillToSpend = spent * std::max(0.0f, foeNow) / done;
    return heroNow - stillToSpend < kHealBelowShare;
}

}  // namespace kaltor::autoplay
