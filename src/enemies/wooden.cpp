/*
 * A dummy that takes no damage: hits only show numbers through the bar manager, and the hero is
 * hurt when he walks into it. Without a bar manager, hits show nothing.
 */
#include "enemies/wooden.h"

#include "core/hero_target.h"
#include "ui/bars/bar_manager.h"

#include "platform/numbers/saturating.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace kaltor {

void Wooden::TakeDamage(int hit, bool crit) {
    BarManager* manager = BarManager::_instance;
    if (!manager) return;
    if (crit)
        manager->ShowHurtCrit(transform().position(), platform::SaturatingMul(hit, 2), 0);
    else
        manager->ShowHurt(transform().position(), hit, 0);
}

void Wooden::SecKill() {
    if (BarManager* manager = BarManager::_instance) manager->ShowPlayerHurt(transform(), "Seckill");
}

void Wooden::OnTriggerEnter(platform::Collider& other) {
    // The hero's body walking into the dummy's trigger; not the dummy touching a trigger of his.
    if (other.isTrigger || other.gameObject().name().find(kPlayerTag) == std::string::npos) return;
    // The damage goes to the tagged hero, since the touching collider's object need not carry the
    // HeroTarget itself.
    platform::GameObject* hero = scene().FindWithTag(kPlayerTag);
    if (HeroTarget* target = hero ? hero->GetComponent<HeroTarget>() : nullptr)
        target->BulletDamage(kWoodenTouchDamage);
}

}  // namespace kaltor
