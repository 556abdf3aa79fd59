/*
 * Adds the engine's systems and hands back a pointer to each. The order of the AddSystem calls is
 * the order a frame relies on, so a new system has to be placed by when it must run.
 */
#include "platform/runtime.h"

#include "platform/animation/animation_system.h"
#include "platform/animation/tween_system.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/random/random_system.h"
#include "platform/render/render_world.h"
#include "platform/services/services_system.h"
#include "platform/ui/ui_system.h"

namespace platform {

RuntimeSystems InstallRuntimeSystems(Engine& engine, RuntimeOptions options) {
    RuntimeSystems s;
    s.random = &engine.AddSystem<RandomSystem>(options.seed);
    s.resources = &engine.AddSystem<ResourceRegistry>(engine.scene(), options.content);
    s.input = &engine.AddSystem<InputSystem>();
    // Without device services the returned pointer stays null, so callers have to check it before
    // use.
    if (options.services) s.services = &engine.AddSystem<ServicesSystem>(*options.services);
    s.ui = &engine.AddSystem<UiSystem>();
    // A unique_ptr cannot be copied, so the backend moves out of options, as the render backend
    // does below.
    s.audio = &engine.AddSystem<AudioSystem>(std::move(options.audio));
    s.physics = &engine.AddSystem<PhysicsWorld>();
    s.animation = &engine.AddSystem<AnimationSystem>();
    s.tweens = &engine.AddSystem<TweenSystem>();
    s.render = &engine.AddSystem<RenderWorld>(std::move(options.render));
    return s;
}

}  // namespace platform
