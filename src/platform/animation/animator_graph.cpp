/*
 * Turns a controller's names into indices. The constructor maps parameter names first, because
 * speed parameters and conditions look them up, and then takes the layers in turn: states and
 * their name index, the default state, and last the transitions, which need that index. A problem
 * goes through Report and building carries on with a fallback or without the faulty part. The
 * results point into the controller's own data, which the shared controller_ keeps alive.
 */
#include "platform/animation/animator_graph.h"

#include "platform/log.h"

#include <algorithm>

namespace platform {

namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// Int fits four modes: Greater, Less, Equals and NotEqual. Float fits just the two ordering modes,
// so an Equals condition on a float parameter makes ResolveTransition drop the transition.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot:
            return type == AnimatorParameterType::Bool;
        case AnimatorConditionMode::Trigger:
            return type == AnimatorParameterType::Trigger;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
            return type == AnimatorParameterType::Int;
    }
    return false;
}

}  // namespace

// A null controller is replaced by an empty one, so controller_ can be dereferenced without a
// check by the accessors and Report. The body reads controller_ because the argument has been
// moved from by then.
AnimatorGraph::AnimatorGraph(std::shared_ptr<const AnimatorController> controller)
    : controller_(controller ? std::move(controller) : std::make_shared<const AnimatorController>()) {
    const AnimatorController& c = *controller_;
    for (size_t i = 0; i < c.parameters.size(); ++i) {
        const std::string& name = c.parameters[i].name;
        // emplace leaves an existing entry alone, so the first definition wins: with "speed" at
        // positions 0 and 2, the name maps to 0. The later one stays in parameters(), which keeps
        // indices equal to positions in the controller's list.
        if (!parameterIndex_.emplace(name, static_cast<int>(i)).second)
            Report("param-dup:" + name,
                   fmt::format("parameter '{}' is defined twice; the first definition is used", name));
    }

    // Sized before the loop because FindState checks the layer number against layers_.size(), and
    // so that the reference to the current layer stays valid.
    layers_.resize(c.layers.size());
    for (size_t li = 0; li < c.layers.size(); ++li) {
        const AnimatorLayer& src = c.layers[li];
        Layer& layer = layers_[li];
        layer.name = src.name;
        layer.defaultWeight = std::clamp(src.defaultWeight, 0.0f, 1.0f);
        layer.states.resize(src.states.size());
        for (size_t si = 0; si < src.states.size(); ++si) {
            const AnimatorState& s = src.states[si];
            State& state = layer.states[si];
            state.source = &s;
            // A second state of the same name still takes its slot, so state indices match the
            // controller's order, but lookups by name lead to the first.
            if (!layer.stateIndex.emplace(s.name, static_cast<int>(si)).second)
                Report("state-dup:" + src.name + "." + s.name,
                       fmt::format("layer '{}' has two states named '{}'; the first one is used", src.name,
                                   s.name));
            state.length = s.length;
            // Written as a negated >= so that a NaN length is caught too. A length of 0, for
            // example, becomes 0.001.
            if (!(state.length >= kMinStateLength)) {
                Report("state-length:" + src.name + "." + s.name,
                       fmt::format("state '{}' has length {}; give it a positive length (it runs as {} s)",
                                   s.name, s.length, kMinStateLength));
                state.length = kMinStateLength;
            }
            if (!s.speedParameter.empty()) {
                int p = FindParameter(s.speedParameter);
                // The p < 0 test has to come first, since -1 must not be used to index parameters.
                // On failure state.speedParameter keeps its default of -1.
                if (p < 0 || c.parameters[p].type != AnimatorParameterType::Float)
                    Report(
                        "speed-param:" + src.name + "." + s.name,
                        fmt::format("state '{}' takes its speed from '{}', which is not a float parameter; "
                                    "the multiplier is ignored",
                                    s.name, s.speedParameter));
                else
                    state.speedParameter = p;
            }
            for (const AnimationEvent& e : s.events) {
                if (!(e.time >= 0.0f && e.time <= 1.0f))
                    Report("event-time:" + src.name + "." + s.name + "." + e.functionName,
                           fmt::format("event '{}' of state '{}' is at {}, outside 0..1; it is raised at the "
                                       "nearest end",
                                       e.functionName, s.name, e.time));
                state.events.push_back(&e);
            }
            // Compares clamped times, so events at 1.0 and 1.2 count as equal, and the stable sort
            // leaves them in the order the controller lists them. The events themselves keep their
            // raw times.
            std::stable_sort(state.events.begin(), state.events.end(),
                             [](const AnimationEvent* a, const AnimationEvent* b) {
                                 return std::clamp(a->time, 0.0f, 1.0f) < std::clamp(b->time, 0.0f, 1.0f);
                             });
        }

        // Needs the finished stateIndex. An empty name is not reported; the layer then falls
        // through to its first state, just like one whose named default is missing.
        if (!src.defaultState.empty()) {
            layer.defaultState = FindState(static_cast<int>(li), src.defaultState);
            if (layer.defaultState < 0)
                Report(
                    "default:" + src.name,
                    fmt::format("layer '{}' starts in state '{}', which it does not have; it starts in its "
                                "first state",
                                src.name, src.defaultState));
        }
        if (layer.defaultState < 0 && !layer.states.empty()) layer.defaultState = 0;
        if (layer.states.empty())
            Report("empty:" + src.name, fmt::format("layer '{}' has no states; it does nothing", src.name));

        // Runs after the states are indexed, so a transition may lead to a state listed later than
        // its source.
        for (const AnimatorTransition& t : src.transitions) {
            Transition resolved;
            if (!ResolveTransition(src, t, resolved, static_cast<int>(li))) continue;
            // For a transition from any state the from name is not looked up, so whatever it holds
            // has no effect.
            if (t.fromAnyState) {
                layer.anyState.push_back(std::move(resolved));
                continue;
            }
            int from = FindState(static_cast<int>(li), t.from);
            if (from < 0) {
                Report("from:" + src.name + "." + t.from + ">" + t.to,
                       fmt::format(
                           "a transition of layer '{}' leaves state '{}', which the layer does not have; "
                           "the transition is ignored",
                           src.name, t.from));
                continue;
            }
            // Appending keeps the controller's order within a state. If two states share the
            // source name, the transition goes to the first of them.
            layer.states[from].transitions.push_back(std::move(resolved));
        }
    }
}

