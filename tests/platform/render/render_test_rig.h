#pragma once
// An engine with a render world whose frames land in a recording backend the test can read.

#include "backend/headless/recording_render_backend.h"
#include "platform/engine.h"
#include "platform/render/render_world.h"

#include <memory>

namespace platform::testing {

struct RenderRig {
    Engine engine;
    RecordingRenderBackend* screen = nullptr;
    RenderWorld* world = nullptr;

    RenderRig() {
        auto backend = std::make_unique<RecordingRenderBackend>();
        screen = backend.get();
        world = &engine.AddSystem<RenderWorld>(std::move(backend));
    }
    GameObject& Object(std::string name, Transform* parent = nullptr) {
        return engine.scene().CreateObject(std::move(name), parent);
    }
    const RenderFrame& Frame() {
        engine.Frame();
        return screen->lastFrame();
    }
};

}  // namespace platform::testing
