#pragma once
// Draws a mesh from the procedural mesh library by name ("hero", "orc", "blade_1_3") with a
// material. Renderers share a material until one asks for material(): from then on it has its own
// copy, and changes to it (a monster flashing red when hit) show on that renderer only.

#include "platform/render/material.h"
#include "platform/render/renderer.h"

#include <memory>
#include <string>

namespace platform {

class MeshRenderer : public Renderer {
public:
    explicit MeshRenderer(std::string mesh = {}, std::shared_ptr<Material> material = nullptr)
        : Renderer(RenderKind::Mesh), mesh(std::move(mesh)), shared_(std::move(material)) {}

    std::string mesh;

    const std::shared_ptr<Material>& sharedMaterial() const { return shared_; }
    // Also ends this renderer's own copy, if it had one.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material, copied from the shared one on first use (or made when there
    // is none), named "<shared name> (Instance)".
    Material& material();
    bool hasOwnMaterial() const { return ownsMaterial_; }

protected:
    bool Describe(RenderItem& item) const override;

private:
    std::shared_ptr<Material> shared_;  // the own copy once there is one
    bool ownsMaterial_ = false;
};

}  // namespace platform
