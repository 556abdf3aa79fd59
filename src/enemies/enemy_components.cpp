/*
 * Ties the names used in monster templates to component types and to the fields a template may
 * set. The three monster types share one binder, which works for the derived ones because the
 * fields it names belong to Enemy. The dummy binds only its three class values, and the plain
 * weapon binds nothing. Templates find components and fields by these strings, so changing one
 * breaks the templates that use it.
 */
#include "enemies/enemy_components.h"

#include "combat/debuff.h"
#include "enemies/enemy.h"
#include "enemies/enemy_attack.h"
#include "enemies/enemy_boss.h"
#include "enemies/temp_enemy.h"
#include "enemies/wooden.h"

#include "platform/templates/property_binder.h"

#include <string>

namespace kaltor {

namespace {

using platform::PropertyBinder;

// What a monster template sets: the rest comes from the tables when it is spawned.
template <class T>
void BindEnemy(PropertyBinder<T>& p) {
    p.Field("isBoss", &Enemy::isBoss);
    p.Field("barPoint", &Enemy::barPoint);
    p.Field("dieEffect", &Enemy::dieEffect);
    p.Field("farTemplate", &Enemy::farTemplate);
    p.Field("barTemplate", &Enemy::barTemplate);
    // The clip names sit inside clipNames, which a pointer to a member of Enemy cannot reach into,
    // so setters write them.
    p.template Apply<std::string>("clip_hit", [](T& e, const std::string& n) { e.clipNames.clip_hit = n; });
    p.template Apply<std::string>("clip_die", [](T& e, const std::string& n) { e.clipNames.clip_die = n; });
    p.template Apply<std::string>("clip_attack_Far",
                                  [](T& e, const std::string& n) { e.clipNames.clip_attack_Far = n; });
    p.template Apply<std::string>("clip_attack_Near",
                                  [](T& e, const std::string& n) { e.clipNames.clip_attack_Near = n; });
    // Both may stay unset: MinusSpeed and PoisonMinus do nothing without their effect.
    p.Reference("Ice", &Enemy::Ice);
    p.Reference("Poison", &Enemy::Poison);
}

}  // namespace

void RegisterEnemyComponents(platform::ComponentFactory& factory) {
    factory.Register<Enemy>("Enemy", [](PropertyBinder<Enemy>& p) { BindEnemy(p); });
    factory.Register<EnemyBoss>("EnemyBoss", [](PropertyBinder<EnemyBoss>& p) { BindEnemy(p); });
    factory.Register<TempEnemy>("TempEnemy", [](PropertyBinder<TempEnemy>& p) { BindEnemy(p); });
    factory.Register<Wooden>("Wooden", [](PropertyBinder<Wooden>& p) {
        // "type" names the component itself in a template entry, so the class goes by another name.
        p.Field("enemyType", &Wooden::type);
        p.Field("attackType", &Wooden::attackType);
        p.Field("moveType", &Wooden::moveType);
    });
    factory.Register<EnemyAttack>("EnemyAttack");
}

}  // namespace kaltor
