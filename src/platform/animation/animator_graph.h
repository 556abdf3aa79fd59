#pragma once
// An AnimatorController checked and resolved to indices, so that an animator's update compares
// numbers instead of names. Whatever the controller names but does not define is reported once
// here and left out (a transition to a missing state is dropped, a missing speed parameter is
// ignored), so the animator never has to check names while it runs.

#include "platform/animation/animator_controller.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AnimatorGraph {
public:
    struct Condition {
        int parameter = -1;
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        double threshold = 0;
    };
    struct Transition {
        int to = -1;
        std::vector<Condition> conditions;
        std::vector<int> triggers;  // trigger parameters consumed when taken
        bool hasExitTime = false;
        double exitTime = 0;
        bool canTransitionToSelf = true;
    };
    struct State {
        const AnimatorState* source = nullptr;
        double length = 1;
        int speedParameter = -1;
        std::vector<const AnimationEvent*> events;  // by time, times clamped to 0..1
        std::vector<Transition> transitions;        // in the order the controller lists them
    };
    struct Layer {
        std::string name;
        float defaultWeight = 1;
        int defaultState = -1;  // -1 only for a layer without states
        std::vector<State> states;
        std::vector<Transition> anyState;
        std::map<std::string, int, std::less<>> stateIndex;
    };

    explicit AnimatorGraph(std::shared_ptr<const AnimatorController> controller);

    const AnimatorController& controller() const { return *controller_; }
    const std::string& name() const { return controller_->name; }
    const std::vector<AnimatorParameter>& parameters() const { return controller_->parameters; }
    const std::vector<Layer>& layers() const { return layers_; }
    int FindParameter(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;

    // States shorter than this are stretched to it, so a looping state cannot spin without end.
    static constexpr double kMinStateLength = 1e-3;

private:
    void Report(std::string_view what, std::string_view message) const;
    bool ResolveTransition(const AnimatorLayer& layer, const AnimatorTransition& in, Transition& out,
                           int layerIndex) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::map<std::string, int, std::less<>> parameterIndex_;
    std::vector<Layer> layers_;
};

}  // namespace platform
