/*
 * Hands changes of tag, layer, active state and components to the scene, which keeps its indexes
 * in step with them, and turns object pointers into slot references and back.
 */
#include "platform/scene/game_object.h"

#include "platform/scene/scene.h"

namespace platform {

// A null pointer leaves scene_ null, and get() then gives null without a lookup.
ObjectRef::ObjectRef(GameObject* object) {
    if (object) {
        scene_ = &object->scene();
        id_ = object->slot();
    }
}

GameObject* ObjectRef::get() const {
    return scene_ ? scene_->ResolveObject(id_) : nullptr;
}

GameObject::GameObject(Scene& scene, SlotId slot, std::string name)
    : scene_(scene), slot_(slot), name_(std::move(name)), transform_(*this) {}

Engine& GameObject::engine() const {
    return scene_.engine();
}

void GameObject::SetTag(std::string_view tag) {
    scene_.Retag(*this, tag);
}

void GameObject::SetLayer(int layer) {
    scene_.Relayer(*this, layer);
}

// Inactive children are changed too, as no active flag is checked on the way down.
void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* child : transform_.children()) child->gameObject().SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
    scene_.SetActive(*this, active);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    scene_.Attach(*this, std::move(component));
}

}  // namespace platform
