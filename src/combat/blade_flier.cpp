/*
 * Runs an orbiting blade as a state machine that Update steps once a frame. Init launches it from
 * its slot and Fire arms it a moment later; a hit or a lost target then sends it through back and
 * back2Idle to idle again. LateUpdate keeps rotaPos on the turning ring, and the resting,
 * launching and settling steps all read it. The trigger is on only between Fire and the flight
 * home, so a blade strikes nothing while it rests or returns.
 */
#include "combat/blade_flier.h"

#include "combat/blade_damage.h"
#include "combat/blade_steering.h"
#include "combat/weapon_light.h"
#include "core/game_manager.h"
#include "core/sound_manager.h"

#include "platform/engine.h"
#include "platform/numbers/saturating.h"
#include "platform/resources/resource_registry.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

#include <cmath>
#include <numbers>

namespace kaltor {

using platform::GameObject;
using platform::Vec3;

namespace {
const platform::Quat kPointingUp = platform::FromEulerDegrees({-90, 0, 0});
}

// Sets up the slot but leaves the blade where it is; the idle easing in Update brings it onto the
// ring. Setting lastStatus to idle keeps a blade that starts at rest from playing its idle clip.
void KaltorFlier::InitBase(WeaponLight* w, int slot, int max) {
    weapon = w;
    if (w) LaunchedBy(w->gameObject());
    SetSlot(slot, max);
    lastStatus = KaltorStatus::idle;
    SetTrigger(false);  // it strikes only once launched
    if (const HeroRef hero = Hero()) rotaPos = SlotPosition(hero.position());
}

void KaltorFlier::SetSlot(int slot, int max) {
    id = slot;
    // Slot 1 of 4 gives 2π / 4 × 1, a quarter turn. A max of 0 gives angle 0 instead of dividing
    // by zero.
    progress = defProg =
        max > 0 ? 2 * std::numbers::pi_v<float> / static_cast<float>(max) * static_cast<float>(slot) : 0;
}

Vec3 KaltorFlier::SlotPosition(const Vec3& hero) const {
    // The angle comes from the shared clock, not from a counter in each blade, so blades with the
    // same speed keep their spacing whenever they were made.
    const float angle = time().time() * rotatrSpeed + defProg;
    return hero + Vec3(radius * std::cos(angle), 1, radius * std::sin(angle));
}

void KaltorFlier::LateUpdate() {
    if (const HeroRef hero = Hero()) rotaPos = SlotPosition(hero.position());
}

void KaltorFlier::Init(float, const Vec3&, const platform::Quat&) {
    // A blade still settling in back2Idle may be launched again; only the two flight states
    // refuse.
    if (status == KaltorStatus::attack || status == KaltorStatus::back) return;
    if (GameObject* m = model.get()) m->SetActive(true);
    movespeed = 0;
    // The blade may lag behind its slot, so it jumps there first; the trail is cleared after the
    // jump so that no streak is left across the gap.
    transform().SetPosition(rotaPos);
    ClearTrail();
    mtimer = 0;
    minus = 1;
    After("Fire", kFireDelay, [this] { Fire(); });
    const HeroRef hero = Hero();
    const int choice = hero ? hero.holder->CombatCopies().Equi_Kaltor_Size : 0;
    target = GameManager::_instance ? GameManager::_instance->GetRandomEnemy(choice) : nullptr;
    SetTrigger(false);
    status = KaltorStatus::attack;
}

void KaltorFlier::Fire() {
    CancelTimers();
    movespeed = 1;
    SetTrigger(true);
}

void KaltorFlier::PlayIdleClip() {
    if (clip_idle.empty()) return;
    SoundManager* sound = SoundManager::Instance();
    auto* resources = engine().system<platform::ResourceRegistry>();
    if (sound && resources) sound->PlaySound(resources->LoadClip(clip_idle));
}

void KaltorFlier::Update() {
    // Status changes made further down are noticed here on the next frame, so the clip plays once
    // per return to rest.
    if (status != lastStatus) {
        lastStatus = status;
        if (status == KaltorStatus::idle) PlayIdleClip();
    }
    const HeroRef hero = Hero();
    const float dt = FrameTime();
    platform::Transform& t = transform();
    switch (status) {
        case KaltorStatus::idle: {
            // At fllowSpeed 2 and a frame of 0.02 s the blade closes 4% of the gap. The clamp
            // keeps a long frame from carrying it past the slot.
            t.SetPosition(t.position() + (rotaPos - t.position()) * platform::Clamp01(dt * fllowSpeed));
            t.SetRotation(kPointingUp);
            // OnHitMonster below fills in attack, which is why a blade that has not hit yet waits
            // for a volley.
            if (hero.alive() && hero.target() && attack > 0 && !GameLoading())
                Init(0, Vec3(0.0f), platform::kIdentityRotation);
            break;
        }
        case KaltorStatus::attack: {
            mtimer += dt;
            // movespeed stays 0 until Fire at 0.025 s, so the blade hangs still for about the
            // first half of this phase and then leaves at 1 unit a frame.
            if (mtimer < kStraightSeconds) {
                Advance(t, movespeed);
                break;
            }
            GameObject* aimAt = target.get();
            if (!aimAt) {
                status = KaltorStatus::back;
                break;
            }
            const Vec3 point = aimAt->transform().position() + Vec3(0, 2, 0);
            const float distance = platform::Distance(t.position(), point);
            if (distance > kStrikeReach) {
                // The turn sharpens as the blade closes in: factor 0.5 at 3.7 units, a full turn
                // from 1.85 inwards. Distance is above kStrikeReach here, so the division is
                // sound.
                SteerTowards(t, point, 1.85f / distance);
                Advance(t, kFlightSpeed * dt);
            } else {
                // One last full step at the point. With the target dropped, the next Update sends
                // the blade home even if this step hits nothing.
                FacePoint(t, point);
                target = {};
                Advance(t, movespeed);
            }
            break;
        }
        case KaltorStatus::back: {
            SetTrigger(false);
            const Vec3 home = hero.position() + Vec3(0, 2, 0);
            const float distance = platform::Distance(t.position(), home);
            if (distance < kHomeReach) {
                status = KaltorStatus::back2Idle;
                break;
            }
            SteerTowards(t, home, 2.85f / distance);
            Advance(t, kFlightSpeed * dt);
            break;
        }
        case KaltorStatus::back2Idle: {
            // The settling step is as long as this reach, so a blade 0.6 away steps to 0.1 and is
            // caught next frame instead of leaping back and forth over the slot.
            if (platform::Distance(t.position(), rotaPos) < kSlotReach) {
                status = KaltorStatus::idle;
                ClearTrail();
                t.SetPosition(rotaPos);
            }
            FacePoint(t, rotaPos);
            Advance(t, kSettleStep);
            break;
        }
        case KaltorStatus::none:
            break;
    }
}

void KaltorFlier::OnHitMonster(ITakeDamage& td, GameObject& monster) {
    const HeroRef hero = Hero();
    if (!hero.alive()) return;
    // One monster per launch: others reported in the same physics step as the first are flown past.
    if (status != KaltorStatus::attack) return;
    // Attack is read from the weapon at the moment of the hit and must be set before GetAttack
    // works out the damage. A weapon that is gone counts as 0.
    const WeaponLight* w = weapon.get();
    attack = platform::SaturatingToInt(w ? w->GetAttack() : 0.0f);
    Strike(td, GetAttack(td));
    ShowEffect(fx_hit, monster.transform().position() + Vec3(0, 2, 0), 1);
    if (SoundManager* sound = SoundManager::Instance()) sound->HitLight();
    // Leaving the attack state is what makes the check above turn away further monsters.
    status = KaltorStatus::back;
}

}  // namespace kaltor
