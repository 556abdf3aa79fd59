/*
 * Registers the camera with the RenderWorld while it is enabled, and gathers pose, lens and screen
 * size into the view that the projection calls work on.
 */
#include "platform/render/camera.h"

#include "platform/engine.h"
#include "platform/render/render_world.h"

namespace platform {

void Camera::OnEnable() {
    world_ = engine().system<RenderWorld>();
    if (world_) world_->AddCamera(*this);
}

void Camera::OnDisable() {
    if (world_) world_->RemoveCamera(*this);
    world_ = nullptr;
}

// A disabled camera has no world_, so the engine is asked instead; without a RenderWorld the
// default width is used.
float Camera::pixelWidth() const {
    const RenderWorld* world = world_ ? world_ : engine().system<RenderWorld>();
    return static_cast<float>(world ? world->screenWidth() : kDefaultScreenWidth);
}

float Camera::pixelHeight() const {
    const RenderWorld* world = world_ ? world_ : engine().system<RenderWorld>();
    return static_cast<float>(world ? world->screenHeight() : kDefaultScreenHeight);
}

CameraView Camera::view() const {
    CameraView v;
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.fieldOfView = fieldOfView;
    v.nearClip = nearClip;
    v.farClip = farClip;
    v.width = pixelWidth();
    v.height = pixelHeight();
    return v;
}

}  // namespace platform
