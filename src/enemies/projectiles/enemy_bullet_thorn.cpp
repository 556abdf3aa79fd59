/*
 * Raises and lowers a row of spikes, each with its own collider, particle effect and contact
 * relay. Awake builds lists that share one index; Fire resets the spikes and starts Spikes, which
 * waits, sends them up one after another, then down in the same order, and returns the row. Each
 * move reports to SpikeUp or SpikeDown, which switch that spike's collider. Contacts reach the
 * relay on the spike, which passes them to SpikeTouched on the row.
 */
#include "enemies/projectiles/enemy_bullet_thorn.h"

#include "core/hero_target.h"
#include "enemies/projectiles/enemy_bullet_curve.h"

#include "platform/animation/tween_system.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace kaltor {

void EnemyBulletThorn::Awake() {
    spikes_.clear();
    gos.clear();
    bullet.clear();
    for (platform::Transform* child : transform().children()) {
        platform::GameObject& spike = child->gameObject();
        if (!spike.name().starts_with(kThornSpikePrefix)) continue;
        spikes_.push_back(spike.ref());
        // An entry is added even when the spike has no box or effect, so index i means the same
        // spike in all three lists.
        gos.emplace_back(spike.GetComponent<platform::BoxCollider>());
        bullet.emplace_back(spike.GetComponentInChildren<platform::ParticleSystem>(true));
        // A relay already present is reused: a second one on the same spike would report each
        // contact twice.
        auto* relay = spike.GetComponent<EnemyThornSpike>();
        if (!relay) relay = &spike.AddComponent<EnemyThornSpike>();
        relay->row = this;
    }
    for (size_t i = 0; i < spikes_.size(); ++i) SetCollider(i, false);
}

void EnemyThornSpike::OnTriggerEnter(platform::Collider& other) {
    if (EnemyBulletThorn* owner = row.get()) owner->SpikeTouched(other);
}

void EnemyBulletThorn::SetCollider(size_t index, bool on) {
    if (index >= gos.size()) return;
    if (platform::BoxCollider* box = gos[index].get()) box->SetEnabled(on);
}

void EnemyBulletThorn::ShowRing(bool shown) {
    if (platform::Transform* ring = transform().Find("Ring")) ring->gameObject().SetActive(shown);
}

void EnemyBulletThorn::Fire(int dam) {
    target = transform().position();
    damage = dam;
    BeginFlight();
    StopAllRoutines();
    // A reused row starts underground with every spike harmless, whatever its last flight left.
    auto* tweens = engine().system<platform::TweenSystem>();
    for (size_t i = 0; i < spikes_.size(); ++i) {
        platform::GameObject* spike = spikes_[i].get();
        if (!spike) continue;
        // The old move is killed before the spike is placed, or it would go on pulling it away
        // from the start height.
        if (tweens) tweens->KillTweensOf(*spike);
        platform::Vec3 at = spike->transform().position();
        spike->transform().SetPosition({at.x, kThornDownHeight, at.z});
        SetCollider(i, false);
    }
    // BeginFlight has run by now, so this is the number of the new launch and not of the former
    // one.
    StartRoutine(Spikes(Flight()));
}

void EnemyBulletThorn::Stop() {
    StopAllRoutines();
}

platform::Routine EnemyBulletThorn::Spikes(uint64_t flight) {
    ShowRing(true);
    co_await platform::WaitSeconds(waitTime);
    ShowRing(false);
    // Starts are one frame apart: with 4 spikes the rises begin in frames 0 to 3 and the descents
    // in frames 4 to 7.
    for (size_t i = 0; i < spikes_.size(); ++i) {
        MoveSpike(i, kThornUpHeight, flight, true);
        co_await platform::NextFrame();
    }
    for (size_t i = 0; i < spikes_.size(); ++i) {
        MoveSpike(i, kThornDownHeight, flight, false);
        co_await platform::NextFrame();
    }
    co_await platform::WaitSeconds(kThornLingerSeconds);
    ReturnToPool();
}

void EnemyBulletThorn::MoveSpike(size_t index, float height, uint64_t flight, bool rising) {
    platform::GameObject* spike = spikes_[index].get();
    if (!spike) return;
    platform::Vec3 at = spike->transform().position();
    platform::Vec3 to{at.x, height, at.z};
    // Captures index and flight by value because the tween calls it after this method has
    // returned.
    auto done = [this, index, flight, rising] {
        if (rising)
            SpikeUp(index, flight);
        else
            SpikeDown(index, flight);
    };
    auto* tweens = engine().system<platform::TweenSystem>();
    if (!tweens) {  // nothing to move it smoothly: it jumps
        spike->transform().SetPosition(to);
        done();
        return;
    }
    // The tween belongs to the spike, so it ends with the row; the flight check keeps a move of an
    // earlier flight from arming the spikes of the next one.
    tweens->MoveTo(spike->transform(), to, kThornMoveSeconds).OnComplete(done);
}

void EnemyBulletThorn::SpikeUp(size_t index, uint64_t flight) {
    if (!LiveFlight(flight)) return;
    SetCollider(index, true);
    if (index < bullet.size())
        if (platform::ParticleSystem* effect = bullet[index].get()) effect->Play();
    // Only odd indices sound: a row of 5 spikes plays the clip twice, for 1 and 3, not five times.
    if (index % 2 == 1) PlayAudioClip();
}

void EnemyBulletThorn::SpikeDown(size_t index, uint64_t /*flight*/) {
    // Whatever became of the flight, a spike that went down must not stay armed.
    SetCollider(index, false);
}

// A contact does not end the flight: the row stays until Spikes returns it, so several spikes can
// each hurt the hero.
void EnemyBulletThorn::SpikeTouched(platform::Collider& other) {
    if (!Live()) return;
    platform::GameObject& struck = other.attachedObject();
    if (struck.CompareTag(kPlayerTag)) {
        if (auto* hero = struck.GetComponent<HeroTarget>()) hero->BulletDamage(damage);
        SpawnHit(struck.transform().position() + platform::Vec3(0, kThornHitLift, 0));
    } else if (struck.CompareTag(kWallTag)) {
        SpawnHit(struck.transform().position());
    }
}

}  // namespace kaltor
