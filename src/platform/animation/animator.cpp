/*
 * Moves each layer through its states and calls the object's receivers when a step crosses an
 * event. Advance scales the frame time; AdvanceLayer then finds the earliest open transition,
 * raises the events up to it and enters the target with the time left over. All layers read the
 * same parameters, for conditions and playback rate. A receiver may call back in, so Enter and
 * SetController raise counters that Dispatch compares after each call, and its outcome ends the
 * layer's step or the whole update. `layers_` is empty while there is no graph, so a valid layer
 * index implies a graph.
 */
#include "platform/animation/animator.h"

#include "platform/animation/animation_system.h"
#include "platform/engine.h"
#include "platform/log.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// Normalised times are compared with this slack, so a frame that lands a rounding error short of
// an event still raises it, and the next frame does not raise it again.
constexpr double kEps = 1e-7;
// Transitions one layer may take in one update; more means the controller loops on itself.
constexpr int kMaxHops = 8;
// Passes of a looping state whose events one update raises; a bigger step skips the oldest ones.
constexpr double kMaxPasses = 1000;

// Both ends move by the same slack, so neighbouring windows meet without overlap. If a frame ends
// at 0.49999999, an event at 0.5 is raised now, as it is below 0.50000009; the next window opens
// only above 0.50000009 and leaves it out.
bool InWindow(double p, double from, double to, bool inclusive) {
    return (inclusive ? p >= from - kEps : p > from + kEps) && p <= to + kEps;
}

// Where an exit-time transition opens inside [from, to], if it does.
bool ExitPoint(double exitTime, bool loop, double from, double to, bool inclusive, double& at) {
    if (!loop) {
        if (from >= exitTime - kEps) {
            at = from;  // reached before: it stays open
            return true;
        }
        if (exitTime > to + kEps) return false;
        at = exitTime;
        return true;
    }
    // Starts at the last opening at or before `from`, or at the first one, and goes on by whole
    // passes until one lies in the window. With exitTime 0.8 and from 2.5, floor(1.7) is 1, so q
    // goes from 1.8 to 2.8.
    double q = exitTime + std::max(0.0, std::floor(from - exitTime));
    while (!InWindow(q, from, std::numeric_limits<double>::infinity(), inclusive)) q += 1;
    if (q > to + kEps) return false;
    // The slack can let in a point just before `from`; using it as it is would turn the state's
    // time back.
    at = std::max(q, from);
    return true;
}

}  // namespace

