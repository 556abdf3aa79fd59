#pragma once
// The floating copy of a heavy or circling weapon that hovers beside the hero between swings. At the
// swing the heavy one jumps into the hero's hand (and follows the hand anchor) and the circling one
// shrinks away while its blade flies; at the end of the swing both hover again.

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

#include <memory>

namespace platform {
class Material;
class MeshRenderer;
}  // namespace platform

namespace kaltor {

class WeaponModel : public platform::Component {
public:
    static constexpr int kWeightModel = 1;

    int mtype = 0;  // 1 on the heavy weapon's model (a template value)
    platform::Ref<platform::MeshRenderer> model;
    platform::Ref<platform::MeshRenderer> model2;  // may be absent
    platform::Vec3 offsetHeight{0, 1.8f, 0};
    float distance = 0;          // how far ahead of the hero it hovers (a template value)
    platform::ObjectRef target;  // the hero
    platform::ObjectRef root;    // the hand anchor (heavy model only)
    bool fllow = false;
    int last = -1;
    float fllowSpeed = 5;
    float dropDownRange = 1;  // bobbing height

    // The heavy model: its material and the hand anchor. The circling model: its material.
    void InitWeight(std::shared_ptr<platform::Material> material, platform::Transform* root);
    void InitWeight(std::shared_ptr<platform::Material> material);
    // A swing event (0: the swing, 1: its end). A repeat of the last index does nothing.
    void Attack(int index);

    bool isWeight() const { return mtype == kWeightModel; }

protected:
    void Update() override;

private:
    void ScaleTo(float scale, float seconds, bool settleInHand);
};

}  // namespace kaltor
