/*
 * Flies a piercing blade straight ahead. Init works out how many monsters it may pass and fires it
 * at once; Update moves it while hits count Puncture down. The last hit or the RemoveLater routine
 * ends the flight, whichever comes first, and both clear the trail before retiring the blade.
 */
#include "combat/blade_weight.h"

#include "combat/blade_damage.h"
#include "combat/blade_steering.h"
#include "core/sound_manager.h"

#include "platform/numbers/saturating.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

#include <algorithm>

namespace kaltor {

void KaltorWeight::Awake() {
    Kaltor::Awake();
    // Whichever of the two fields is set fills the other; both stay null if neither is, so later
    // uses check.
    if (!trail) trail = line;
    if (!line) line = trail;
}

void KaltorWeight::Init(float a, const platform::Vec3& position, const platform::Quat& rotation) {
    attack = platform::SaturatingToInt(a);
    movespeed = 0;
    PlaceAndTurn(position, rotation);
    SetTrail(false);
    minus = 1;
    GrowFromZero(kGrownScale, kGrowSeconds);
    const HeroRef hero = Hero();
    // Equi_Impale 2 gives 3, and the hits count 2, 1, 0, -1, so the fourth ends the flight.
    Puncture = std::max(1, platform::SaturatingAdd(hero ? hero.holder->CombatCopies().Equi_Impale : 0, 1));
    SetTrigger(false);
    Fire();
}

void KaltorWeight::Fire() {
    Detach();
    movespeed = kSpeed;
    // A routine left from an earlier flight would otherwise retire the blade too soon.
    StopAllRoutines();
    StartRoutine(RemoveLater());
    SetTrail(true);
    SetTrigger(true);
}

platform::Routine KaltorWeight::RemoveLater() {
    co_await platform::WaitSeconds(kLife);
    // A last hit may have ended the flight during the wait.
    if (retired()) co_return;
    if (platform::TrailRenderer* t = trail.get()) t->Clear();
    Retire();
}

void KaltorWeight::Update() {
    if (retired() || GameLoading()) return;
    Advance(transform(), movespeed);
}

void KaltorWeight::OnHitMonster(ITakeDamage& td, platform::GameObject& monster) {
    Strike(td, GetAttack(td));
    ShowEffect(fx_hit, monster.transform().position() + platform::Vec3(0, 1, 0), 1);
    if (SoundManager* sound = SoundManager::Instance()) sound->HitWeight();
    Puncture -= 1;
    if (Puncture < 0) {
        if (platform::TrailRenderer* t = trail.get()) t->Clear();
        Retire();
    }
}

}  // namespace kaltor