uint64_t Animator::NextSequence() {
    // Atomic, so animators built on different threads still get different numbers.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

bool AnimatorStateInfo::IsName(std::string_view n) const {
    // Info about a layer without a state matches no name, not even an empty one.
    if (name.empty()) return false;
    if (n == name) return true;
    // The length is compared first, which also keeps the index of the dot inside `n`:
    // "Base.Attack" needs 4 + 1 + 6 = 11 characters.
    return n.size() == layerName.size() + 1 + name.size() && n.starts_with(layerName) &&
           n[layerName.size()] == '.' && n.ends_with(name);
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

Animator::~Animator() {
    // The scene frees its components without OnDisable when the engine shuts down.
    if (system_) system_->Unregister(*this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    graph_ = controller ? std::make_shared<const AnimatorGraph>(std::move(controller)) : nullptr;
    // Counts up even when the same controller is set again: the graph and layers are rebuilt, and
    // an update under way must stop using the old ones.
    ++graphEpoch_;
    ResetToDefaults();
}

void Animator::ResetToDefaults() {
    parameters_.clear();
    layers_.clear();
    if (!graph_) return;
    // Values are stored in the graph's order, because Find and ConditionsHold reach them by graph
    // index.
    for (const AnimatorParameter& p : graph_->parameters()) {
        Parameter value;
        value.type = p.type;
        // Triggers use `b` too, but start unset whatever defaultBool says.
        value.b = p.type == AnimatorParameterType::Bool && p.defaultBool;
        value.f = p.defaultFloat;
        value.i = p.defaultInt;
        parameters_.push_back(value);
    }
    layers_.resize(graph_->layers().size());
    for (size_t i = 0; i < layers_.size(); ++i) {
        layers_[i].weight = graph_->layers()[i].defaultWeight;
        Enter(static_cast<int>(i), graph_->layers()[i].defaultState, 0);
    }
}

void Animator::Enter(int layerIndex, int state, double normalizedTime) {
    LayerRun& run = layers_[layerIndex];
    // A negative state means the layer has none; AdvanceLayer then leaves the layer alone.
    run.state = state;
    run.time = normalizedTime;
    run.entered = true;
    // `entries_` is not reset with the layers, so even a layer rebuilt by ResetToDefaults during
    // an event gets a number Dispatch has not seen.
    run.epoch = ++entries_;
}

// ---- Parameters

void Animator::Report(std::string_view key, std::string_view message) const {
    // The name becomes part of the report's key, so animators whose controllers have the same name
    // share one report of the same problem.
    const std::string& controllerName = graph_ ? graph_->name() : std::string();
    LogOnce(LogLevel::Warning, fmt::format("animator:{}:{}", controllerName, key),
            graph_
                ? fmt::format("animator with controller '{}': {}", controllerName, message)
                : fmt::format("animator without a controller: {}; give it one with SetController", message));
}

const Animator::Parameter* Animator::Find(std::string_view name, AnimatorParameterType type,
                                          const char* use) const {
    // Null stands for an unknown name as well as a wrong type; setters then do nothing and getters
    // return false or 0. The pointer holds only until ResetToDefaults rebuilds the parameters.
    int index = graph_ ? graph_->FindParameter(name) : -1;
    if (index < 0) {
        Report(
            fmt::format("param:{}:{}", name, use),
            fmt::format("{}(\"{}\") names no parameter of the controller; the call is ignored", use, name));
        return nullptr;
    }
    const Parameter& p = parameters_[index];
    if (p.type != type) {
        Report(fmt::format("param-type:{}:{}", name, use),
               fmt::format("{}(\"{}\") does not suit the type of that parameter; the call is ignored", use,
                           name));
        return nullptr;
    }
    return &p;
}

Animator::Parameter* Animator::Find(std::string_view name, AnimatorParameterType type, const char* use) {
    // The cast is allowed because this overload runs on a non-const Animator, whose parameters are
    // not const either.
    return const_cast<Parameter*>(static_cast<const Animator*>(this)->Find(name, type, use));
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = Find(name, AnimatorParameterType::Bool, "SetBool")) p->b = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = Find(name, AnimatorParameterType::Float, "SetFloat")) p->f = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* p = Find(name, AnimatorParameterType::Int, "SetInteger")) p->i = value;
}
void Animator::SetTrigger(std::string_view name) {
    // A flag, not a count: setting it twice before a transition uses it still gives one
    // transition.
    if (Parameter* p = Find(name, AnimatorParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = Find(name, AnimatorParameterType::Trigger, "ResetTrigger")) p->b = false;
}
bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Bool, "GetBool");
    return p && p->b;
}
float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Float, "GetFloat");
    return p ? p->f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Int, "GetInteger");
    return p ? p->i : 0;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Trigger, "IsTriggerSet");
    return p && p->b;
}
bool Animator::HasParameter(std::string_view name) const {
    // Asks the graph directly instead of using Find, so a missing name can be probed without a
    // report.
    return graph_ && graph_->FindParameter(name) >= 0;
}

// ---- Layers and states

int Animator::layerCount() const {
    return static_cast<int>(layers_.size());
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    if (!graph_) return -1;
    const auto& layers = graph_->layers();
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

bool Animator::ValidLayer(int layer, const char* use) const {
    // Without a controller the count is 0 and every index fails, so callers may use `graph_` once
    // this returns true.
    if (layer >= 0 && layer < layerCount()) return true;
    Report(fmt::format("layer:{}:{}", layer, use),
           fmt::format("{} asks for layer {}, but the controller has {} layer(s); the call is ignored", use,
                       layer, layerCount()));
    return false;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!ValidLayer(layer, "SetLayerWeight")) return;
    // clamp would let NaN through, and Dispatch's test for a silent layer would then not hold for
    // it.
    layers_[layer].weight = std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
    if (!ValidLayer(layer, "GetLayerWeight")) return 0.0f;
    return layers_[layer].weight;
}

