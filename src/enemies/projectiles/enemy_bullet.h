#pragma once
// A monster's projectile: a pooled object the weapon places, then fires; from then on it flies,
// hurts the hero and goes back to the pool on its own.
//
// A projectile is handed out many times over its life, and a pool put-away only takes effect a
// frame later, so everything that comes late (a contact in the frame it was returned, a lifetime
// timer of an earlier flight) is checked against the flight it was meant for and dropped otherwise.

#include "core/game_object_pool.h"
#include "core/sound_manager.h"

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {
class GameObject;
}  // namespace platform

namespace kaltor {

class HeroTarget;

class EnemyBullet : public platform::Component, public Common::IResetable {
public:
    std::string TargetTag;  // not read
    std::string hit;        // impact effect template path; empty: none
    // The sound some hits make: a registered clip, or else the clip named by audioClipName, looked
    // up on first use. Neither: silent.
    SoundClip audioClip;
    std::string audioClipName;
    // The monster that fired it: its own body never ends the shot.
    platform::ObjectRef shooter;

    virtual void Fire(int /*dam*/) {}
    virtual void Fire(int /*dam*/, float /*waitTime*/) {}
    virtual void Fire(int /*damage*/, float /*speed*/, float /*waiTime*/) {}
    virtual void Stop() {}

    // Fired on this hand-out and not returned since.
    bool Launched() const { return launched_ && !returned_; }
    // Handed back (or about to be) since its last launch.
    bool Returned() const { return returned_; }
    // The pool hand-out its last launch was made on. A weapon that keeps its projectiles compares it
    // to tell its own flight from a later one of the same pooled object.
    uint64_t Flight() const { return flight_; }

    void OnReset() override;

    // Hands the projectile back to the pool at once; a second call in the same flight does nothing.
    // Without a pool the object is only deactivated.
    void ReturnToPool();

protected:
    // Marks the start of a flight: late calls of earlier flights no longer reach this one.
    void BeginFlight();
    // In flight on the hand-out it was fired on.
    bool Live() const;
    // In flight on the hand-out `flight`, the one a late callback was made for.
    bool LiveFlight(uint64_t flight) const { return flight == flight_ && Live(); }
    // `call` after `delay` scaled seconds, only if the flight that asked is still the live one.
    void AfterFlight(std::string_view name, float delay, std::function<void()> call);

    platform::GameObject* HeroObject() const;
    HeroTarget* Hero() const;
    // The impact effect at `at`, with its template's rotation, gone 2 seconds later.
    void SpawnHit(const platform::Vec3& at);
    // audioClip through the scene's sound manager (nothing without one or without a clip).
    void PlayAudioClip();

private:
    uint64_t CurrentHandOut() const;

    bool launched_ = false;
    bool returned_ = false;
    uint64_t flight_ = 0;  // pool hand-out number of the launch
};

inline constexpr float kBulletHitEffectSeconds = 2;

}  // namespace kaltor
