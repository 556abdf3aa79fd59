#pragma once
// A normal monster's bar drawn in the world instead of on the overlay: a quad whose material's
// "_Health" says how much of it is filled, turned to face the camera, with the level and the loot
// as world texts.

#include "ui/bars/life_bar.h"

#include "platform/scene/handle.h"

#include <string_view>

namespace platform {
class Camera;
class Material;
class MeshRenderer;
class TextMesh;
}  // namespace platform

namespace kaltor {

inline constexpr std::string_view kHealthProperty = "_Health";

class EnemyBarThreeD : public LifeBar {
public:
    platform::Ref<platform::TextMesh> level;
    platform::Ref<platform::TextMesh> coinText;
    platform::Ref<platform::MeshRenderer> mesh;
    platform::Ref<platform::Camera> camera;

    // The bar's own material (a copy, so that bars fill independently); null without a renderer.
    platform::Material* material() const;

    using LifeBar::Init;
    using LifeBar::UpdateBar;
    void Init(int count) override;
    void Init(int hp, int coin, int gem, int ston) override;
    void Init(int hp, int coin, int gem, int ston, int id) override;
    void UpdateBar(float fraction) override;
    void Delete() override;
    // A world bar stands at the point itself.
    bool FollowWorldPoint(const platform::Vec3& world) override;

protected:
    void Awake() override;

private:
    platform::Camera* MainCamera();
    void SetFill(float fraction);
};

}  // namespace kaltor