bool Animator::HasState(std::string_view stateName, int layer) const {
    if (!graph_) return false;
    if (layer >= 0) return graph_->FindState(layer, stateName) >= 0;
    for (int i = 0; i < layerCount(); ++i)
        if (graph_->FindState(i, stateName) >= 0) return true;
    return false;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    int state = -1;
    if (layer >= 0) {
        if (!ValidLayer(layer, "Play")) return;
        state = graph_->FindState(layer, stateName);
    } else {
        // `layer` changes only on a match, so it is still negative in the report below if no layer
        // has the state.
        for (int i = 0; i < layerCount() && state < 0; ++i)
            if ((state = graph_->FindState(i, stateName)) >= 0) layer = i;
    }
    if (state < 0) {
        Report(fmt::format("play:{}:{}", stateName, layer),
               fmt::format("Play(\"{}\") names no state of {}; the call is ignored", stateName,
                           layer >= 0 ? fmt::format("layer {}", layer) : std::string("any layer")));
        return;
    }
    // Negative, infinite and NaN times become 0, while one above 1 is kept: 1.25 is a quarter into
    // the second pass of a looping state. Nothing is raised here; the next step of the layer does
    // that.
    Enter(layer, state, std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f);
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!ValidLayer(layer, "GetCurrentStateInfo")) return info;
    const AnimatorGraph::Layer& def = graph_->layers()[layer];
    const LayerRun& run = layers_[layer];
    info.layer = layer;
    info.layerName = def.name;
    // Layer index and name are already filled in, which tells a layer without a state from an
    // invalid layer, where `layer` stays -1.
    if (run.state < 0) return info;
    const AnimatorGraph::State& state = def.states[run.state];
    info.name = state.source->name;
    info.normalizedTime = static_cast<float>(run.time);
    info.length = static_cast<float>(state.length);
    info.loop = state.source->loop;
    return info;
}

// ---- Registration

void Animator::TryRegister(bool reportMissing) {
    // `system_` doubles as the mark of being registered, so the call from each Update ends here
    // once a system was found.
    if (system_) return;
    AnimationSystem* system = engine().system<AnimationSystem>();
    if (!system) {
        if (reportMissing)
            LogOnce(LogLevel::Warning, "animator:no-system",
                    "an Animator was enabled, but the engine has no AnimationSystem, so it does not play; "
                    "add one "
                    "with engine.AddSystem<AnimationSystem>()");
        return;
    }
    system_ = system;
    system_->Register(*this);
}

void Animator::OnEnable() {
    TryRegister(true);
}

// Picks up a system added after this animator was enabled.
void Animator::Update() {
    TryRegister(false);
}

void Animator::OnDisable() {
    if (system_) system_->Unregister(*this);
    // Lets the next enable register again and keeps the destructor from unregistering a second
    // time.
    system_ = nullptr;
    if (!keepStateOnDisable_) ResetToDefaults();
}

bool Animator::Running() const {
    // Asked before a step and again after each receiver, since a receiver may have destroyed or
    // switched off the object.
    return alive() && isActiveAndEnabled();
}

// ---- Update

double Animator::Rate(const AnimatorGraph::State& state) const {
    double multiplier = state.speedParameter >= 0 ? parameters_[state.speedParameter].f : 1.0;
    // Passes per second: a state of 2 s at speed 1 with a multiplier of 1.5 gives 0.75.
    double rate = static_cast<double>(state.source->speed) * multiplier / state.length;
    // A zero length gives infinity or NaN here. Those and negative rates become 0, so the state
    // stands still and never runs backwards.
    return std::isfinite(rate) && rate > 0 ? rate : 0.0;
}

