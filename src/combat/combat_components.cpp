/*
 * Tells the component factory which template keys fill which members of the combat components.
 * Each Register call pairs a type name with a binder function, and that function lists the keys
 * the type accepts. Types that share the members of a base get them through BindBlade or
 * BindWeapon, called from their own binder, so a key added there reaches every type that calls the
 * helper. Values are bound with Field and links to other components with Reference.
 */
#include "combat/combat_components.h"

#include "combat/blade.h"
#include "combat/blade_bezier.h"
#include "combat/blade_bob.h"
#include "combat/blade_bouncing.h"
#include "combat/blade_flier.h"
#include "combat/blade_line.h"
#include "combat/blade_parabola.h"
#include "combat/blade_thunder.h"
#include "combat/blade_weight.h"
#include "combat/debuff.h"
#include "combat/weapon.h"
#include "combat/weapon_light.h"
#include "combat/weapon_model.h"

#include "platform/animation/animator.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "platform/templates/component_factory.h"
#include "platform/templates/property_binder.h"

namespace platform {

// Lets a DebuffType be written as a word in a template. It must be specialised before the Debuff
// binder below uses the enum, and in the namespace of the primary template.
template <>
struct TemplateEnumNames<kaltor::DebuffType> {
    // The spelling counts: "none" starts with a small letter, the other two with a capital. A new
    // enumerator needs a line here before templates can name it.
    static constexpr std::pair<std::string_view, kaltor::DebuffType> kNames[] = {
        {"none", kaltor::DebuffType::none},
        {"Ice", kaltor::DebuffType::Ice},
        {"Poison", kaltor::DebuffType::Poison},
    };
};

}  // namespace platform

namespace kaltor {

namespace {

using platform::PropertyBinder;

// T must derive from Kaltor, since the member pointers are those of the base. Binding through T
// keeps one list of keys for the blade types that call this.
template <class T>
void BindBlade(PropertyBinder<T>& p) {
    p.Field("type", &Kaltor::type);
    p.Reference("line", &Kaltor::line);
    p.Reference("mcollider", &Kaltor::mcollider);
    // The template refers to a MeshRenderer, but `body` holds the object that carries it, so the
    // setter steps from the component to its object. The word `template` is needed because the
    // type of `p` depends on T.
    p.template Reference<platform::MeshRenderer>(
        "body", [](T& k, platform::MeshRenderer& r) { k.body = &r.gameObject(); });
}

// Shared by Weapon and WeaponLight, which take the same two keys; T must be Weapon or derive from
// it.
template <class T>
void BindWeapon(PropertyBinder<T>& p) {
    p.Field("kaltorTemplate_Back", &Weapon::kaltorTemplate_Back);
    p.Field("kaltorTemplate_Trace", &Weapon::kaltorTemplate_Trace);
}

}  // namespace

// The strings are the contract with the template files: renaming a member in C++ is harmless as
// long as its key stays, while changing a key or type name cuts off the templates that use it. The
// odd spellings, such as "rotatrSpeed" and "timeLenght", are therefore part of the format.
void RegisterCombatComponents(platform::ComponentFactory& factory) {
    factory.Register<Debuff>("Debuff", [](PropertyBinder<Debuff>& p) {
        p.Field("type", &Debuff::type);
        p.Reference("poisonFX", &Debuff::poisonFX);
    });
    factory.Register<KaltorFlier>("KaltorFlier", [](PropertyBinder<KaltorFlier>& p) {
        BindBlade(p);
        // As with `body`, the link is to the renderer and the member keeps its object.
        p.Reference<platform::MeshRenderer>(
            "model", [](KaltorFlier& f, platform::MeshRenderer& r) { f.model = &r.gameObject(); });
        p.Field("fx_hit", &KaltorFlier::fx_hit);
        p.Field("clip_idle", &KaltorFlier::clip_idle);
        p.Field("rotatrSpeed", &KaltorFlier::rotatrSpeed);
        p.Field("radius", &KaltorFlier::radius);
        p.Field("fllowSpeed", &KaltorFlier::fllowSpeed);
    });
    factory.Register<KaltorWeight>("KaltorWeight", [](PropertyBinder<KaltorWeight>& p) {
        BindBlade(p);
        p.Field("fx_hit", &KaltorWeight::fx_hit);
        p.Reference("trail", &KaltorWeight::trail);
    });
    factory.Register<KaltorCycle>("KaltorCycle", [](PropertyBinder<KaltorCycle>& p) {
        BindBlade(p);
        p.Field("fx_hit", &KaltorCycle::fx_hit);
        p.Field("timeLenght", &KaltorCycle::timeLenght);
    });
    // KaltorLine and KaltorLight bind no keys beyond the shared blade ones.
    factory.Register<KaltorLine>("KaltorLine", [](PropertyBinder<KaltorLine>& p) { BindBlade(p); });
    factory.Register<KaltorLight>("KaltorLight", [](PropertyBinder<KaltorLight>& p) { BindBlade(p); });
    // Unlike the blade types above, this one does not go through BindBlade, so "fx" is its only
    // key.
    factory.Register<ThunderKaltor>(
        "ThunderKaltor", [](PropertyBinder<ThunderKaltor>& p) { p.Field("fx", &ThunderKaltor::fx); });
    factory.Register<MoveUpDown>("MoveUpDown", [](PropertyBinder<MoveUpDown>& p) {
        p.Field("minus", &MoveUpDown::minus);
        p.Field("add", &MoveUpDown::add);
        p.Reference<platform::MeshRenderer>(
            "blade", [](MoveUpDown& m, platform::MeshRenderer& r) { m.blade = &r.gameObject(); });
        // `trail` is an object here, while KaltorWeight binds its own `trail` directly as a
        // reference; the same key therefore needs a setter in this binder.
        p.Reference<platform::TrailRenderer>(
            "trail", [](MoveUpDown& m, platform::TrailRenderer& r) { m.trail = &r.gameObject(); });
        p.Reference("modelAnimator", &MoveUpDown::modelAnimator);
    });
    factory.Register<parabola>("parabola", [](PropertyBinder<parabola>& p) {
        p.Field("attackdistance", &parabola::attackdistance);
        p.Field("backSpeed", &parabola::backSpeed);
        p.Field("attackSpeed", &parabola::attackSpeed);
        p.Field("attackCoolTimer", &parabola::attackCoolTimer);
    });
    factory.Register<BezierMove>("BezierMove", [](PropertyBinder<BezierMove>& p) {
        p.Field("points", &BezierMove::points);
        p.Field("moveSpeed", &BezierMove::moveSpeed);
    });
    factory.Register<WeaponModel>("WeaponModel", [](PropertyBinder<WeaponModel>& p) {
        p.Field("mtype", &WeaponModel::mtype);
        p.Reference("model", &WeaponModel::model);
        p.Reference("model2", &WeaponModel::model2);
        p.Field("offsetHeight", &WeaponModel::offsetHeight);
        p.Field("distance", &WeaponModel::distance);
        p.Field("fllowSpeed", &WeaponModel::fllowSpeed);
        p.Field("dropDownRange", &WeaponModel::dropDownRange);
    });
    factory.Register<Weapon>("Weapon", [](PropertyBinder<Weapon>& p) { BindWeapon(p); });
    factory.Register<WeaponLight>("WeaponLight", [](PropertyBinder<WeaponLight>& p) { BindWeapon(p); });
}

}  // namespace kaltor
