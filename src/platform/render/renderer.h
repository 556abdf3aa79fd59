#pragma once
// The base of everything drawn for a scene object. A renderer is listed with the RenderWorld while
// it is active and enabled, and drawn while it is also visible; each frame the world asks it to
// describe itself into the frame snapshot. The RenderWorld must be added to the engine before the
// scene is filled.

#include "platform/render/render_frame.h"
#include "platform/scene/component.h"

namespace platform {

class RenderWorld;

class Renderer : public Component {
protected:
    bool TicksEveryFrame() const override { return false; }  // nothing of it runs per frame

public:
    RenderKind kind() const { return kind_; }
    // Hidden renderers stay listed (and simulated) but are left out of the frame.
    bool visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

protected:
    explicit Renderer(RenderKind kind) : kind_(kind) {}

    // Final so that no subclass can forget to list or unlist itself; use the hooks below.
    void OnEnable() final;
    void OnDisable() final;
    virtual void OnRendererEnable() {}
    virtual void OnRendererDisable() {}

    // Fills the kind-specific parts of `item` (the world matrix, object and layer are filled in
    // already). False when there is nothing to draw this frame.
    virtual bool Describe(RenderItem& item) const = 0;
    // Once a frame before the snapshot, for renderers that change over time; `time` is the frame's.
    // This base version only notes that the renderer does not change over time, so the world stops
    // asking it: most renderers are walls and meshes, and a map holds thousands. An override must
    // not call it.
    virtual void Simulate(const Time& /*time*/) { simulates_ = false; }

private:
    friend class RenderWorld;
    RenderKind kind_;
    bool visible_ = true;
    RenderWorld* world_ = nullptr;
    size_t worldPos_ = 0;
    bool simulates_ = true;  // until the base Simulate says otherwise
};

}  // namespace platform
