/*
 * Lets keys and a gamepad stick move focus among the widgets of the topmost FocusScope and press
 * them. Step picks that scope, reads the input, gathers the widgets that can take focus and then
 * handles one action: Tab first, then a direction, then back, then press. The scope remembers the
 * focused widget between frames, while the candidate list is built anew, so EnsureFocus has to
 * reconcile the two before focus is used. ShownFocus makes the same choice of scope and tells
 * which widget to show as focused.
 */
#include "platform/ui/focus_navigator.h"

#include "platform/input/input_system.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_part_registry.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Centres closer than this (canvas units) in height share a row of the reading order.
constexpr float kRowTolerance = 8;
// How much a sideways offset counts against a candidate, against the distance along the way.
constexpr float kSidewaysWeight = 2;
// The stick moves focus once when pushed past the first share and again only after falling back
// under the second.
constexpr float kStickPush = 0.6f;
// The gap between the two shares keeps a stick trembling around 0.6 from moving focus several
// times.
constexpr float kStickRest = 0.3f;

bool Counts(const UiNode& n) {
    return n.interactable && n.blocksRaycasts;
}

// A disabled scope counts as none, so its widgets then belong to the scope around it.
FocusScope* ScopeOn(const GameObject& o) {
    FocusScope* scope = o.GetComponent<FocusScope>();
    return scope && scope->alive() && scope->isActiveAndEnabled() ? scope : nullptr;
}

Selectable* SelectableOn(const GameObject& o) {
    for (Selectable* s : o.GetComponents<Selectable>())
        if (s->alive() && s->isActiveAndEnabled()) return s;
    return nullptr;
}

// Presses the button as a click would: every pointer handler on it hears the click.
void Press(Selectable& s) {
    if (!s.IsInteractable()) return;
    // A local copy of the list, so a handler that adds or removes components does not disturb the
    // loop. Whether each one is still alive and active is asked just before its turn, since an
    // earlier handler may have changed that.
    std::vector<Component*> list = s.gameObject().components();
    PointerEventData data;
    for (Component* c : list)
        if (c->alive() && c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<PointerHandler*>(c)) h->OnPointerClick(data);
}

std::optional<size_t> IndexOf(const std::vector<FocusCandidate>& candidates, const Selectable* s) {
    for (size_t i = 0; i < candidates.size(); ++i)
        if (candidates[i].selectable == s) return i;
    return std::nullopt;
}

// The path starts at the scope's node. Gives null for an empty path, a missing node or a node
// without an active Selectable; whether the widget is interactable is left to the caller.
Selectable* ByPath(const FocusScope& scope, const std::string& path) {
    if (path.empty()) return nullptr;
    Transform* t = scope.transform().Find(path);
    return t ? SelectableOn(t->gameObject()) : nullptr;
}

// One direction per frame, the first match winning: Up and Right pressed together give {0, 1}.
// Positive y is up, as on the canvas.
Vec2 DirectionOfKeys(const InputSystem& input, bool lettersToo) {
    auto down = [&](const char* arrow, const char* letter) {
        return input.GetKeyDown(arrow) || (lettersToo && input.GetKeyDown(letter));
    };
    if (down("Up", "W")) return {0, 1};
    if (down("Down", "S")) return {0, -1};
    if (down("Left", "A")) return {-1, 0};
    if (down("Right", "D")) return {1, 0};
    return {0, 0};
}

}  // namespace

// Places are compared entry by entry from the canvas down: {0, 3} is above {0, 2, 5} because 3 >
// 2. When one place begins with the other, the longer is greater, so {0, 2, 1} beats {0, 2} and a
// scope nested in another comes out on top.
FocusScope* TopFocusScope(const std::vector<UiCanvas*>& canvases) {
    FocusScope* top = nullptr;
    std::vector<size_t> topPlace;
    for (FocusScope* scope : UiPartRegistry<FocusScope>::All()) {
        if (!scope->alive() || !scope->isActiveAndEnabled()) continue;
        // Where it is drawn: its canvas's place, then the sibling indices from the canvas down.
        // Later places draw over earlier ones.
        std::vector<size_t> place;
        bool counts = true, underCanvas = false;
        for (const Transform* t = &scope->transform(); t && counts; t = t->parent()) {
            const GameObject& o = t->gameObject();
            // Looked at before the canvas test ends the climb, so a group on the canvas's own node
            // counts too.
            for (const CanvasGroup* g : o.GetComponents<CanvasGroup>())
                if (g->enabled() && (!g->interactable || !g->blocksRaycasts)) counts = false;
            if (const UiCanvas* c = o.GetComponent<UiCanvas>()) {
                auto it = std::find(canvases.begin(), canvases.end(), c);
                if (it == canvases.end()) counts = false;
                place.push_back(static_cast<size_t>(it - canvases.begin()));
                underCanvas = true;
                break;
            }
            place.push_back(t->GetSiblingIndex());
        }
        if (!counts || !underCanvas) continue;
        // The climb collected the entries from the scope upwards; the comparison needs the canvas
        // first.
        std::reverse(place.begin(), place.end());
        if (!top || place > topPlace) {
            top = scope;
            topPlace = std::move(place);
        }
    }
    return top;
}

