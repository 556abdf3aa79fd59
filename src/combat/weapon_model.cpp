/*
 * Moves a weapon's model between hovering by the hero and its part in a swing. InitWeight comes
 * first: it finds the hero and sets the hand anchor. Attack then flips `fllow` and starts the
 * scaling, and Update reads `fllow` each frame to either ease towards the hover point or pin the
 * heavy mesh to the anchor.
 */
#include "combat/weapon_model.h"

#include "combat/blade_steering.h"
#include "core/hero_target.h"

#include "platform/animation/tween_system.h"
#include "platform/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

namespace kaltor {

using platform::GameObject;
using platform::Vec3;

void WeaponModel::InitWeight(std::shared_ptr<platform::Material> material, platform::Transform* anchor) {
    if (material) {
        if (platform::MeshRenderer* m = model.get()) m->SetSharedMaterial(material);
        if (platform::MeshRenderer* m = model2.get()) m->SetSharedMaterial(material);
    }
    root = anchor ? anchor->gameObject().ref() : platform::ObjectRef();
    target = scene().FindWithTag(kPlayerTag);
    if (GameObject* t = target.get()) transform().SetPosition(t->transform().position());
    fllow = true;
    // No swing event has index -1, so the first one is not taken for a repeat.
    last = -1;
}

void WeaponModel::InitWeight(std::shared_ptr<platform::Material> material) {
    InitWeight(std::move(material), nullptr);
}

void WeaponModel::ScaleTo(float scale, float seconds, bool settleInHand) {
    auto* tweens = engine().system<platform::TweenSystem>();
    // Update moves the mesh itself in world space during a swing, so its local pose has to be put
    // back before the whole model hovers again.
    auto settle = [this, settleInHand] {
        fllow = true;
        if (!settleInHand) return;
        if (platform::MeshRenderer* m = model.get()) {
            m->transform().SetLocalEulerAngles({90, 0, 0});
            m->transform().SetLocalPosition({0, -0.35f, 0});
        }
    };
    if (!tweens) {
        transform().SetLocalScale(Vec3(scale));
        if (settleInHand) settle();
        return;
    }
    // An older tween would pull the scale towards its own goal at the same time.
    tweens->KillTweensOf(gameObject());
    platform::TweenHandle tween = tweens->ScaleTo(transform(), Vec3(scale), seconds);
    if (settleInHand) tween.OnComplete(settle);
}

void WeaponModel::Attack(int index) {
    if (index == last) return;
    last = index;
    if (index > 0) {
        if (isWeight()) {
            ScaleTo(1, 0.3f, true);
        } else {
            // The circling model follows while it grows; the heavy one stays in the hand until its
            // tween completes.
            fllow = true;
            ScaleTo(1, 0.2f, false);
        }
        return;
    }
    fllow = false;
    if (isWeight()) {
        // A tween left from the last swing's end would drag the scale back to 1 and turn the
        // hovering on in mid-swing.
        if (auto* tweens = engine().system<platform::TweenSystem>()) tweens->KillTweensOf(gameObject());
        transform().SetLocalScale(Vec3(1.3f));
    } else {
        ScaleTo(0, 0.2f, false);
    }
}

void WeaponModel::Update() {
    GameObject* hero = target.get();
    if (fllow) {
        if (!hero) return;
        const platform::Transform& h = hero->transform();
        const float bob = PingPong(time().time(), dropDownRange);
        const Vec3 goal = h.position() + h.forward() * distance + Vec3(0, 1, 0) * bob + offsetHeight;
        const Vec3 p = transform().position();
        // Covers a share of the remaining way: at speed 5 a 0.02 s frame takes a tenth of it. The
        // clamp keeps a frame longer than 0.2 s from overshooting the goal.
        transform().SetPosition(p + (goal - p) * platform::Clamp01(time().deltaTime() * fllowSpeed));
        transform().SetEulerAngles(h.eulerAngles());
        return;
    }
    if (!isWeight()) return;
    platform::MeshRenderer* m = model.get();
    GameObject* anchor = root.get();
    if (!m || !anchor) return;
    m->transform().SetPosition(anchor->transform().position());
    m->transform().SetRotation(anchor->transform().rotation());
}

}  // namespace kaltor
