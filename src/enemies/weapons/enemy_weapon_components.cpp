/*
 * Registers each weapon and projectile component under a string name, with a callback that ties
 * template keys to member fields. The keys are the contract with the templates: a member can be
 * renamed freely, but changing a key cuts off templates that use it. Fields that the weapons fill
 * in during an attack, such as damage and target positions, are left unbound.
 */
#include "enemies/weapons/enemy_weapon_components.h"

#include "enemies/projectiles/enemy_bullet_curve.h"
#include "enemies/projectiles/enemy_bullet_drop.h"
#include "enemies/projectiles/enemy_bullet_laser.h"
#include "enemies/projectiles/enemy_bullet_line.h"
#include "enemies/projectiles/enemy_bullet_thorn.h"
#include "enemies/weapons/enemy_attack_drop.h"
#include "enemies/weapons/enemy_attack_laser.h"
#include "enemies/weapons/enemy_far_attack.h"
#include "enemies/weapons/enemy_near_attack.h"
#include "enemies/weapons/enemy_shoot_attack.h"

#include "platform/render/line_renderer.h"
#include "platform/templates/component_factory.h"
#include "platform/templates/property_binder.h"

namespace kaltor {

using platform::PropertyBinder;

void RegisterEnemyWeaponComponents(platform::ComponentFactory& factory) {
    // The weapon's header lists the text names for `attackType`: "jump", "shock" and "def".
    // `attack_Distance` has no key because Fire copies it from the owning Enemy.
    factory.Register<EnemyNearAttack>("EnemyNearAttack", [](PropertyBinder<EnemyNearAttack>& p) {
        p.Field("attackType", &EnemyNearAttack::attackType);
        p.Field("curve", &EnemyNearAttack::curve);
        p.Field("addHeight", &EnemyNearAttack::addHeight);
    });
    factory.Register<EnemyFarAttack>("EnemyFarAttack", [](PropertyBinder<EnemyFarAttack>& p) {
        p.Field("HitRange", &EnemyFarAttack::HitRange);
        p.Field("flySpeed", &EnemyFarAttack::flySpeed);
        // The clip keys fill the name fields, not the clips themselves; Awake later loads the
        // clips by those names.
        p.Field("clip_fire", &EnemyFarAttack::clipFireName);
        p.Field("clip_boom", &EnemyFarAttack::clipBoomName);
    });
    factory.Register<EnemyShootAttack>("EnemyShootAttack", [](PropertyBinder<EnemyShootAttack>& p) {
        // Init overwrites `bulletTemplate`, `distance` and `addHeight` when it gets a long enough
        // path, so these three act as defaults.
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
        // Takes effect only on the scheduled path: with `timers` left at its single 0, Fire starts
        // the volley directly and no lines appear.
        p.Field("_Line", &EnemyShootAttack::_Line);
        p.Field("lineWidth", &EnemyShootAttack::lineWidth);
        // Optional: without it, new aiming lines keep the renderer's own colour.
        p.Reference("lineTemplate", &EnemyShootAttack::lineTemplate);
    });
    factory.Register<EnemyAttackLaser>("EnemyAttackLaser", [](PropertyBinder<EnemyAttackLaser>& p) {
        p.Field("laserTemplate", &EnemyAttackLaser::laserTemplate);
        p.Field("bulletSize", &EnemyAttackLaser::bulletSize);
        p.Field("bulletDistance", &EnemyAttackLaser::bulletDistance);
        // This is the wind-up that counts, since the laser weapon ignores the wait passed to Fire.
        p.Field("waitTimer", &EnemyAttackLaser::waitTimer);
        p.Field("minusAngle", &EnemyAttackLaser::minusAngle);
        p.Field("addHeight", &EnemyAttackLaser::addHeight);
    });
    // Unlike the laser ring, this weapon has no key for a wind-up or a height.
    factory.Register<EnemyAttackDrop>("EnemyAttackDrop", [](PropertyBinder<EnemyAttackDrop>& p) {
        p.Field("strikeTemplate", &EnemyAttackDrop::strikeTemplate);
        p.Field("bulletSize", &EnemyAttackDrop::bulletSize);
        p.Field("bulletDistance", &EnemyAttackDrop::bulletDistance);
        p.Field("minusAngle", &EnemyAttackDrop::minusAngle);
    });
    // The projectile components from here on belong on the root of a projectile template, where
    // TakeProjectile looks for an EnemyBullet.
    factory.Register<EnemyBulletLine>("EnemyBulletLine", [](PropertyBinder<EnemyBulletLine>& p) {
        p.Field("moveSpeed", &EnemyBulletLine::moveSpeed);
        p.Field("hit", &EnemyBulletLine::hit);
    });
    factory.Register<EnemyBulletCurve>("EnemyBulletCurve", [](PropertyBinder<EnemyBulletCurve>& p) {
        p.Field("moveSpeed", &EnemyBulletCurve::moveSpeed);
        p.Field("lifeTime", &EnemyBulletCurve::lifeTime);
        p.Field("attackDistance", &EnemyBulletCurve::attackDistance);
        p.Field("hit", &EnemyBulletCurve::hit);
        // Binds a clip name, as the thorn's key of the same name does.
        p.Field("audioClip", &EnemyBulletCurve::audioClipName);
    });
    factory.Register<EnemyBulletThorn>("EnemyBulletThorn", [](PropertyBinder<EnemyBulletThorn>& p) {
        p.Field("waitTime", &EnemyBulletThorn::waitTime);
        p.Field("hit", &EnemyBulletThorn::hit);
        p.Field("audioClip", &EnemyBulletThorn::audioClipName);
    });
    // The wind-up has no key here because EnemyAttackLaser passes it to each laser's Fire.
    factory.Register<EnemyBulletLaser>("EnemyBulletLaser", [](PropertyBinder<EnemyBulletLaser>& p) {
        p.Field("lifeTime", &EnemyBulletLaser::lifeTime);
        p.Field("desBytree", &EnemyBulletLaser::desBytree);
    });
    factory.Register<EnemyBulletDrop>("EnemyBulletDrop", [](PropertyBinder<EnemyBulletDrop>& p) {
        // The key is `speed` here, while the line and curve projectiles use `moveSpeed`.
        p.Field("speed", &EnemyBulletDrop::speed);
        p.Field("HitRange", &EnemyBulletDrop::HitRange);
        p.Field("hit", &EnemyBulletDrop::hit);
    });
}

}  // namespace kaltor