// Needs the nodes in tree order, a parent before its whole subtree, because only one inner scope
// is remembered at a time and it is forgotten at the first node outside it.
std::vector<FocusCandidate> FocusCandidates(const std::vector<UiNode>& nodes, const FocusScope& scope) {
    std::vector<FocusCandidate> out;
    const GameObject& root = scope.gameObject();
    const GameObject* nested = nullptr;  // the subtree of an inner scope being skipped
    for (const UiNode& n : nodes) {
        const GameObject& o = *n.object;
        if (&o == &root || !o.transform().IsChildOf(root.transform())) continue;
        if (nested && o.transform().IsChildOf(nested->transform())) continue;
        nested = nullptr;
        // Comes before the Counts test, so that an inner scope keeps its widgets to itself even
        // when its own node takes no pointer.
        if (ScopeOn(o)) {
            nested = &o;
            continue;
        }
        if (!Counts(n)) continue;
        Selectable* s = SelectableOn(o);
        if (s && s->IsInteractable()) out.push_back({s, n.frame.Center()});
    }
    return out;
}

// The score is the distance along the direction plus twice the sideways offset; the lowest wins.
// Going right from (0, 0), a widget at (100, 0) scores 100 and one at (60, 30) scores 60 + 2 * 30
// = 120, so the farther but straighter one is taken. The direction must have length 1 for these to
// be distances.
std::optional<size_t> NeighbourInDirection(const std::vector<FocusCandidate>& candidates, size_t from,
                                           Vec2 direction) {
    if (from >= candidates.size()) return std::nullopt;
    const Vec2 origin = candidates[from].center;
    const Vec2 side(-direction.y, direction.x);
    std::optional<size_t> best;
    float bestScore = 0;
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (i == from) continue;
        const Vec2 offset = candidates[i].center - origin;
        const float along = glm::dot(offset, direction);
        // Leaves out what lies behind or level. Nothing wraps round, so at the edge there is no
        // neighbour and focus stays.
        if (along <= 0.5f) continue;
        const float score = along + kSidewaysWeight * std::abs(glm::dot(offset, side));
        if (!best || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

// Returns indices into the candidates and leaves them in place. Centres at (200, 100) and (50, 95)
// differ by 5 in height, so they share a row and the one at x = 50 comes first.
std::vector<size_t> ReadingOrder(const std::vector<FocusCandidate>& candidates) {
    std::vector<size_t> order(candidates.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const Vec2 pa = candidates[a].center, pb = candidates[b].center;
        if (std::abs(pa.y - pb.y) > kRowTolerance) return pa.y > pb.y;  // canvas y runs up
        return pa.x < pb.x;
    });
    return order;
}

// Keeps the present focus while it is still a candidate. Otherwise it takes the scope's default if
// that is one, then the first in reading order, and null when there are no candidates.
void FocusNavigator::EnsureFocus(FocusScope& scope, const std::vector<FocusCandidate>& candidates) {
    if (IndexOf(candidates, scope.focused())) return;
    Selectable* chosen = ByPath(scope, scope.defaultFocus);
    if (!chosen || !IndexOf(candidates, chosen))
        chosen = candidates.empty() ? nullptr : candidates[ReadingOrder(candidates).front()].selectable;
    scope.SetFocused(chosen);
}

bool FocusNavigator::StickPushed(InputSystem& input, Vec2& direction) {
    const Vec2 stick = input.gamepadStick();
    // The larger axis alone measures the push. On a tie the horizontal one wins, so (0.7, 0.7)
    // moves right.
    const float push = std::max(std::abs(stick.x), std::abs(stick.y));
    if (push < kStickRest) stickArmed_ = true;
    if (!stickArmed_ || push < kStickPush) return false;
    stickArmed_ = false;
    direction = std::abs(stick.x) >= std::abs(stick.y) ? Vec2(stick.x > 0 ? 1.0f : -1.0f, 0.0f)
                                                       : Vec2(0.0f, stick.y > 0 ? 1.0f : -1.0f);
    return true;
}

// Relies on the scope the last Step found. A modal scope is left as it is.
void FocusNavigator::PointerPressed() {
    if (FocusScope* top = lastTop_.get(); top && !top->modal) top->SetKeyboardUsed(false);
}

void FocusNavigator::Step(const std::vector<UiCanvas*>& canvases,
                          const std::function<std::vector<UiNode>()>& walk, InputSystem& input) {
    FocusScope* top = TopFocusScope(canvases);
    if (top != lastTop_.get()) {
        lastTop_ = Ref<FocusScope>(top);
        // A stick still held from before the scope came up must be let go before it moves focus.
        stickArmed_ = false;
    }
    if (!top) return;

    const bool modal = top->modal;
    const bool back = input.BackPressed();
    const bool press = input.GetKeyDown("Return") || input.GetKeyDown("Space");
    const bool tab = input.GetKeyDown("Tab");
    // Only a modal scope takes directions, from arrows, letters and stick; elsewhere they stay
    // with the game.
    Vec2 direction = modal ? DirectionOfKeys(input, true) : Vec2(0.0f);
    Vec2 stickDirection(0.0f);
    // StickPushed is called before the keys are considered, so the stick's armed state stays
    // current even in a frame where a key decides the direction.
    if (modal && StickPushed(input, stickDirection) && direction == Vec2(0.0f)) direction = stickDirection;

    // What the scope acts on is taken from the game before anything is pressed: a press may close
    // the scope, and its key must not reach what lies below as well.
    if (modal) input.ClaimForUi();
    if (tab) input.ConsumeKeyDown("Tab");
    const bool acts = tab || direction != Vec2(0.0f) || back || (press && top->showsFocus());
    if (!acts) return;  // most frames: no walk over the UI

    std::vector<FocusCandidate> candidates = FocusCandidates(walk(), *top);
    EnsureFocus(*top, candidates);
    // Looked up after EnsureFocus, which may just have changed the focus.
    std::optional<size_t> at = IndexOf(candidates, top->focused());
    if (tab && !candidates.empty()) {
        std::vector<size_t> order = ReadingOrder(candidates);
        size_t next = 0;
        // While focus is not yet shown, Tab goes to the first widget in reading order. After that
        // it steps on and wraps: with three widgets, place 2 leads to (2 + 1) % 3 = 0.
        if (at && top->showsFocus()) {
            const size_t place =
                static_cast<size_t>(std::find(order.begin(), order.end(), *at) - order.begin());
            next = (place + 1) % order.size();
        }
        top->SetFocused(candidates[order[next]].selectable);
        top->SetKeyboardUsed(true);
        return;
    }
    if (direction != Vec2(0.0f) && at) {
        if (std::optional<size_t> to = NeighbourInDirection(candidates, *at, direction))
            top->SetFocused(candidates[*to].selectable);
        return;
    }
    if (back) {
        // The named button goes before onBack. With neither a button nor a listener, back is not
        // consumed and remains available to others.
        if (Selectable* button = ByPath(*top, top->backButton)) {
            input.ConsumeBack();
            Press(*button);
        } else if (top->onBack.Count() > 0) {
            input.ConsumeBack();
            top->onBack.Raise();
        }
        return;
    }
    // The focus is null when the scope has no candidates. Both keys are consumed, whichever was
    // pressed, and before the press, since that may close the scope.
    if (press && top->showsFocus() && top->focused()) {
        input.ConsumeKeyDown("Return");
        input.ConsumeKeyDown("Space");
        Press(*top->focused());
    }
}

Selectable* FocusNavigator::ShownFocus(const std::vector<UiCanvas*>& canvases,
                                       const std::vector<UiNode>& nodes) {
    FocusScope* top = TopFocusScope(canvases);
    if (!top || !top->showsFocus()) return nullptr;
    // Focus may have lost its widget since the last Step, which skips this repair in frames
    // without input. The nodes come from the caller, so no further walk is made.
    EnsureFocus(*top, FocusCandidates(nodes, *top));
    Selectable* s = top->focused();
    return s && s->alive() && s->gameObject().activeInHierarchy() ? s : nullptr;
}

}  // namespace platform
