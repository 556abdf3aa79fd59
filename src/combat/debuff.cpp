/*
 * Runs ice and poison on a monster as two independent routines that count their timers down frame
 * by frame. InitIce and InitPoison only store the figures and start a routine if none is running,
 * so a repeated call feeds new values to the running one. Both routines finish in HideWhenIdle,
 * while ReSetStatus and OnDisable cut them short; EndIce is shared by all these ways out, so the
 * slow is lifted exactly once.
 */
#include "combat/debuff.h"

#include "core/debuff_target.h"
#include "core/i_take_damage.h"

#include "platform/log.h"
#include "platform/numbers/saturating.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

#include <fmt/format.h>

namespace kaltor {

namespace {

// Looked up afresh on each call, so a monster destroyed in the meantime gives null instead of a
// dangling pointer.
template <class T>
T* Find(const platform::ObjectRef& object) {
    platform::GameObject* o = object.get();
    return o ? o->GetComponent<T>() : nullptr;
}

void ReportUnfit(const platform::GameObject& target, const char* what, const char* effect) {
    platform::LogOnce(platform::LogLevel::Warning, fmt::format("debuff:{}:{}", target.name(), effect),
                      fmt::format("The object \"{}\" has no {}, so {} cannot act on it; give the monster's "
                                  "component that interface",
                                  target.name(), what, effect));
}

}  // namespace

DebuffTarget* Debuff::Target() const {
    return Find<DebuffTarget>(target);
}

ITakeDamage* Debuff::Damage() const {
    return Find<ITakeDamage>(target);
}

// The monster's own answer goes first; poison needs only an ITakeDamage, so a target without
// DebuffTarget is judged by whether its object is active.
bool Debuff::TargetActive() const {
    if (const DebuffTarget* t = Target()) return t->IsDebuffTargetActive();
    const platform::GameObject* o = target.get();
    return o && o->activeInHierarchy();
}

void Debuff::InitIce(platform::GameObject& monster, float minus, float timer) {
    // Checked before anything is changed, so an unfit monster leaves the effect object and its
    // timers as they were.
    if (!monster.GetComponent<DebuffTarget>()) return ReportUnfit(monster, "DebuffTarget", "ice");
    // Must come before StartRoutine, because the routines live only as long as this object is
    // active.
    gameObject().SetActive(true);
    target = monster.ref();
    iceTimer = timer;
    iceMinus = minus;
    if (!iceing) StartRoutine(IceRoutine());
}

void Debuff::InitPoison(platform::GameObject& monster, float hurt, float rate, float timer) {
    if (!monster.GetComponent<ITakeDamage>()) return ReportUnfit(monster, "ITakeDamage", "poison");
    gameObject().SetActive(true);
    target = monster.ref();
    poisonRate = rate;
    poisonTimer = timer;
    poisonHurt = hurt;
    if (!poisoning) StartRoutine(PoisonRoutine());
}

platform::Routine Debuff::IceRoutine() {
    iceing = true;
    if (DebuffTarget* t = Target()) {
        t->SetDebuffAnimatorSpeed(kIcedAnimatorSpeed);
        iceMaxSpeed_ = t->DebuffMaxSpeed();
        // A base speed of 4 with iceMinus 0.25 gives 3. The base is kept in iceMaxSpeed_ for
        // EndIce to put back.
        t->SetDebuffMoveSpeed(iceMaxSpeed_ * (1 - iceMinus));
    }
    while (iceTimer > 0) {
        co_await platform::NextFrame();
        iceTimer -= time().deltaTime();
    }
    EndIce();
    HideWhenIdle();
}

platform::Routine Debuff::PoisonRoutine() {
    poisoning = true;
    float sinceTick = 0;
    while (poisonTimer > 0) {
        co_await platform::NextFrame();
        float dt = time().deltaTime();
        poisonTimer -= dt;
        sinceTick += dt;
        // The tick falls on the first frame at or past the rate and counting restarts from zero:
        // at rate 0.5 with frames of 0.2 s it comes at 0.6 s.
        if (sinceTick < poisonRate) continue;
        sinceTick = 0;
        if (!TargetActive()) break;
        if (ITakeDamage* victim = Damage()) victim->TakeDamage(platform::SaturatingToInt(poisonHurt), false);
        // The hit may have ended the effect (the monster reset or this object gone).
        if (!poisoning || !gameObject().activeInHierarchy()) co_return;
        if (platform::ParticleSystem* fx = poisonFX.get()) {
            fx->Stop();  // each tick shows its own burst
            fx->Play();
        }
    }
    poisoning = false;
    HideWhenIdle();
}

void Debuff::EndIce() {
    // Makes a second call harmless: ReSetStatus and HideWhenIdle switch the object off after the
    // ice has ended, which brings OnDisable here again.
    if (!iceing) return;
    iceing = false;
    if (DebuffTarget* t = Target()) {
        if (t->IsDebuffTargetActive()) t->SetDebuffMoveSpeed(iceMaxSpeed_);
        t->SetDebuffAnimatorSpeed(1);
    }
}

void Debuff::HideWhenIdle() {
    if (!iceing && !poisoning) gameObject().SetActive(false);
}

void Debuff::ReSetStatus() {
    StopAllRoutines();
    // The stopped routine no longer reaches its own EndIce, so the slow has to be lifted here.
    EndIce();
    poisoning = false;
    gameObject().SetActive(false);
}

void Debuff::OnDisable() {
    EndIce();
    poisoning = false;
}

}  // namespace kaltor
