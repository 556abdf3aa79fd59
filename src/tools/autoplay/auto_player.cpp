/*
 * Drives the hero through the joystick, one decision a frame. Update reads the world into a reused
 * snapshot, adds the current errand, lets the brain decide, and steers towards the waypoint it
 * gives. About once a second it also tries one purchase. Steering has two states, straight on and
 * a timed sidestep, which the stuck detector switches to.
 */
#include "tools/autoplay/auto_player.h"

#include "combat/joystick.h"
#include "tools/autoplay/errands.h"
#include "tools/autoplay/spending.h"

#include "platform/engine.h"
#include "platform/random/random_system.h"
#include "platform/time/time.h"

namespace kaltor::autoplay {

using platform::Vec3;

void AutoPlayer::Update() {
    const float dt = time().deltaTime();
    Snapshot& s = snapshot_;
    reader_.ReadInto(scene(), s);
    // Who is worth a walk changes slowly: looked at with the spending, kept in between.
    if (spendWait_ - dt <= 0 && s.canAct)
        errand_ = errands_.Choose(GameErrandOffers(), s.graph, s.hero, time().unscaledTimeExact());
    s.errand = errand_;
    decision_ = brain_.Decide(s);
    Steer(s, dt);
    spendWait_ -= dt;
    // While he is dead or cannot act the wait keeps falling below zero, so the next look comes on
    // the first frame he can.
    if (spendWait_ <= 0 && s.canAct && !s.heroDead) {
        spendWait_ = kSpendEverySeconds;
        Spend(s);
    }
}

void AutoPlayer::OnDisable() {
    Release();
}

void AutoPlayer::Steer(const Snapshot& s, float dt) {
    // Standing still on purpose must not count as being stuck, so the detector starts over.
    if (!decision_.walkTo) {
        stuck_.Reset();
        sidestepLeft_ = 0;
        Release();
        return;
    }
    const Vec3 heading = *decision_.walkTo;
    // The sidestep keeps its direction until its time is up, whatever the brain decides about the
    // way meanwhile.
    if (sidestepLeft_ > 0) {
        sidestepLeft_ -= dt;
        Push(sidestep_);
        return;
    }
    const Vec3 direction = FlatDirection(s.hero, heading);
    if (stuck_.Update(s.hero, heading, true, dt)) {
        // Without a random system he steps left.
        bool left = true;
        if (auto* random = engine().system<platform::RandomSystem>())
            left = random->source().Range(0, 2) == 0;
        sidestep_ = Sidestep(direction, left);
        sidestepLeft_ = kSidestepSeconds;
        ++sidesteps_;
        Push(sidestep_);
        return;
    }
    Push(direction);
}

void AutoPlayer::Spend(const Snapshot& s) {
    std::optional<DoorChoice> next = CheapestLockedNeighbour(s.graph);
    const int nextDoor = next ? next->remaining : 0;
    // The cheaper of the two that leaves the door what it keeps: one purchase a look, so the reserve
    // is judged on the coins as they are.
    std::optional<PurchaseOption> upgrade = ChoosePurchase(s.coins, nextDoor, WornUpgradeOptions());
    std::optional<PurchaseOption> skill =
        ChooseSkillLevel(s.coins, SkillReserve(next, brain_.avoidedRooms()), SkillLevelOptions());
    // At equal cost the upgrade wins: 40 against 40 buys the upgrade, 50 against 40 the skill. A
    // chosen upgrade that fails to go through is not replaced by the skill in the same look.
    if (upgrade && (!skill || upgrade->cost <= skill->cost)) {
        if (BuyWornUpgrade(*upgrade)) ++upgrades_;
    } else if (skill && BuySkillLevelOption(*skill)) {
        ++skillsBought_;
    }
}

void AutoPlayer::Push(const Vec3& direction) {
    if (direction == Vec3(0.0f)) {
        Release();
        return;
    }
    pushing_ = PushJoystick(direction.x, direction.z);
}

void AutoPlayer::Release() {
    // Lets go just of a push made here, so a stick moved by something else is left alone.
    if (!pushing_) return;
    ReleaseJoystick();
    pushing_ = false;
}

}  // namespace kaltor::autoplay
