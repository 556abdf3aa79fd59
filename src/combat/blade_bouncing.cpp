/*
 * Flies a blade from monster to monster and then home to its hero. Init parks it with the trigger
 * off and starts a delay; Fire then frees it, arms it and searches for monsters. With some found,
 * the Bounce routine steers it; with none, Update flies it straight until a timer calls End.
 * Bounce hands over to Update through `moveForword` and `back`, so the two do not steer at once.
 * Hits arrive separately through the trigger and count `bounce` down, which can end the blade in
 * the middle of a visit.
 */
#include "combat/blade_bouncing.h"

#include "combat/blade_damage.h"
#include "combat/blade_steering.h"
#include "core/sound_manager.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/numbers/saturating.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

#include <algorithm>

namespace kaltor {

using platform::GameObject;
using platform::ObjectRef;
using platform::Vec3;

namespace {

// A handle can still resolve after the monster was switched off or lost its tag, so all three are
// checked before it counts as a target.
bool StillAMonster(const ObjectRef& ref) {
    GameObject* m = ref.get();
    return m && m->activeInHierarchy() && m->CompareTag(kEnemyTagName);
}

}  // namespace

void KaltorCycle::ResetFlight() {
    enemis.clear();
    moveForword = false;
    moveindex = 0;
    back = false;
    otherGo = {};
}

void KaltorCycle::Init(float a, const Vec3& position, const platform::Quat& rotation) {
    // A blade made without the pool starts here, so the last flight's state goes here too.
    StopAllRoutines();
    // The routine is stopped first because it indexes `enemis`, which this empties.
    ResetFlight();
    mtimer = 0;
    attack = platform::SaturatingToInt(a);
    movespeed = 0;
    PlaceAndTurn(position, rotation);
    back = false;
    SetTrail(false);
    minus = 1;
    const HeroRef hero = Hero();
    // Copied once per launch, so a bonus gained during the flight counts from the next one. The
    // launcher must already be set here.
    bounce = hero ? hero.holder->CombatCopies().Equi_Bounce_Enemy : 0;
    SetTrigger(false);
    After("Fire", kFireDelay, [this] { Fire(); });
    GrowFromZero(kGrownScale, kGrowSeconds);
}

void KaltorCycle::Fire() {
    Detach();
    SetTrail(true);
    SetTrigger(true);
    GameObject* heroTarget = Hero().target();
    // The search is centred on the hero's target object, and on the blade itself when there is
    // none.
    enemis = MonstersAround(heroTarget ? heroTarget->transform().position() : transform().position());
    if (!enemis.empty()) {
        StartRoutine(Bounce());
        return;
    }
    moveForword = true;
    After("End", kStraightSeconds, [this] { End(); });
}

std::vector<ObjectRef> KaltorCycle::MonstersAround(const Vec3& center) const {
    std::vector<ObjectRef> found;
    auto* physics = engine().system<platform::PhysicsWorld>();
    if (!physics) return found;
    platform::LayerMask mask = platform::LayerMask::All();
    const int layer = physics->NameToLayer(kEnemyTagName);
    // The layer only narrows the search; the tag test below decides in either case, so falling
    // back to all layers finds the same kind of object at a higher cost.
    if (layer >= 0) {
        mask = platform::LayerMask::Of({layer});
    } else {
        platform::LogOnce(
            platform::LogLevel::Warning, "blade:no-enemy-layer",
            "no physics layer is named \"Enemy\"; bouncing blades look for monsters by their tag "
            "on every layer. Name the monsters' layer with PhysicsWorld::SetLayerName");
    }
    for (platform::Collider* c : physics->OverlapSphere(center, kSearchRadius, mask)) {
        GameObject& o = c->attachedObject();
        if (!o.CompareTag(kEnemyTagName)) continue;
        // A monster carries a body and a trigger range; it is one monster to visit.
        ObjectRef ref = o.ref();
        if (std::find(found.begin(), found.end(), ref) == found.end()) found.push_back(ref);
    }
    return found;
}

// Removes dead entries at the index without advancing, since erasing moves the next one into its
// place. With the index at 1 in [A, dead, C], the list becomes [A, C] and C is next. False means
// the end of the list was reached, even if live monsters remain before the index.
bool KaltorCycle::SkipDeadAtIndex() {
    while (moveindex < static_cast<int>(enemis.size()) &&
           !StillAMonster(enemis[static_cast<size_t>(moveindex)]))
        enemis.erase(enemis.begin() + moveindex);
    return moveindex < static_cast<int>(enemis.size());
}

void KaltorCycle::FinishBounce() {
    moveForword = true;
    back = true;
}

// Each turn of the loop either waits a frame, ends the routine, or drops or passes a missing
// monster, so it cannot spin within one frame. `retired()` is tested again after every wait
// because a hit may have ended the blade meanwhile.
platform::Routine KaltorCycle::Bounce() {
    moveindex = 0;
    if (GameObject* heroTarget = Hero().target(); enemis.size() > 1 && heroTarget) {
        const Vec3 from = heroTarget->transform().position();
        auto distance = [&](const ObjectRef& ref) {
            GameObject* m = ref.get();
            // A vanished monster counts as infinitely far, which keeps the ordering consistent and
            // puts it last.
            return m ? platform::Distance(from, m->transform().position())
                     : platform::PhysicsWorld::kInfinity;
        };
        std::stable_sort(enemis.begin(), enemis.end(),
                         [&](const ObjectRef& a, const ObjectRef& b) { return distance(a) < distance(b); });
    }
    float t = 0;
    while (!retired()) {
        if (moveindex >= static_cast<int>(enemis.size())) {
            FinishBounce();
            co_return;
        }
        // Frozen for as long as the game is loading, like every other blade.
        if (GameLoading()) {
            co_await platform::NextFrame();
            continue;
        }
        const float step = FrameTime();
        if (enemis.size() == 1) {
            GameObject* m = enemis.front().get();
            if (!m) {
                moveindex += 1;
                continue;
            }
            const Vec3 facing = transform().forward();
            const Vec3 at = m->transform().position();
            // A lone monster is flown through, not stopped at: the aim lies 2 units past it along
            // the blade's facing, at height 2. A monster at (5, 0, 0) with the blade facing +x
            // gives (7, 2, 0).
            const Vec3 aim(at.x + facing.x * 2, 2, at.z + facing.z * 2);
            FacePoint(transform(), aim);
            if (platform::Distance(transform().position(), aim) < 1) moveindex += 1;
            MoveToward(transform(), aim, kVisitSpeed * step);
            co_await platform::NextFrame();
            continue;
        }
        GameObject* m = enemis[static_cast<size_t>(moveindex)].get();
        if (!m) {
            // Gone since the search: as if it had died.
            if (!SkipDeadAtIndex()) {
                bounce = 0;
                FinishBounce();
                co_return;
            }
            continue;
        }
        const Vec3 at = m->transform().position();
        const Vec3 aim(at.x, 2, at.z);
        FacePoint(transform(), aim);
        const float dist = platform::Distance(transform().position(), aim);
        if (dist < kArrive) {
            // The round wraps: with three monsters, index 2 is followed by 0, so they are visited
            // again while bounces last.
            moveindex = (moveindex + 1) % static_cast<int>(enemis.size());
            if (SkipDeadAtIndex() && bounce >= 0) {
                t = 0;
                co_await platform::NextFrame();
                continue;
            }
            // With the count at 0, one more hit on the way home takes it to -1 and ends the blade.
            bounce = 0;
            FinishBounce();
            co_return;
        }
        if (dist > kFar) {
            // While far away, the blade covers a share of the remaining gap that rises with the
            // time spent on this visit: half of it per frame once `t` is half of `timeLenght`.
            // Nearer, it moves at a steady speed.
            t += step;
            const Vec3 p = transform().position();
            transform().SetPosition(p + (aim - p) * platform::Clamp01(t / timeLenght));
        } else {
            MoveToward(transform(), aim, kVisitSpeed * step);
        }
        co_await platform::NextFrame();
    }
}

void KaltorCycle::Update() {
    if (retired() || !moveForword || GameLoading()) return;
    if (!back) {
        Advance(transform(), 1);
        return;
    }
    const HeroRef hero = Hero();
    // With the hero gone there is nowhere to return to, so the blade ends where it is.
    if (!hero) {
        Retire();
        return;
    }
    const Vec3 home = hero.position() + Vec3(0, 2, 0);
    if (platform::Distance(transform().position(), home) < kHomeReach) {
        Retire();
        return;
    }
    FacePoint(transform(), home);
    MoveToward(transform(), home, kReturnSpeed * FrameTime());
}

void KaltorCycle::OnHitMonster(ITakeDamage& td, GameObject& monster) {
    otherGo = monster.ref();
    // Worked out before `minus` drops below, so the weakening from this hit is felt only by the
    // next one.
    const int damage = platform::SaturatingToInt(minus * static_cast<float>(GetAttack(td)));
    Strike(td, damage);
    ShowEffect(fx_hit, monster.transform().position() + Vec3(0, 2, 0), 1);
    if (SoundManager* sound = SoundManager::Instance()) sound->HitCycle();
    bounce -= 1;
    if (minus > kLowestMinus) minus -= 0.1f;
    // The test is for below zero, so a blade launched with `bounce` 2 ends on its third hit: 1, 0,
    // -1.
    if (bounce < 0) Retire();
}

}  // namespace kaltor
