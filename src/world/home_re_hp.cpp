#include "world/home_re_hp.h"

#include "combat/player_controller.h"
#include "progress/player_message.h"
#include "world/room_records.h"

#include "platform/animation/tween_system.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace kaltor {

int HomeReHp::HealAmount() {
    return static_cast<int>(static_cast<float>(PlayerMessage::HP_Max()) * kHealShare);
}

void HomeReHp::OnEnable() {
    transform().SetLocalScale(platform::Vec3(0.0f));
    if (auto* tweens = engine().system<platform::TweenSystem>())
        tweens->ScaleTo(transform(), platform::Vec3(kHealZoneScale), kHealZoneGrowSeconds);
    else
        transform().SetLocalScale(platform::Vec3(kHealZoneScale));  // no tweens: at full size at once
}

void HomeReHp::OnDisable() {
    // Routines end with the object's activity; a disabled component keeps them.
    if (!gameObject().activeInHierarchy()) {
        healing_ = false;
        relife = false;
    }
}

void HomeReHp::OnTriggerEnter(platform::Collider& other) {
    if (!other.gameObject().CompareTag(kHeroTag)) return;
    relife = true;
    // Back in before the running beat ended: that routine goes on, a second one would heal twice.
    if (healing_) return;
    healing_ = true;
    if (!StartRoutine(Heal())) healing_ = false;
}

void HomeReHp::OnTriggerExit(platform::Collider& other) {
    if (other.gameObject().CompareTag(kHeroTag)) relife = false;
}

platform::Routine HomeReHp::Heal() {
    healing_ = true;
    while (relife) {
        if (PlayerController* hero = PlayerController::_instance) hero->AddHP(HealAmount());
        co_await platform::WaitSeconds(kHealBeatSeconds);
    }
    healing_ = false;
}

}  // namespace kaltor
