/*
 * Flies two kinds of single-hit blade. Init places the blade, shows it growing and resets its
 * damage share; Fire then sets it free, starts its life timer and switches on trail and trigger.
 * KaltorLine fires within Init, while KaltorLight fires by timer and steers in Update. Either a
 * hit or the life timer retires the blade, and Update does nothing from then on.
 */
#include "combat/blade_line.h"

#include "combat/blade_damage.h"
#include "combat/blade_steering.h"
#include "core/game_manager.h"

#include "platform/numbers/saturating.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace kaltor {

using platform::Vec3;

void KaltorLine::Init(float a, const Vec3& position, const platform::Quat& rotation) {
    attack = platform::SaturatingToInt(a);
    movespeed = 0;
    PlaceAndTurn(position, rotation);
    SetTrail(false);
    minus = 1;
    // Growth goes on during flight, since Fire follows at once.
    GrowFromZero(kGrownScale, kGrowSeconds);
    SetTrigger(false);
    Fire();
}

void KaltorLine::Fire() {
    Detach();
    movespeed = 1;
    After("End", kLife, [this] { Retire(); });
    SetTrail(true);
    SetTrigger(true);
}

void KaltorLine::Update() {
    if (retired() || GameLoading()) return;
    Advance(transform(), movespeed);
}

void KaltorLine::OnHitMonster(ITakeDamage& td, platform::GameObject&) {
    Strike(td, GetAttack(td));
    Retire();
}

void KaltorLight::Init(float a, const Vec3& position, const platform::Quat& rotation) {
    mtimer = 0;
    attack = platform::SaturatingToInt(a);
    movespeed = 0;
    PlaceAndTurn(position, rotation);
    SetTrail(false);
    minus = 1;
    After("Fire", kFireDelay, [this] { Fire(); });
    GrowFromZero(kGrownScale, kGrowSeconds);
    target = GameManager::_instance ? GameManager::_instance->GetRandomEnemy(kTargetChoice) : nullptr;
}

void KaltorLight::Fire() {
    Detach();
    movespeed = 1;
    // The 2 seconds count from Fire, so a blade that hits nothing ends 2.25 seconds after Init.
    After("End", kLife, [this] { Retire(); });
    SetTrail(true);
    SetTrigger(true);
}

void KaltorLight::Update() {
    if (retired() || GameLoading()) return;
    mtimer += FrameTime();
    if (mtimer < kStraightSeconds) {
        Advance(transform(), movespeed);
        return;
    }
    platform::GameObject* aimAt = target.get();
    // The handle can still lead to a monster that has been switched off; it counts as gone.
    if (aimAt && !aimAt->activeInHierarchy()) aimAt = nullptr;
    if (!aimAt) {
        // Forgetting the target makes the loss final: the blade flies straight on and won't turn
        // back if the same object becomes active again.
        target = {};
        Advance(transform(), movespeed);
        return;
    }
    const Vec3 point = aimAt->transform().position() + Vec3(0, 2, 0);
    const float distance = platform::Distance(transform().position(), point);
    if (distance > kNear) {
        // At 7.4 units the factor is 0.25, and from 1.85 inwards the blade turns fully to the
        // point.
        SteerTowards(transform(), point, 1.85f / distance);
        Advance(transform(), kHomingSpeed * FrameTime());
    } else {
        // From the next frame on the blade keeps this facing and flies straight through the point,
        // rather than circling it.
        target = {};
    }
}

void KaltorLight::OnHitMonster(ITakeDamage& td, platform::GameObject&) {
    Strike(td, GetAttack(td));
    Retire();
}

}  // namespace kaltor
