#include "combat/hero_weapon_wiring.h"

#include "combat/player_controller.h"
#include "combat/weapon.h"
#include "combat/weapon_light.h"
#include "combat/weapon_model.h"

#include "platform/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

#include <memory>

namespace kaltor {

namespace {

// What the seam built, shared by its calls; weak references, so a weapon or model destroyed by
// someone else reads as gone.
struct Armoury {
    platform::Ref<Weapon> weapon;
    platform::ObjectRef model;
};

// The colour of the kind's blade at that quality: the first mesh material of its template.
std::shared_ptr<platform::Material> BladeMaterial(platform::Scene& scene, WeaponType kind, int quality) {
    platform::GameObject* copy = scene.Instantiate(BladeTemplatePath(kind, quality));
    if (!copy) return nullptr;
    std::shared_ptr<platform::Material> material;
    if (auto* mesh = copy->GetComponentInChildren<platform::MeshRenderer>(true))
        material = mesh->sharedMaterial();
    // The copy only lent its colour; it must never fly or be seen.
    copy->SetActive(false);
    scene.Destroy(*copy);
    return material;
}

// The hand the heavy blade snaps to during a swing: the model's right arm, else the hero himself.
platform::Transform* HandAnchor(PlayerController& hero) {
    if (platform::Transform* arm = hero.transform().Find("Model/ArmR")) return arm;
    return &hero.transform();
}

void BuildFloatingModel(Armoury& armoury, PlayerController& hero, WeaponType kind, int quality) {
    platform::Scene& scene = hero.scene();
    std::string_view path = kind == WeaponType::Weight ? kWeightModelTemplate : kCycleModelTemplate;
    platform::GameObject* made = scene.Instantiate(path);
    auto* model = made ? made->GetComponent<WeaponModel>() : nullptr;
    if (!model) {
        platform::LogWarning(
            "The floating weapon model \"{}\" is missing or has no WeaponModel, so the hero's weapon "
            "shows no model beside him; check content/Templates/{}.json",
            path, path);
        if (made) scene.Destroy(*made);
        return;
    }
    model->target = &hero.gameObject();
    made->transform().SetPosition(hero.transform().position());
    auto material = BladeMaterial(scene, kind, quality);
    if (kind == WeaponType::Weight)
        model->InitWeight(material, HandAnchor(hero));
    else
        model->InitWeight(material);
    armoury.model = made;
}

}  // namespace

void WireHeroWeapons(PlayerController& hero) {
    auto armoury = std::make_shared<Armoury>();
    hero.weaponSeam.destroy = [armoury, &hero] {
        if (Weapon* w = armoury->weapon.get()) w->DestoryWeapon();
        armoury->weapon = {};
        if (platform::GameObject* model = armoury->model.get()) hero.scene().Destroy(*model);
        armoury->model = {};
    };
    hero.weaponSeam.build = [armoury](PlayerController& h, WeaponType kind, int quality) {
        platform::GameObject& body = h.gameObject();
        Weapon* weapon =
            kind == WeaponType::Light ? &body.AddComponent<WeaponLight>() : &body.AddComponent<Weapon>();
        armoury->weapon = weapon;
        if (kind != WeaponType::Light) BuildFloatingModel(*armoury, h, kind, quality);
        weapon->Init(static_cast<int>(kind), quality);
    };
    hero.weaponSeam.startAttack = [armoury](int index) {
        if (Weapon* w = armoury->weapon.get()) w->StartAttack(index);
    };
    hero.weaponSeam.modelAttack = [armoury](int index) {
        if (platform::GameObject* model = armoury->model.get())
            if (auto* m = model->GetComponent<WeaponModel>()) m->Attack(index);
    };
}

}  // namespace kaltor
