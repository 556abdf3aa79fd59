#pragma once
// Keyboard and gamepad navigation of the topmost FocusScope, run by the UI system once a frame after
// the pointer events (see focus_scope.h for what the keys do). Which button lies "to the right" is
// decided by the buttons' centres on the canvas: the nearest one in that direction, a sideways
// offset counting twice as much as the distance along it, so a button straight ahead wins over a
// closer one off to the side.

#include "platform/math.h"
#include "platform/scene/handle.h"
#include "platform/ui/ui_node_walk.h"

#include <functional>
#include <optional>
#include <vector>

namespace platform {

class FocusScope;
class InputSystem;
class Selectable;
class UiCanvas;

// One button a scope can focus: its node in draw order and its centre in canvas units.
struct FocusCandidate {
    Selectable* selectable = nullptr;
    Vec2 center{0.0f};
};

// The topmost active scope under `canvases` (in draw order), or null. A scope counts while its
// object is active and every group above it lets the pointer act (a paused panel does not). Found
// among the scopes that exist, not by a walk of every node: it is asked every frame.
FocusScope* TopFocusScope(const std::vector<UiCanvas*>& canvases);

// The buttons of `scope` that can be pressed now, in draw order, leaving out those of a scope
// nested inside it.
std::vector<FocusCandidate> FocusCandidates(const std::vector<UiNode>& nodes, const FocusScope& scope);

// The candidate to move to from `from` in `direction` (x right, y up), or nothing when none lies
// that way.
std::optional<size_t> NeighbourInDirection(const std::vector<FocusCandidate>& candidates, size_t from,
                                           Vec2 direction);

// The candidates in reading order: top row first, left to right within a row.
std::vector<size_t> ReadingOrder(const std::vector<FocusCandidate>& candidates);

class FocusNavigator {
public:
    // Reads this frame's keys and pad for the topmost scope, moves or presses its focus, and claims
    // the input for the UI when the scope is modal. `walk` gives the UI's nodes in draw order; it is
    // called only on a frame with a key or pad press for the scope.
    void Step(const std::vector<UiCanvas*>& canvases, const std::function<std::vector<UiNode>()>& walk,
              InputSystem& input);
    // A pointer press: the keyboard's focus frame of a scope that is not modal hides again.
    void PointerPressed();

    // The button to draw the focus frame around (`nodes` the UI's in draw order), or null. A scope
    // that has not chosen one yet takes its default now.
    Selectable* ShownFocus(const std::vector<UiCanvas*>& canvases, const std::vector<UiNode>& nodes);

private:
    void EnsureFocus(FocusScope& scope, const std::vector<FocusCandidate>& candidates);
    bool StickPushed(InputSystem& input, Vec2& direction);

    Ref<FocusScope> lastTop_;
    bool stickArmed_ = true;
};

}  // namespace platform
