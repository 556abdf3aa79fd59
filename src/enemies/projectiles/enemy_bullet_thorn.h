#pragma once
// Ground spikes: a marker shows where they will come up; after `waitTime` a row of spikes rises
// out of the ground one per frame, each hurting the hero it touches while it stands, and sinks
// again. The spikes stay put whatever they touch; the whole row goes back to the pool 2 seconds
// after the last one started sinking.
//
// The marker is the child "Ring"; every direct child whose name starts with "Spike" is a spike,
// in child order, carrying a box collider (switched on only while the spike is up) and optionally a
// particle effect below it. The colliders sit on the spikes, so each spike gets a small relay that
// passes its contacts to this component.

#include "enemies/projectiles/enemy_bullet.h"

#include "platform/math.h"
#include "platform/scene/handle.h"
#include "platform/scene/routine.h"

#include <vector>

namespace platform {
class BoxCollider;
class ParticleSystem;
}  // namespace platform

namespace kaltor {

inline constexpr std::string_view kThornSpikePrefix = "Spike";
inline constexpr float kThornMoveSeconds = 0.2f;
inline constexpr float kThornUpHeight = 0;
inline constexpr float kThornDownHeight = -2.7f;
inline constexpr float kThornLingerSeconds = 2;
inline constexpr float kThornHitLift = 1;  // the impact effect shows this far above the hero

class EnemyBulletThorn : public EnemyBullet {
public:
    using EnemyBullet::Fire;

    platform::Vec3 target{0.0f};
    float lifeTime = 5;                                           // not read
    std::vector<platform::Ref<platform::ParticleSystem>> bullet;  // one per spike, or none
    float speed = 0;                                              // not read
    int damage = 0;
    std::vector<platform::Ref<platform::BoxCollider>> gos;  // the spikes' colliders
    float waitTime = 1;  // how long the marker shows before the spikes come up

    void Fire(int dam) override;
    void Stop() override;

    // A spike's collider touched `other` (told by the spike's relay).
    void SpikeTouched(platform::Collider& other);
    // The spikes in child order.
    const std::vector<platform::ObjectRef>& spikes() const { return spikes_; }

protected:
    void Awake() override;

private:
    platform::Routine Spikes(uint64_t flight);
    void MoveSpike(size_t index, float height, uint64_t flight, bool rising);
    void SpikeUp(size_t index, uint64_t flight);
    void SpikeDown(size_t index, uint64_t flight);
    void ShowRing(bool shown);
    void SetCollider(size_t index, bool on);

    std::vector<platform::ObjectRef> spikes_;
};

// On each spike: its collider's contacts go to the row it belongs to.
class EnemyThornSpike : public platform::Component {
public:
    platform::Ref<EnemyBulletThorn> row;
    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace kaltor
