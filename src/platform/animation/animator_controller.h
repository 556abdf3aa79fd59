#pragma once
// The description of an animator: its parameters, layers, states and transitions. Plain data so
// that content code can fill it from a file; one controller is shared by every animator that uses
// it (`std::shared_ptr<const AnimatorController>`). The Animator checks it when it is attached and
// reports what it cannot use.

#include "platform/animation/animation_event.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

struct AnimatorParameter {
    std::string name{};
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;  // for Bool
    float defaultFloat = 0;    // for Float
    int defaultInt = 0;        // for Int
};

enum class AnimatorConditionMode {
    If,        // bool parameter is true
    IfNot,     // bool parameter is false
    Trigger,   // trigger parameter is set; the transition that uses it consumes it
    Greater,   // float or int parameter > threshold
    Less,      // float or int parameter < threshold
    Equals,    // int parameter == threshold
    NotEqual,  // int parameter != threshold
};

struct AnimatorCondition {
    std::string parameter{};
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;  // compared in double precision, so an int compares exactly

    static AnimatorCondition IsTrue(std::string p) { return {std::move(p), AnimatorConditionMode::If, 0}; }
    static AnimatorCondition IsFalse(std::string p) {
        return {std::move(p), AnimatorConditionMode::IfNot, 0};
    }
    static AnimatorCondition TriggerSet(std::string p) {
        return {std::move(p), AnimatorConditionMode::Trigger, 0};
    }
    static AnimatorCondition Greater(std::string p, float v) {
        return {std::move(p), AnimatorConditionMode::Greater, v};
    }
    static AnimatorCondition Less(std::string p, float v) {
        return {std::move(p), AnimatorConditionMode::Less, v};
    }
    static AnimatorCondition Equals(std::string p, int v) {
        return {std::move(p), AnimatorConditionMode::Equals, static_cast<float>(v)};
    }
    static AnimatorCondition NotEqual(std::string p, int v) {
        return {std::move(p), AnimatorConditionMode::NotEqual, static_cast<float>(v)};
    }
};

struct AnimatorState {
    std::string name{};
    float length = 1;  // seconds of one pass at speed 1
    bool loop = false;
    float speed = 1;
    // Name of a float parameter that multiplies the speed (an attack-speed upgrade), or empty.
    std::string speedParameter{};
    std::vector<AnimationEvent> events{};
};

struct AnimatorTransition {
    bool fromAnyState = false;
    std::string from{};  // ignored when fromAnyState
    std::string to{};
    // All must hold. No conditions and no exit time: the transition is taken at once.
    std::vector<AnimatorCondition> conditions{};
    // Normalised time of the source state at which the transition may be taken. In a looping state
    // it comes round again every pass (0.8, 1.8, ...); in a non-looping one it stays open once
    // reached.
    std::optional<float> exitTime{};
    // Kept for content files; transitions are instant (no blending is drawn).
    float duration = 0;
    // For any-state transitions: whether one may restart the state it leads to.
    bool canTransitionToSelf = false;
};

struct AnimatorLayer {
    std::string name{};
    float defaultWeight = 1;
    std::string defaultState{};  // empty: the first state
    std::vector<AnimatorState> states{};
    std::vector<AnimatorTransition> transitions{};
};

struct AnimatorController {
    std::string name{};  // used in reports
    std::vector<AnimatorParameter> parameters{};
    std::vector<AnimatorLayer> layers{};
};

}  // namespace platform
