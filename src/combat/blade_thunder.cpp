/*
 * Keeps a blade on a ring around the hero and lets it strike what it touches. Init and UpdateSize
 * set its angle and radius, and LateUpdate eases it towards the place these give at the current
 * time. OnTriggerEnter uses the armed flag as a gate: a strike closes it and a timer opens it
 * again. A blade that was never given to Init stays unarmed.
 */
#include "combat/blade_thunder.h"

#include "combat/blade.h"
#include "combat/blade_steering.h"
#include "combat/weapon_holder.h"
#include "core/i_take_damage.h"
#include "core/sound_manager.h"

#include "platform/numbers/saturating.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

#include <cmath>
#include <numbers>

namespace kaltor {

using platform::Vec3;

namespace {
// Place 1 of 3 lies a third of a turn on; an empty ring gives 0.
float PhaseOf(int index, int max) {
    return max > 0 ? 2 * std::numbers::pi_v<float> / static_cast<float>(max) * static_cast<float>(index) : 0;
}
}  // namespace

void ThunderKaltor::Init(int i, int max, float range) {
    index = i;
    phase = PhaseOf(i, max);
    radius = range;
    armed = true;
}

// The index and the armed flag stay as they are, so a resting blade goes on resting while it
// drifts to its new place.
void ThunderKaltor::UpdateSize(int size, float range) {
    phase = PhaseOf(index, size);
    radius = range;
}

void ThunderKaltor::LateUpdate() {
    const HeroRef hero = FindHero(scene());
    if (!hero) return;
    const Vec3 center = hero.position();
    const float angle = time().time() * kTurnSpeed + phase;
    const Vec3 goal = center + Vec3(radius * std::cos(angle), 1, radius * std::sin(angle));
    platform::Transform& t = transform();
    // A frame of 0.02 s closes 6% of the gap; the clamp prevents overshoot.
    t.SetPosition(t.position() + (goal - t.position()) * platform::Clamp01(time().deltaTime() * kFollow));
    // Its right side faces away from the hero's middle; on the hero's middle it keeps its facing.
    const Vec3 outward = t.position() - (center + Vec3(0, 1, 0));
    const Vec3 right = DirectionOr(Vec3(outward.x, 0, outward.z), t.right());
    // Right crossed with up gives forward: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1).
    t.SetRotation(SafeLookRotation(glm::cross(right, Vec3(0, 1, 0)), t.rotation()));
}

void ThunderKaltor::OnTriggerEnter(platform::Collider& other) {
    // A touch while resting is dropped, not saved for later.
    if (!armed) return;
    platform::GameObject& monster = other.attachedObject();
    if (!monster.CompareTag(kEnemyTagName)) return;
    const HeroRef hero = FindHero(scene());
    if (!hero.alive()) return;
    ITakeDamage* td = monster.GetComponent<ITakeDamage>();
    if (!td) return;
    // The hit skips the roll and the bonuses by kind of monster: an attack of 25 deals 50 and is
    // never critical.
    td->TakeDamage(platform::SaturatingToInt(2 * hero.holder->CombatCopies().mAttack), false);
    ShowPooledEffect(scene(), fx, transform().position(), kEffectSeconds);
    if (SoundManager* sound = SoundManager::Instance()) sound->MagicHit();
    armed = false;
    Invoke("Rearm", kRest, [this] { armed = true; });
}

}  // namespace kaltor
