/*
 * Keeps a ring of orbiting blades as large as the shot counts ask for, and fires a volley at each
 * swing. Init and ShotCountsChanged work out the wanted number in `maxSize`, and FitRing then
 * makes or removes blades until `kaltorL` matches it. A swing event comes in through StartAttack,
 * and Shoot launches the side, back and ring blades in that order. A blade's place in `kaltorL` is
 * also its slot in the ring, so the list and the spacing must change together.
 */
#include "combat/weapon_light.h"

#include "combat/blade.h"
#include "combat/blade_flier.h"
#include "core/sound_manager.h"

#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

namespace kaltor {

using platform::GameObject;

void WeaponLight::Init(int type, int quality) {
    Weapon::Init(type, quality);
    // For example, `size` 2 with one double shot and one angle shot gives 2 × (1 + 1) + 1 × 2 = 6
    // blades.
    maxSize = OrbitingBladeCount(size, Fsize, Asize);
    FitRing(false);
}

void WeaponLight::ShotCountsChanged() {
    const int wanted = OrbitingBladeCount(size, Fsize, Asize);
    // The second test lets a ring that FitRing had to leave short be tried again, even when the
    // wanted number is the same.
    if (wanted == maxSize && static_cast<int>(kaltorL.size()) == maxSize) return;
    maxSize = wanted;
    FitRing(true);
}

void WeaponLight::FitRing(bool respaceAll) {
    // Handles of destroyed blades go first, or they would be counted as blades and hold slots in
    // the ring.
    std::erase_if(kaltorL, [](const platform::Ref<KaltorFlier>& f) { return !f; });
    while (static_cast<int>(kaltorL.size()) > maxSize) {
        if (KaltorFlier* f = kaltorL.back().get()) scene().Destroy(f->gameObject());
        kaltorL.pop_back();
    }
    // Growing from 4 to 6, blades 0 to 3 are respaced for a ring of 6 here, and the loop below
    // gives the new ones slots 4 and 5.
    if (respaceAll)
        for (size_t i = 0; i < kaltorL.size(); ++i)
            if (KaltorFlier* f = kaltorL[i].get()) f->SetSlot(static_cast<int>(i), maxSize);
    while (static_cast<int>(kaltorL.size()) < maxSize) {
        GameObject* go =
            scene().Instantiate(kaltorTemplate, transform().position(), platform::kIdentityRotation);
        KaltorFlier* flier = go ? go->GetComponent<KaltorFlier>() : nullptr;
        if (!flier) {
            if (go) {
                platform::LogOnce(
                    platform::LogLevel::Error, "weapon:no-flier:" + kaltorTemplate,
                    fmt::format("the template '{}' carries no KaltorFlier, so the light weapon has no "
                                "orbiting blades",
                                kaltorTemplate));
                scene().Destroy(*go);
            }
            // Without a flier the list cannot grow, so going on would loop forever.
            return;
        }
        kaltorL.emplace_back(flier);
        flier->InitBase(this, static_cast<int>(kaltorL.size()) - 1, maxSize);
    }
}

void WeaponLight::StartAttack(int status) {
    // Event 0 fires and notes it, so the event that follows fires nothing more; an end event that
    // comes without its swing fires the volley itself. The sound plays for either.
    if (status <= 0) {
        Shoot();
        isShttted = true;
    } else {
        if (!isShttted) Shoot();
        isShttted = false;
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->Shoot(0);
}

void WeaponLight::Shoot() {
    if (!initialised()) return;
    SideShoot();
    BackSoot();
    BaseShoot();
}

const std::string& WeaponLight::StraightTemplate() const {
    return HeroCopies().Equi_TraceEnemy && !kaltorTemplate_Trace.empty() ? kaltorTemplate_Trace
                                                                         : kaltorTemplate_Back;
}

void WeaponLight::SideShoot() {
    // Side and back shots take the copied attack, without the rage bonus.
    const float attack = HeroCopies().mAttack * mAttack;
    for (const BladeLaunch& b : SideVolley(Pose(), Side, heightAdd))
        if (Kaltor* blade = MakeBlade(StraightTemplate(), true)) blade->Init(attack, b.position, b.rotation);
}

void WeaponLight::BackSoot() {
    // An attack of 100 with an `mAttack` of 0.5 gives each blade 50.
    const float attack = HeroCopies().mAttack * mAttack;
    for (const BladeLaunch& b : BackVolley(Pose(), Backs, heightAdd))
        if (Kaltor* blade = MakeBlade(StraightTemplate(), true)) blade->Init(attack, b.position, b.rotation);
}

void WeaponLight::BaseShoot() {
    // The zero attack and pose are only fillers: what a ring blade deals comes from GetAttack.
    for (const platform::Ref<KaltorFlier>& ref : kaltorL)
        if (KaltorFlier* f = ref.get()) f->Init(0, platform::Vec3(0.0f), platform::kIdentityRotation);
}

float WeaponLight::GetAttack() const {
    return HeroAttack() * mAttack;
}

void WeaponLight::DestroyRing() {
    for (const platform::Ref<KaltorFlier>& ref : kaltorL)
        if (KaltorFlier* f = ref.get()) scene().Destroy(f->gameObject());
    // Clearing the list makes a second call harmless, as when OnDestroy follows DestoryWeapon.
    kaltorL.clear();
}

void WeaponLight::DestoryWeapon() {
    DestroyRing();
    DestroyHeldBlades();
    scene().Destroy(*this);
}

void WeaponLight::OnDestroy() {
    // The ring is not parented to the hero, so it would outlive a hero destroyed with its weapon.
    DestroyRing();
    Weapon::OnDestroy();
}

}  // namespace kaltor