// Fills out with the target, conditions and exit time, and returns false at the first name or type
// that does not resolve. By then out may be half filled, so the caller must discard it on false,
// as the constructor does. The target state is checked before the conditions.
bool AnimatorGraph::ResolveTransition(const AnimatorLayer& layer, const AnimatorTransition& in,
                                      Transition& out, int layerIndex) const {
    const std::string label =
        (in.fromAnyState ? std::string("any state") : "'" + in.from + "'") + " -> '" + in.to + "'";
    out.to = FindState(layerIndex, in.to);
    if (out.to < 0) {
        Report(
            "to:" + layer.name + "." + label,
            fmt::format("transition {} of layer '{}' leads to a state the layer does not have; it is ignored",
                        label, layer.name));
        return false;
    }
    for (const AnimatorCondition& cond : in.conditions) {
        int p = FindParameter(cond.parameter);
        // One bad condition drops the whole transition. Skipping just the condition would leave a
        // transition with fewer tests than the controller asks for.
        if (p < 0) {
            Report(
                "cond:" + layer.name + "." + label + "." + cond.parameter,
                fmt::format("transition {} of layer '{}' tests parameter '{}', which the controller does not "
                            "define; the transition is ignored",
                            label, layer.name, cond.parameter));
            return false;
        }
        AnimatorParameterType type = parameters()[p].type;
        if (!ModeFits(cond.mode, type)) {
            Report("cond-type:" + layer.name + "." + label + "." + cond.parameter,
                   fmt::format(
                       "transition {} of layer '{}' tests {} parameter '{}' in a way that only suits other "
                       "types; the transition is ignored",
                       label, layer.name, TypeName(type), cond.parameter));
            return false;
        }
        out.conditions.push_back({p, cond.mode, static_cast<double>(cond.threshold)});
        // Two Trigger conditions on the same parameter give two entries in conditions but one in
        // triggers, so the list of triggers to consume has no duplicates.
        if (cond.mode == AnimatorConditionMode::Trigger &&
            std::find(out.triggers.begin(), out.triggers.end(), p) == out.triggers.end())
            out.triggers.push_back(p);
    }
    // Negative exit times become 0, so -0.5 is stored as 0, while 2.5 stays as it is because there
    // is no upper limit.
    if (in.exitTime) {
        out.hasExitTime = true;
        out.exitTime = std::max(0.0, static_cast<double>(*in.exitTime));
    }
    // The controller's flag counts just for transitions from any state. An ordinary transition
    // whose source and target are the same state was listed that way explicitly, so it stays
    // allowed.
    out.canTransitionToSelf = in.fromAnyState ? in.canTransitionToSelf : true;
    return true;
}

// Returns the index into parameters(), or -1 for an unknown name. The map's transparent
// std::less<> lets it search with a string_view without building a string.
int AnimatorGraph::FindParameter(std::string_view name) const {
    auto it = parameterIndex_.find(name);
    return it == parameterIndex_.end() ? -1 : it->second;
}

// A layer number out of range gives -1, the same answer as an unknown name, so callers have one
// failure value to test.
int AnimatorGraph::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
    const auto& index = layers_[layer].stateIndex;
    auto it = index.find(name);
    return it == index.end() ? -1 : it->second;
}

// The key starts with the controller's name, so the same problem in two differently named
// controllers is logged for both. The what part must tell problems apart within one controller.
void AnimatorGraph::Report(std::string_view what, std::string_view message) const {
    LogOnce(LogLevel::Warning, fmt::format("animator:{}:{}", controller_->name, what),
            fmt::format("animator controller '{}': {}", controller_->name, message));
}

}  // namespace platform
