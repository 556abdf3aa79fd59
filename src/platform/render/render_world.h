#pragma once
// The scene as the renderer sees it: the active cameras and renderers (listed by themselves as
// they are enabled and disabled), the scene-wide render settings, and the screen size. At the end
// of every frame it lets renderers that change over time advance, takes a RenderFrame snapshot of
// what is visible and hands it to the backend.

#include "platform/engine.h"
#include "platform/render/projection.h"
#include "platform/render/render_backend.h"
#include "platform/render/render_frame.h"
#include "platform/render/render_settings.h"

#include <memory>
#include <vector>

namespace platform {

class Camera;
class Renderer;

class RenderWorld : public EngineSystem {
public:
    // Without a backend frames are still built (lastFrame), just not drawn.
    explicit RenderWorld(std::unique_ptr<RenderBackend> backend = nullptr);
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;

    RenderSettings& settings() { return settings_; }
    const RenderSettings& settings() const { return settings_; }

    // The window's drawable size in pixels; the windowed backend sets it when the window changes.
    void SetScreenSize(int width, int height);
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

    // The first active camera tagged "MainCamera", else the first active camera, else null.
    Camera* mainCamera() const;
    // Active cameras in the order they became active.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // Active renderers, visible or not, in no particular order.
    const std::vector<Renderer*>& renderers() const { return renderers_; }

    RenderBackend* backend() const { return backend_.get(); }
    // The frame built at the end of the last engine frame.
    const RenderFrame& lastFrame() const { return frame_; }
    // Whether frames are built at all. A run that never draws (headless) switches them off: the
    // snapshot of a whole map each frame would cost more than the game's logic. Renderers still
    // simulate, so particles and trails age the same either way.
    void SetBuildFrames(bool build) { buildFrames_ = build; }
    bool buildFrames() const { return buildFrames_; }
    // Builds a snapshot of the scene as it is now, without simulating or drawing.
    void Snapshot(int64_t frameNumber, RenderFrame& out) const;

    void EndFrame(Engine& engine) override;

private:
    friend class Renderer;
    friend class Camera;
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);

    std::unique_ptr<RenderBackend> backend_;
    RenderSettings settings_;
    int width_ = kDefaultScreenWidth;
    int height_ = kDefaultScreenHeight;
    std::vector<Renderer*> renderers_;
    // The listed renderers that change over time, in the order of renderers_, so they simulate in
    // the same order as if every renderer were asked. Few next to the walls and meshes.
    std::vector<Renderer*> simulating_;
    bool simulatingOutOfOrder_ = false;
    std::vector<Camera*> cameras_;
    RenderFrame frame_;
    bool buildFrames_ = true;
};

}  // namespace platform
