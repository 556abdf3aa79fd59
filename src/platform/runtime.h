#pragma once
// The runtime's systems, installed in the one order the frame relies on: input, then the device
// services' answers, then the UI's pointer dispatch, then audio at the start of a frame; physics after
// each fixed step; animators; tweens; drawing last.

#include "platform/audio/audio_backend.h"
#include "platform/engine.h"
#include "platform/render/render_backend.h"
#include "platform/resources/resource_registry.h"

#include <memory>

namespace platform {

class AnimationSystem;
class AudioSystem;
class InputSystem;
class PhysicsWorld;
class RandomSystem;
class RenderWorld;
class ServicesSystem;
class TweenSystem;
class UiSystem;
struct DeviceServices;

struct RuntimeOptions {
    ContentFolders content;
    std::unique_ptr<AudioBackend> audio;    // null: a silent backend
    std::unique_ptr<RenderBackend> render;  // null: nothing is drawn
    DeviceServices* services = nullptr;     // null: no device services
    int seed = 0;
};

struct RuntimeSystems {
    InputSystem* input = nullptr;
    ServicesSystem* services = nullptr;
    UiSystem* ui = nullptr;
    AudioSystem* audio = nullptr;
    PhysicsWorld* physics = nullptr;
    AnimationSystem* animation = nullptr;
    TweenSystem* tweens = nullptr;
    RenderWorld* render = nullptr;
    ResourceRegistry* resources = nullptr;
    RandomSystem* random = nullptr;
};

// Call once, on a fresh engine, before any object is made: components register with their systems
// when they become active.
RuntimeSystems InstallRuntimeSystems(Engine& engine, RuntimeOptions options);

}  // namespace platform
