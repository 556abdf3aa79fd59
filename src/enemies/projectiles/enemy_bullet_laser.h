#pragma once
// A laser beam: a wind-up glow, then for `lifeTime` seconds a beam whose trigger comes back on
// every second frame, so a hero standing in it is touched, and hurt, again and again while it
// lasts. With `desBytree` a tree in its way ends it at once.
//
// The wind-up glow is the child "FirePoint" and the beam the child "Beam" (either may be missing;
// each is shown while it plays, and a particle effect on it plays with it). The beam's trigger is
// the box collider on the laser's own object.

#include "enemies/projectiles/enemy_bullet.h"

#include "platform/scene/handle.h"
#include "platform/scene/routine.h"

#include <string_view>

namespace platform {
class BoxCollider;
}  // namespace platform

namespace kaltor {

// The laser knows the hero by his object's name.
inline constexpr std::string_view kHeroNamePart = "Player";

class EnemyBulletLaser : public EnemyBullet {
public:
    using EnemyBullet::Fire;

    int damage = 0;
    float lifeTime = 0.5f;  // seconds the beam lasts
    platform::ObjectRef firePoint;
    platform::ObjectRef laser;
    platform::Ref<platform::BoxCollider> boxCollider;
    bool desBytree = false;  // trees stop the beam

    void Fire(int dam, float waitTime) override;
    void Stop() override;
    void OnTriggerEnter(platform::Collider& other) override;

    // Whether the beam is burning now (between the wind-up and its end).
    bool Beaming() const { return beaming_; }

protected:
    void Awake() override;

private:
    platform::Routine Burn(float waitTime);
    void End();
    void Show(platform::ObjectRef& effect, bool shown);
    void SetTrigger(bool on);

    bool beaming_ = false;
};

}  // namespace kaltor
