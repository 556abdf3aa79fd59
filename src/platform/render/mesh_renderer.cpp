/*
 * Swaps a shared material for a private copy on demand, and copies mesh name and material values
 * into the render item.
 */
#include "platform/render/mesh_renderer.h"

namespace platform {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    shared_ = std::move(material);
    ownsMaterial_ = false;
}

// The copy replaces shared_, so sharedMaterial() returns it too from then on. Do not keep the
// reference across SetSharedMaterial, which lets go of the copy.
Material& MeshRenderer::material() {
    if (!ownsMaterial_) {
        auto own = shared_ ? std::make_shared<Material>(*shared_) : std::make_shared<Material>();
        own->SetName(own->name() + " (Instance)");
        shared_ = std::move(own);
        ownsMaterial_ = true;
    }
    return *shared_;
}

bool MeshRenderer::Describe(RenderItem& item) const {
    item.name = mesh;
    if (!shared_) return true;
    const Material& m = *shared_;
    item.material = m.name();
    if (m.HasColor(kMainColor)) item.color = m.color();
    item.colors.assign(m.colors().begin(), m.colors().end());
    item.floats.assign(m.floats().begin(), m.floats().end());
    return true;
}

}  // namespace platform
