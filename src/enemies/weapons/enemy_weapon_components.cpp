#include "enemies/weapons/enemy_weapon_components.h"

#include "enemies/projectiles/enemy_bullet_curve.h"
#include "enemies/projectiles/enemy_bullet_drop.h"
#include "enemies/projectiles/enemy_bullet_line.h"
#include "enemies/weapons/enemy_attack_drop.h"
#include "enemies/weapons/enemy_far_attack.h"
#include "enemies/weapons/enemy_near_attack.h"
#include "enemies/weapons/enemy_shoot_attack.h"

#include "platform/templates/component_factory.h"
#include "platform/templates/property_binder.h"

namespace kaltor {

using platform::PropertyBinder;

void RegisterEnemyWeaponComponents(platform::ComponentFactory& factory) {
    factory.Register<EnemyNearAttack>("EnemyNearAttack", [](PropertyBinder<EnemyNearAttack>& p) {
        p.Field("attackType", &EnemyNearAttack::attackType);
        p.Field("curve", &EnemyNearAttack::curve);
        p.Field("addHeight", &EnemyNearAttack::addHeight);
    });
    factory.Register<EnemyFarAttack>("EnemyFarAttack", [](PropertyBinder<EnemyFarAttack>& p) {
        p.Field("HitRange", &EnemyFarAttack::HitRange);
        p.Field("flySpeed", &EnemyFarAttack::flySpeed);
    });
    factory.Register<EnemyShootAttack>("EnemyShootAttack", [](PropertyBinder<EnemyShootAttack>& p) {
        p.Field("bulletTemplate", &EnemyShootAttack::bulletTemplate);
        p.Field("size", &EnemyShootAttack::size);
        p.Field("buildTimer", &EnemyShootAttack::buildTimer);
        p.Field("distance", &EnemyShootAttack::distance);
        p.Field("shotTimer", &EnemyShootAttack::shotTimer);
        p.Field("angleSpace", &EnemyShootAttack::angleSpace);
        p.Field("disSpace", &EnemyShootAttack::disSpace);
        p.Field("angleByWord", &EnemyShootAttack::angleByWord);
        p.Field("addHeight", &EnemyShootAttack::addHeight);
        p.Field("timers", &EnemyShootAttack::timers);
    });
    factory.Register<EnemyAttackDrop>("EnemyAttackDrop", [](PropertyBinder<EnemyAttackDrop>& p) {
        p.Field("strikeTemplate", &EnemyAttackDrop::strikeTemplate);
        p.Field("bulletSize", &EnemyAttackDrop::bulletSize);
        p.Field("bulletDistance", &EnemyAttackDrop::bulletDistance);
        p.Field("minusAngle", &EnemyAttackDrop::minusAngle);
    });
    factory.Register<EnemyBulletLine>("EnemyBulletLine", [](PropertyBinder<EnemyBulletLine>& p) {
        p.Field("moveSpeed", &EnemyBulletLine::moveSpeed);
        p.Field("hit", &EnemyBulletLine::hit);
    });
    factory.Register<EnemyBulletCurve>("EnemyBulletCurve", [](PropertyBinder<EnemyBulletCurve>& p) {
        p.Field("moveSpeed", &EnemyBulletCurve::moveSpeed);
        p.Field("lifeTime", &EnemyBulletCurve::lifeTime);
        p.Field("attackDistance", &EnemyBulletCurve::attackDistance);
        p.Field("hit", &EnemyBulletCurve::hit);
    });
    factory.Register<EnemyBulletDrop>("EnemyBulletDrop", [](PropertyBinder<EnemyBulletDrop>& p) {
        p.Field("speed", &EnemyBulletDrop::speed);
        p.Field("HitRange", &EnemyBulletDrop::HitRange);
        p.Field("hit", &EnemyBulletDrop::hit);
    });
}

}  // namespace kaltor
