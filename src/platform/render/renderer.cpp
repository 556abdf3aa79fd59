/*
 * Lists a renderer with the RenderWorld before its enable hook and unlists it after its disable
 * hook.
 */
#include "platform/render/renderer.h"

#include "platform/engine.h"
#include "platform/render/render_world.h"

namespace platform {

void Renderer::OnEnable() {
    world_ = engine().system<RenderWorld>();
    if (world_) world_->Add(*this);
    OnRendererEnable();
}

void Renderer::OnDisable() {
    OnRendererDisable();
    if (world_) world_->Remove(*this);
    world_ = nullptr;
}

}  // namespace platform
