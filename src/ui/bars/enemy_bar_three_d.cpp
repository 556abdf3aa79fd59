/*
 * Draws a monster's life as a material property on a mesh in the world. Awake finds the mesh and
 * secures the bar's own material, Init sets level or loot, and UpdateBar both fills the bar and
 * turns it to the camera. The turn happens only there, so UpdateBar has to be called while the
 * camera moves, even if the life is unchanged.
 */
#include "ui/bars/enemy_bar_three_d.h"

#include "ui/bars/bar_manager.h"

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_world.h"
#include "platform/render/text_mesh.h"

namespace kaltor {

platform::Material* EnemyBarThreeD::material() const {
    platform::MeshRenderer* renderer = mesh.get();
    return renderer ? &renderer->material() : nullptr;
}

void EnemyBarThreeD::Awake() {
    // A mesh linked by the template wins; the search among the children is only a fallback.
    if (!mesh) mesh = gameObject().GetComponentInChildren<platform::MeshRenderer>(true);
    material();  // takes the own copy now, before the first bar changes the shared one
    MainCamera();
}

platform::Camera* EnemyBarThreeD::MainCamera() {
    // The handle is looked up again whenever it is empty, so a camera that was absent at Awake or
    // has since been destroyed is replaced at a later update.
    if (!camera)
        if (auto* render = engine().system<platform::RenderWorld>()) camera = render->mainCamera();
    return camera.get();
}

void EnemyBarThreeD::SetFill(float fraction) {
    // Zero, negative and NaN shares all become 0; there is no upper limit.
    if (platform::Material* m = material()) m->SetFloat(kHealthProperty, fraction > 0 ? fraction : 0);
}

void EnemyBarThreeD::Init(int count) {
    gameObject().SetActive(true);
    if (platform::TextMesh* t = level.get()) t->text = std::to_string(count);
    SetFill(1);
}

void EnemyBarThreeD::Init(int /*hp*/, int coin, int gem, int ston) {
    if (platform::TextMesh* t = coinText.get()) t->text = LootText(coin, gem, ston);
}

void EnemyBarThreeD::Init(int hp, int coin, int gem, int ston, int /*id*/) {
    // A world bar has no place for the developer's id.
    Init(hp, coin, gem, ston);
}

void EnemyBarThreeD::UpdateBar(float fraction) {
    SetFill(fraction);
    // The bar takes over the camera's rotation as it is, so it lies parallel to the view plane and
    // bars side by side share one orientation.
    if (platform::Camera* eye = MainCamera()) transform().SetRotation(eye->transform().rotation());
}

void EnemyBarThreeD::Delete() {
    if (BarManager* manager = BarManager::_instance)
        manager->ReBack(*this);
    else
        gameObject().SetActive(false);
}

bool EnemyBarThreeD::FollowWorldPoint(const platform::Vec3& world) {
    transform().SetPosition(world);
    return true;
}

}  // namespace kaltor
