#pragma once
// The base of every flying blade the hero launches. A weapon makes a blade (most kinds come from the
// object pool) and calls Init; from then on the blade moves itself, finds monsters with its trigger
// volume and ends its own life: back to the pool, or destroyed when it was not pooled.
//
// A blade's life ends once. From the moment it ends (Retire), it deals no more hits, even to monsters
// reported in the same physics step, and it stops moving, although the pool only deactivates it in a
// later frame. Its timers (a launch delay, the end of its flight) belong to the one use they were
// started in: ending the blade cancels them, and a timer that still comes due after the object was
// put away and handed out again does nothing to the new flight.

#include "combat/blade_damage.h"
#include "combat/weapon_holder.h"

#include "core/game_object_pool.h"

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {
class BoxCollider;
class Collider;
class RandomSource;
class TrailRenderer;
}  // namespace platform

namespace kaltor {

class ITakeDamage;

inline constexpr std::string_view kEnemyTagName = "Enemy";

class Kaltor : public platform::Component, public Common::IResetable, public Common::IOnDestory {
public:
    int type = 0;                                    // not read by any kind
    float movespeed = 0;                             // forward advance per frame
    platform::Ref<platform::TrailRenderer> line;     // the trail; the first one in the blade when unset
    int attack = 0;                                  // base damage of this blade
    float minus = 1;                                 // damage multiplier
    platform::Ref<platform::BoxCollider> mcollider;  // the trigger volume; the blade's own box when unset
    // The blade's looks. The grow-in at launch scales this, not the blade: a trigger that grew from
    // nothing would pass through monsters between physics steps at a unit a frame. Unset: the blade
    // itself grows.
    platform::ObjectRef body;

    // The pool's notifications: a hand-out starts a fresh use; a put-away ends the current one.
    void OnReset() override;
    void OnDestorys() override;

    // Launches the blade with `attack` damage (cut to an int) from `position` facing `rotation`.
    virtual void Init(float attack, const platform::Vec3& position, const platform::Quat& rotation);

    // The hero who launched this blade: the object its weapon sits on. Set at each launch, before
    // Init; a blade nobody launched has no hero and strikes with no bonus and no chances.
    void LaunchedBy(platform::GameObject& hero);

    // The damage rule against `td`, with the hero's copied bonuses.
    int GetAttack(const ITakeDamage& td) const;

    // Ends this use of the blade: back to the pool when it came from there, else destroyed. Only the
    // first call of a use does anything.
    void Retire();
    // Whether this use has ended.
    bool retired() const { return retired_; }

    void OnTriggerEnter(platform::Collider& other) override;

protected:
    void Awake() override;

    // A monster entered the trigger of a live blade: its damage contract and its object.
    virtual void OnHitMonster(ITakeDamage& td, platform::GameObject& monster) = 0;
    // Called by OnReset and by Init, before a new flight: clear what the last use left.
    virtual void ResetFlight() {}

    // Scaled seconds later, `call` runs if this is still the same use of the blade and it has not
    // ended. A second After with the same name replaces the first.
    void After(std::string_view name, float delay, std::function<void()> call);
    void CancelTimers();

    void PlaceAndTurn(const platform::Vec3& position, const platform::Quat& rotation);
    void SetTrigger(bool on);
    // Trail: off stops emitting and wipes it, on starts emitting.
    void SetTrail(bool on);
    void ClearTrail();
    // Scale set to 0 and grown to `size` (times the body's own scale) in `seconds`.
    void GrowFromZero(float size, float seconds);
    // Off every parent, keeping the world pose.
    void Detach();

    // A hit effect from the pool at `at`, put away `seconds` later.
    void ShowEffect(const std::string& templatePath, const platform::Vec3& at, float seconds);

    // The launching hero, through the handle LaunchedBy left; none once that object is gone.
    HeroRef Hero() const;
    // The blow of a hit: the leech heal, then the kill and crit rolls with the launcher's copied
    // chances, then the damage.
    HitRoll Strike(ITakeDamage& td, int damage) const;
    bool GameLoading() const;
    platform::RandomSource* Random() const;
    float FrameTime() const;

private:
    uint64_t HandOutNow() const;

    platform::ObjectRef launcher_;
    platform::Vec3 bodyScale_{1.0f};
    bool retired_ = false;
    uint64_t use_ = 0;  // counts uses, so a timer knows the one it was started in
};

// A hit effect at `at`, played from its start and gone `seconds` of real time later: from the
// object pool under its template's name, or instantiated and destroyed when there is no pool.
void ShowPooledEffect(platform::Scene& scene, const std::string& templatePath, const platform::Vec3& at,
                      float seconds);

}  // namespace kaltor
