#pragma once
// The light weapon: a ring of orbiting blades around the hero (size × (double shots + 1) + angle
// shots × 2 of them). Each volley sends every resting blade at a monster and adds straight side and
// back shots; the side and back shots home on monsters while homing equipment is worn.

#include "combat/weapon.h"

#include "platform/scene/handle.h"

#include <vector>

namespace kaltor {

class KaltorFlier;

class WeaponLight : public Weapon {
public:
    std::vector<platform::Ref<KaltorFlier>> kaltorL;  // the orbiting blades
    int maxSize = 0;

    void Init(int type, int quality) override;
    void DestoryWeapon() override;
    void StartAttack(int status) override;

    void Shoot();
    void SideShoot();
    void BackSoot();
    void BaseShoot();
    // What an orbiting blade deals when it hits: the hero's attack (rage included) × 0.5.
    float GetAttack() const;

protected:
    void OnDestroy() override;
    void ShotCountsChanged() override;

private:
    // Makes or removes orbiting blades until there are `maxSize`, all evenly spaced.
    void FitRing(bool respaceAll);
    void DestroyRing();
    const std::string& StraightTemplate() const;
};

}  // namespace kaltor
