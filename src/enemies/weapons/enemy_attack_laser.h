#pragma once
// A ring of lasers around the monster: they glow through the wind-up, while the monster keeps
// turning to the hero (the ring is its child and turns with it) until half a second before they
// fire, then burn along their directions.
//
// The weapon keeps the lasers of its last attack to hand them back when the next attack starts or
// the monster dies. A laser that ended on its own may already be flying for another monster by
// then; only those still on the flight this weapon gave them are handed back.

#include "enemies/enemy_attack.h"

#include "platform/math.h"
#include "platform/scene/handle.h"
#include "platform/scene/routine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kaltor {

class EnemyBullet;

inline constexpr float kLaserAimStopsBefore = 0.5f;  // seconds before the beams the turning stops

class EnemyAttackLaser : public EnemyAttack {
public:
    struct Fired {
        platform::Ref<EnemyBullet> laser;
        uint64_t flight = 0;
    };

    int attack = 0;
    platform::Vec3 target{0.0f};
    std::string laserTemplate;  // laser template path
    int bulletSize = 4;
    float bulletDistance = 1;
    float waitTimer = 1.5f;  // the wind-up, whatever the monster asks
    float minusAngle = 0;
    float addHeight = 1;
    std::vector<Fired> gos;

    void Fire(int dam, float waitTime) override;
    void Stop() override;

    // The lasers of the last attack still burning or winding up for this weapon.
    std::vector<EnemyBullet*> LiveLasers() const;

protected:
    void OnDestroy() override;

private:
    platform::Routine Track(float seconds);
    void HandBack();
};

}  // namespace kaltor