bool Animator::ConditionsHold(const AnimatorGraph::Transition& t) const {
    // An empty list falls through to true, which leaves the transition to its exit time alone.
    for (const AnimatorGraph::Condition& c : t.conditions) {
        const Parameter& p = parameters_[c.parameter];
        const double value =
            p.type == AnimatorParameterType::Float ? static_cast<double>(p.f) : static_cast<double>(p.i);
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
            // The trigger is only read here. AdvanceLayer clears it when the transition is taken,
            // so one that loses to an earlier transition does not use it up.
            case AnimatorConditionMode::Trigger:
                holds = p.b;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !p.b;
                break;
            case AnimatorConditionMode::Greater:
                holds = value > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = value < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = value == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = value != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

const AnimatorGraph::Transition* Animator::FindTransition(int layerIndex, double from, double to,
                                                          bool inclusive, double& at) const {
    const AnimatorGraph::Layer& layer = graph_->layers()[layerIndex];
    const int current = layers_[layerIndex].state;
    const bool loop = layer.states[current].source->loop;
    const AnimatorGraph::Transition* best = nullptr;
    double bestAt = std::numeric_limits<double>::infinity();
    auto consider = [&](const AnimatorGraph::Transition& t) {
        // Otherwise an any-state transition whose conditions stay true would restart its own
        // target on each hop.
        if (!t.canTransitionToSelf && t.to == current) return;
        // Without an exit time the transition is open from the start of the step, so it comes
        // before one that opens later.
        double p = from;
        if (t.hasExitTime && !ExitPoint(t.exitTime, loop, from, to, inclusive, p)) return;
        // Only a strictly earlier point replaces the best, so on a tie the first one considered
        // stays. In a step from 0.5 to 0.9, an exit at 0.6 beats one at 0.8 whatever their order.
        if (p >= bestAt || !ConditionsHold(t)) return;
        best = &t;
        bestAt = p;
    };
    // Any-state transitions come first, so they win a tie.
    for (const AnimatorGraph::Transition& t : layer.anyState) consider(t);
    for (const AnimatorGraph::Transition& t : layer.states[current].transitions) consider(t);
    // Infinity when nothing is open; the caller must look at the returned pointer first.
    at = bestAt;
    return best;
}

void Animator::Advance(float deltaSeconds) {
    if (!graph_ || !Running()) return;
    const double seconds =
        std::max(0.0, static_cast<double>(deltaSeconds)) * std::max(0.0, static_cast<double>(speed_));
    // A step of zero goes on: conditions are still checked, and a state just entered still raises
    // the events at its start.
    if (!std::isfinite(seconds)) return;
    // An event may replace the controller; the one being played stays alive until this returns.
    const std::shared_ptr<const AnimatorGraph> playing = graph_;
    const uint64_t graphEpoch = graphEpoch_;
    for (int i = 0; i < layerCount(); ++i)
        if (AdvanceLayer(i, seconds) == Outcome::Stopped || graphEpoch != graphEpoch_) return;
}

Animator::Outcome Animator::AdvanceLayer(int layerIndex, double seconds) {
    const AnimatorGraph::Layer& layer = graph_->layers()[layerIndex];
    for (int hop = 0; hop < kMaxHops; ++hop) {
        const LayerRun& run = layers_[layerIndex];
        if (run.state < 0) return Outcome::Continue;
        const AnimatorGraph::State& state = layer.states[run.state];
        const double rate = Rate(state);
        const double from = run.time;
        // With 0.3 s, a rate of 2 and from 0.5, this is 1.1. If a transition opens at 0.9, the
        // state uses (0.9 - 0.5) / 2 = 0.2 s and the next one gets the remaining 0.1 s.
        const double to = from + seconds * rate;
        const bool inclusive = run.entered;
        double at = to;
        const AnimatorGraph::Transition* next = FindTransition(layerIndex, from, to, inclusive, at);
        // Events beyond the transition's point belong to time this state no longer plays, so they
        // are not raised.
        const double until = next ? at : to;

        Outcome outcome = RaiseEvents(layerIndex, from, until, inclusive);
        if (outcome == Outcome::Stopped) return outcome;
        // The layer's time and `entered` now belong to the newly entered state, so they must not
        // be overwritten below. The rest of the step is dropped.
        if (outcome == Outcome::LayerChanged) return Outcome::Continue;  // a Play from an event wins

        LayerRun& after = layers_[layerIndex];
        after.time = until;
        after.entered = false;
        if (!next) return Outcome::Continue;
        // Parameters are shared, so layers advanced later in this update already find these
        // triggers cleared.
        for (int trigger : next->triggers) parameters_[trigger].b = false;
        // The rest of the step goes to the next state, so exit times do not drift with the frame rate.
        if (rate > 0) seconds = std::max(0.0, seconds - (until - from) / rate);
        Enter(layerIndex, next->to, 0);
    }
    // The layer stays in the state it entered last and goes on from there in the next update; the
    // time left is lost.
    Report(fmt::format("hops:{}", layer.name),
           fmt::format(
               "layer '{}' took {} transitions in one update; its transitions form a loop that is always "
               "open (give them conditions or exit times)",
               layer.name, kMaxHops));
    return Outcome::Continue;
}

Animator::Outcome Animator::RaiseEvents(int layerIndex, double from, double to, bool inclusive) {
    const LayerRun& run = layers_[layerIndex];
    const AnimatorGraph::State& state = graph_->layers()[layerIndex].states[run.state];
    if (state.events.empty() || to < from) return Outcome::Continue;
    auto timeOf = [](const AnimationEvent* e) {
        return static_cast<double>(std::clamp(e->time, 0.0f, 1.0f));
    };

    // Time keeps growing past 1 while event times are clamped to 0..1, so each event is crossed
    // once per entry.
    if (!state.source->loop) {
        for (const AnimationEvent* e : state.events) {
            if (!InWindow(timeOf(e), from, to, inclusive)) continue;
            if (Outcome o = Dispatch(layerIndex, *e); o != Outcome::Continue) return o;
        }
        return Outcome::Continue;
    }
    // Pass k raises its events at k + time; an event at 1 and one at 0 of the next pass share a point.
    double last = std::floor(to + kEps);
    // One pass earlier than `from`, for events at 1: with an inclusive start at 2.0, the event at
    // 1 of pass 1 lies at 1 + 1 = 2.0 and is due.
    double first = std::max(0.0, std::floor(from) - 1);
    if (last - first > kMaxPasses) {
        Report(fmt::format("passes:{}", state.source->name),
               fmt::format(
                   "state '{}' ran more than {} passes in one update; only the events of the last {} are "
                   "raised",
                   state.source->name, kMaxPasses, kMaxPasses));
        // For a step from 0 to 5000 the loop starts at pass 4000. The state's time still moves the
        // whole way.
        first = last - kMaxPasses;
    }
    for (double k = first; k <= last; k += 1) {
        // Going pass by pass keeps the order across the seam: from 0.9 to 1.2, pass 0 raises its
        // event at 1 before pass 1 raises those at 0 and 0.1.
        for (const AnimationEvent* e : state.events) {
            if (!InWindow(k + timeOf(e), from, to, inclusive)) continue;
            if (Outcome o = Dispatch(layerIndex, *e); o != Outcome::Continue) return o;
        }
    }
    return Outcome::Continue;
}

Animator::Outcome Animator::Dispatch(int layerIndex, const AnimationEvent& event) {
    // A silent layer still moves through its states; only what it would say is dropped.
    if (layers_[layerIndex].weight <= 0.0f) return Outcome::Continue;
    // Taken before any receiver runs, as a later change in either number is the only trace a
    // callback leaves.
    const uint64_t epoch = layers_[layerIndex].epoch;
    const uint64_t graphEpoch = graphEpoch_;
    // The receivers are fixed before the first is called: one added by a receiver hears the next event.
    std::vector<Ref<Component>> receivers;
    // Collected first because a callback may change the object's components, which would disturb
    // this loop.
    for (Component* c : gameObject().components())
        if (c->alive() && dynamic_cast<AnimationEventReceiver*>(c)) receivers.emplace_back(c);
    for (const Ref<Component>& ref : receivers) {
        Component* c = ref.get();
        // An earlier receiver may have removed this one since the list was made.
        if (!c) continue;
        // Not null, since only components that passed this same cast were collected.
        dynamic_cast<AnimationEventReceiver*>(c)->OnAnimationEvent(event);
        // Must come before the layer is read: a new controller may have fewer layers, and
        // `layerIndex` could then be out of range.
        if (!Running() || graphEpoch != graphEpoch_) return Outcome::Stopped;
        // The state that raised the event has been left or restarted, so the remaining receivers
        // do not hear it.
        if (layers_[layerIndex].epoch != epoch) return Outcome::LayerChanged;
    }
    return Outcome::Continue;
}

}  // namespace platform
