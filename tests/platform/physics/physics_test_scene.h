#pragma once
// A small scene for physics tests: an engine with a PhysicsWorld, helpers that place colliders, and
// a component that writes the trigger reports of its object into a journal.

#include "platform/engine.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_colliders.h"
#include "support/recorder.h"

#include <functional>
#include <string>

namespace platform::testing {

// Writes "label.Enter(other)" and "label.Exit(other)"; an exit whose other collider reads as
// destroyed is written "label.Exit(other, destroyed)".
class TriggerLog : public Component {
public:
    TriggerLog(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    std::function<void(Collider&)> onEnter;
    std::function<void(Collider&)> onExit;

    void OnTriggerEnter(Collider& other) override {
        journal_.push_back(label_ + ".Enter(" + Describe(other) + ")");
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override {
        journal_.push_back(label_ + ".Exit(" + Describe(other) + ")");
        if (onExit) onExit(other);
    }

private:
    static std::string Describe(Collider& c) {
        return c.alive() ? c.gameObject().name() : c.gameObject().name() + ", destroyed";
    }
    Journal& journal_;
    std::string label_;
};

struct PhysicsScene {
    Engine engine;
    PhysicsWorld& world;
    Journal journal;

    explicit PhysicsScene(PhysicsSettings settings = {}) : world(engine.AddSystem<PhysicsWorld>(settings)) {}

    Scene& scene() { return engine.scene(); }

    GameObject& Object(const std::string& name, const Vec3& at) {
        GameObject& o = engine.scene().CreateObject(name);
        o.transform().SetPosition(at);
        return o;
    }
    // An object with a sphere collider and a journal of its reports under its own name.
    GameObject& Sphere(const std::string& name, const Vec3& at, float radius, bool trigger) {
        GameObject& o = Object(name, at);
        auto& c = o.AddComponent<SphereCollider>();
        c.radius = radius;
        c.isTrigger = trigger;
        o.AddComponent<TriggerLog>(journal, name);
        return o;
    }
    GameObject& Box(const std::string& name, const Vec3& at, const Vec3& size, bool trigger) {
        GameObject& o = Object(name, at);
        auto& c = o.AddComponent<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        o.AddComponent<TriggerLog>(journal, name);
        return o;
    }
    // Takes (and empties) the journal.
    Journal Take() {
        Journal out;
        out.swap(journal);
        return out;
    }
};

}  // namespace platform::testing
