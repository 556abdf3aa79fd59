#pragma once
// The hero as monsters see it. Monsters find it on the object tagged "Player" (its position is that
// object's), chase it while it lives, hurt it by touch and heal it when they die. The hero's
// controller derives from this.

#include "platform/scene/component.h"

#include <string_view>

namespace kaltor {

inline constexpr std::string_view kPlayerTag = "Player";

class HeroTarget : public platform::Component {
public:
    virtual bool IsHeroDead() const = 0;
    // A monster died: the hero's heal on kill, as his attribute sheet gives it.
    virtual void ReHpByKill() = 0;
    // The hero touched a monster dealing `damage`.
    virtual void TrigerDamage(int damage) = 0;
    // A projectile (or the training dummy) hit the hero for `damage`.
    virtual void BulletDamage(int damage) = 0;
};

}  // namespace kaltor
