/*
 * Tracks the enabled renderers and cameras and turns them into one frame at the end of each engine
 * frame. EndFrame simulates first, then fills frame_ through Snapshot and hands it to the backend,
 * so a drawn frame shows the state after simulation. Add and Remove keep worldPos_ in each listed
 * renderer equal to its index in renderers_; removal and the simulation order both rely on that.
 */
#include "platform/render/render_world.h"

#include "platform/render/camera.h"
#include "platform/render/renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace platform {

namespace {

// Read from right to left: scale, then rotate, then move. Another order would scale or turn the
// object's position as well.
glm::mat4 WorldMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation()) *
           glm::scale(glm::mat4(1.0f), t.lossyScale());
}

}  // namespace

RenderWorld::RenderWorld(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {}

void RenderWorld::SetScreenSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

void RenderWorld::Add(Renderer& r) {
    r.worldPos_ = renderers_.size();
    renderers_.push_back(&r);
    if (r.simulates_) simulating_.push_back(&r);  // last in renderers_, so last here too
}

void RenderWorld::Remove(Renderer& r) {
    // The stored index saves a search through renderers_. Removing B from [A, B, C, D] moves D
    // into its place, giving [A, D, C] with D's worldPos_ set to 1.
    const size_t at = r.worldPos_;
    if (at >= renderers_.size() || renderers_[at] != &r) return;
    std::erase(simulating_, &r);
    renderers_[at] = renderers_.back();
    renderers_[at]->worldPos_ = at;
    renderers_.pop_back();
    // The last renderer took the freed place: if it simulates, it now comes earlier in the order.
    if (at < renderers_.size() && renderers_[at]->simulates_) simulatingOutOfOrder_ = true;
}

// Few cameras, and which one is first matters: keep their order.
void RenderWorld::AddCamera(Camera& c) {
    cameras_.push_back(&c);
}
void RenderWorld::RemoveCamera(Camera& c) {
    std::erase(cameras_, &c);
}

Camera* RenderWorld::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->gameObject().CompareTag(kMainCameraTag)) return c;
    return cameras_.empty() ? nullptr : cameras_.front();
}

void RenderWorld::Snapshot(int64_t frameNumber, RenderFrame& out) const {
    out.frame = frameNumber;
    out.width = width_;
    out.height = height_;
    out.settings = settings_;
    // Resets a reused frame, so `present` stays false when there is no camera.
    out.camera = CameraFrame{};
    if (const Camera* cam = mainCamera()) {
        // Uses the corrected view for the copied fields too, so they agree with the two matrices.
        const CameraView view = UsableView(cam->view());
        CameraFrame& c = out.camera;
        c.present = true;
        c.object = cam->gameObject().slot();
        c.position = view.position;
        c.rotation = view.rotation;
        c.fieldOfView = view.fieldOfView;
        c.nearClip = view.nearClip;
        c.farClip = view.farClip;
        c.clear = cam->clear;
        c.backgroundColor = cam->backgroundColor;
        c.view = ViewMatrix(view);
        c.projection = ProjectionMatrix(view);
    }
    out.items.clear();
    for (const Renderer* r : renderers_) {
        if (!r->visible()) continue;
        RenderItem item;
        item.kind = r->kind();
        item.object = r->gameObject().slot();
        item.layer = r->gameObject().layer();
        item.world = WorldMatrix(r->transform());
        if (r->Describe(item)) out.items.push_back(std::move(item));
    }
}

void RenderWorld::EndFrame(Engine& engine) {
    // Simulate only moves a renderer's own state; nothing in it enables or disables renderers, so
    // the list holds still while it is walked.
    if (simulatingOutOfOrder_) {
        // Removal swaps renderers_ around, so the order is restored here once, however many were
        // removed since the last frame.
        std::sort(simulating_.begin(), simulating_.end(),
                  [](const Renderer* a, const Renderer* b) { return a->worldPos_ < b->worldPos_; });
        simulatingOutOfOrder_ = false;
    }
    bool someStopped = false;
    for (Renderer* r : simulating_) {
        if (r->simulates_) r->Simulate(engine.time());
        // Read after the call, because the base Simulate clears the flag during it. A static
        // renderer is thus asked once, and Add does not list it again when it is re-enabled.
        someStopped = someStopped || !r->simulates_;
    }
    // Waits until the walk is over, since erasing inside the loop would invalidate its iterators.
    // The remaining order is kept.
    if (someStopped) std::erase_if(simulating_, [](const Renderer* r) { return !r->simulates_; });
    if (!buildFrames_) return;
    Snapshot(engine.time().frameCount(), frame_);
    if (backend_) backend_->Draw(frame_);
}

}  // namespace platform
