#pragma once
// Plays an AnimatorController on one object: keeps its parameters, takes transitions, advances
// each layer's current state and raises the states' events on the object's receivers. The
// AnimationSystem advances it once per frame in the Animate phase, in creation order.
//
// Transitions are instant. A layer with weight 0 keeps running (its states and transitions go on)
// but raises no events. Unknown parameter, state or layer names are reported once and ignored.

#include "platform/animation/animation_event.h"
#include "platform/animation/animator_controller.h"
#include "platform/animation/animator_graph.h"
#include "platform/scene/component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AnimationSystem;

enum class AnimatorUpdateMode {
    Normal,        // scaled game time: stops while the game is paused
    UnscaledTime,  // real time: screens that animate while paused
};

struct AnimatorStateInfo {
    std::string name;  // empty when the layer has no state
    std::string layerName;
    int layer = -1;
    // Passes through the state so far: 0 on entry, 1 at the end of the first pass. It keeps growing
    // past 1, for looping and non-looping states alike; the fraction is the place in a loop.
    float normalizedTime = 0;
    float length = 0;  // seconds of one pass at speed 1
    bool loop = false;
    // "Attack", or "Base.Attack" with the layer's name in front.
    bool IsName(std::string_view n) const;
};

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    ~Animator() override;

    // Replaces the controller; every layer goes to its default state and every parameter to its
    // default value.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return graph_ ? &graph_->controller() : nullptr; }

    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    // A set trigger stays set until a transition uses it or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool IsTriggerSet(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    int layerCount() const;
    int GetLayerIndex(std::string_view layerName) const;  // -1 when there is none
    // Clamped to 0..1.
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    // Playback speed of every layer; attack-speed upgrades raise it. Negative values count as 0.
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

    // By default a deactivated or disabled animator returns to the default states and parameter
    // values, so a pooled monster comes back fresh. Set this to keep them instead.
    bool keepStateOnDisable() const { return keepStateOnDisable_; }
    void SetKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }
    // Default state of every layer at time 0, default parameter values and weights.
    void ResetToDefaults();

    // Enters a state at once, restarting it if it is already current. Layer -1 means the first layer
    // that has a state of that name. Its events from `normalizedTime` on are raised from the next
    // update, an event at exactly `normalizedTime` included.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
    bool HasState(std::string_view stateName, int layer = -1) const;
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    struct Parameter {
        AnimatorParameterType type = AnimatorParameterType::Bool;
        bool b = false;  // bools and triggers
        float f = 0;
        int i = 0;
    };
    struct LayerRun {
        int state = -1;
        double time = 0;       // normalised
        bool entered = false;  // the next update raises events at its start time too
        float weight = 1;
        uint64_t epoch = 0;  // counts state entries, so an update sees a Play made by an event
    };
    enum class Outcome { Continue, LayerChanged, Stopped };

    // Called by the AnimationSystem once per frame.
    void Advance(float deltaSeconds);
    Outcome AdvanceLayer(int layerIndex, double seconds);
    // Raises the events of the current state in (from, to], or [from, to] when `inclusive`.
    Outcome RaiseEvents(int layerIndex, double from, double to, bool inclusive);
    Outcome Dispatch(int layerIndex, const AnimationEvent& event);
    // The earliest transition open in [from, to] of the layer's current state, and where.
    const AnimatorGraph::Transition* FindTransition(int layerIndex, double from, double to, bool inclusive,
                                                    double& at) const;
    bool ConditionsHold(const AnimatorGraph::Transition& t) const;
    double Rate(const AnimatorGraph::State& state) const;
    void Enter(int layerIndex, int state, double normalizedTime);
    bool Running() const;

    Parameter* Find(std::string_view name, AnimatorParameterType type, const char* use);
    const Parameter* Find(std::string_view name, AnimatorParameterType type, const char* use) const;
    bool ValidLayer(int layer, const char* use) const;
    void Report(std::string_view key, std::string_view message) const;
    void TryRegister(bool reportMissing);

    std::shared_ptr<const AnimatorGraph> graph_;
    std::vector<Parameter> parameters_;
    std::vector<LayerRun> layers_;
    float speed_ = 1;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable_ = false;
    uint64_t graphEpoch_ = 0;  // counts controller changes, so an update sees one made by an event

    uint64_t entries_ = 0;  // source of LayerRun::epoch

    static uint64_t NextSequence();
    const uint64_t sequence_ = NextSequence();  // creation order, for the system's update order
    AnimationSystem* system_ = nullptr;
};

}  // namespace platform
