#pragma once
// Controllers shaped like the game's (a monster with Run/Attack/Die, a hero whose swing fires
// twice per pass) and a receiver that writes down every animation event with its frame.

#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::testing {

// One logical frame, as the animator sees it.
inline const double kFrame = static_cast<float>(kLogicalFrameSeconds);

// Report keys are remembered for the whole process; a fresh name makes a test see its own reports
// even when the suite is repeated.
inline std::string FreshName(const std::string& base) {
    static std::atomic<int> counter{0};
    return base + "#" + std::to_string(++counter);
}

// Idle <-> Run on the "Run" bool, Attack on the "Attack" trigger back to Idle when it ends,
// Die from any state on the "Die" trigger. Attack lasts 0.51 s, so its end falls inside frame 31.
inline std::shared_ptr<AnimatorController> MonsterController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = FreshName("monster");
    c->parameters = {{"Run", AnimatorParameterType::Bool},
                     {"Attack", AnimatorParameterType::Trigger},
                     {"Die", AnimatorParameterType::Trigger}};
    AnimatorLayer base;
    base.name = "Base";
    base.defaultState = "Idle";
    base.states = {{"Idle", 1.0f, true},
                   {"Run", 0.8f, true},
                   {"Attack", 0.51f, false, 1.0f, "", {{0.0f, "Windup"}, {0.5f, "Hit"}}},
                   {"Die", 1.0f, false}};
    base.transitions = {
        {false, "Idle", "Run", {AnimatorCondition::IsTrue("Run")}},
        {false, "Run", "Idle", {AnimatorCondition::IsFalse("Run")}},
        {false, "Idle", "Attack", {AnimatorCondition::TriggerSet("Attack")}},
        {false, "Run", "Attack", {AnimatorCondition::TriggerSet("Attack")}},
        {false, "Attack", "Idle", {}, 1.0f},
        {true, "", "Die", {AnimatorCondition::TriggerSet("Die")}},
    };
    c->layers = {base};
    return c;
}

// Swing loops while "Attacking" holds and ends its pass before going back to Idle. A pass lasts
// 0.44 s at attack speed 1; "Fire" comes at 0.3 (arg 0) and 0.7 (arg 1) of each pass, so at 0.132 s
// (frame 8) and 0.308 s (frame 19) of the first pass.
inline std::shared_ptr<AnimatorController> HeroController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = FreshName("hero");
    c->parameters = {{"Attacking", AnimatorParameterType::Bool},
                     {"AttackSpeed", AnimatorParameterType::Float, false, 1.0f}};
    AnimationEvent first{0.3f, "Fire", "", 0, 0};
    AnimationEvent second{0.7f, "Fire", "", 0, 1};
    AnimatorLayer base;
    base.name = "Base";
    base.states = {{"Idle", 1.0f, true}, {"Swing", 0.44f, true, 1.0f, "AttackSpeed", {first, second}}};
    base.transitions = {
        {false, "Idle", "Swing", {AnimatorCondition::IsTrue("Attacking")}},
        {false, "Swing", "Idle", {AnimatorCondition::IsFalse("Attacking")}, 1.0f},
    };
    c->layers = {base};
    return c;
}

class EventLog : public Component, public AnimationEventReceiver {
public:
    struct Entry {
        std::string name;
        int arg = 0;
        int64_t frame = 0;
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    std::vector<Entry> entries;
    std::function<void(const AnimationEvent&)> onEvent;

    void OnAnimationEvent(const AnimationEvent& e) override {
        entries.push_back({e.functionName, e.intParameter, engine().time().frameCount()});
        if (onEvent) onEvent(e);
    }
    std::vector<int64_t> Frames() const {
        std::vector<int64_t> out;
        for (const Entry& e : entries) out.push_back(e.frame);
        return out;
    }
    std::vector<int> Args() const {
        std::vector<int> out;
        for (const Entry& e : entries) out.push_back(e.arg);
        return out;
    }
};

// An engine with the animation system and one object carrying an animator and an event log.
struct AnimatedObject {
    explicit AnimatedObject(std::shared_ptr<const AnimatorController> controller) {
        engine.AddSystem<AnimationSystem>();
        object = &engine.scene().CreateObject("actor");
        animator = &object->AddComponent<Animator>(std::move(controller));
        log = &object->AddComponent<EventLog>();
    }
    std::string State(int layer = 0) const { return animator->GetCurrentStateInfo(layer).name; }
    float Time(int layer = 0) const { return animator->GetCurrentStateInfo(layer).normalizedTime; }

    Engine engine;
    GameObject* object = nullptr;
    Animator* animator = nullptr;
    EventLog* log = nullptr;
};

}  // namespace platform::testing
