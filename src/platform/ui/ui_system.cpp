/*
 * Turns a list of canvas nodes, walked afresh from the scene, into two things: draw items for the
 * renderer and pointer events for handler components. Drawing reads the walk from back to front
 * and hit testing reads it from front to back, so what is seen on top is also what is pressed. A
 * press creates an entry in `pointers_` that later moves update and the release removes. Clicks by
 * name or by point go through the same Down and Up path as real input. Layouts must be current
 * before positions are read, which is why the entry points call Prepare first.
 */
#include "platform/ui/ui_system.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_part_registry.h"

#include <fmt/format.h>

#include <algorithm>

namespace platform {

namespace {

const Color kFocusFrameColor{1.0f, 0.84f, 0.30f, 1.0f};

// ClickNode and TapCanvasPoint press with a finger of their own, so they never mix with a real touch.
constexpr int kSimulatedFinger = -1000;

// Send asks this again just before each handler, so a component that an earlier handler switched
// off in the same event gets nothing.
bool Usable(const Component& c) {
    return c.alive() && c.isActiveAndEnabled();
}

// Raycast targets decide what is hit, handlers decide who is told. A node may be one without the
// other, as when a label with no handler passes its hit up to the button around it.
bool IsRaycastTarget(const GameObject& o) {
    for (const Component* c : o.components()) {
        if (!Usable(*c)) continue;
        if (auto* image = dynamic_cast<const Image*>(c); image && image->raycastTarget) return true;
        if (auto* text = dynamic_cast<const Text*>(c); text && text->raycastTarget) return true;
    }
    return false;
}

bool HasHandler(const GameObject& o) {
    for (const Component* c : o.components())
        if (Usable(*c) && dynamic_cast<const PointerHandler*>(c)) return true;
    return false;
}

// Here the handler must also say that it takes drags, so a node that handles clicks alone is
// passed over and the search goes on to its parents.
bool HandlesDrag(const GameObject& o) {
    for (const Component* c : o.components())
        if (Usable(*c))
            if (auto* h = dynamic_cast<const PointerHandler*>(c); h && h->HandlesDrag()) return true;
    return false;
}

// Calls `f` on every usable handler of the object (the list is copied: a handler may add components).
template <class F>
void Send(GameObject* o, F&& f) {
    // Callers pass the result of a handle's get() or of Reachable straight in, so null is an
    // ordinary value here and means nobody to tell.
    if (!o) return;
    std::vector<Component*> list = o->components();
    for (Component* c : list)
        if (Usable(*c))
            if (auto* h = dynamic_cast<PointerHandler*>(c)) f(*h);
}

// Searched apart from the press handler: with a button inside a scrolling list, the button can
// take the press while the list above it takes the drag.
GameObject* DragHandlerOf(GameObject* node) {
    for (Transform* t = node ? &node->transform() : nullptr; t; t = t->parent()) {
        GameObject& o = t->gameObject();
        if (HandlesDrag(o)) return &o;
        // The canvas object has been tested by now, so a handler on the canvas itself counts; the
        // climb ends there.
        if (o.GetComponent<UiCanvas>()) break;
    }
    return nullptr;
}

UiCanvas* CanvasOf(const ObjectRef& object) {
    GameObject* o = object.get();
    return o ? o->GetComponent<UiCanvas>() : nullptr;
}

// A handler takes the pointer only where every group above lets the pointer act.
GameObject* Reachable(GameObject* handler) {
    // The group check applies to the handler that was found. If it is barred the result is null,
    // and no handler further up is tried, so a disabled button does not pass its press to what
    // lies behind it.
    return handler && GroupsAllowInteraction(*handler) ? handler : nullptr;
}

bool IsInside(const GameObject& node, const GameObject& ancestor) {
    return node.transform().IsChildOf(ancestor.transform());
}

// The corners carry the full transform, while `size` is the unrotated extent: local size times the
// length of each axis times the canvas scale. A 100 by 40 rect with axes of length 1.5 on a canvas
// scaled by 2 gives 300 by 120, whatever its rotation.
UiScreenQuad ScreenQuad(const UiNode& n) {
    const UiCanvas& c = *n.canvas;
    UiScreenQuad q;
    auto corners = n.frame.Corners();
    for (size_t i = 0; i < 4; ++i) q.corners[i] = c.CanvasToScreen(corners[i]);
    q.center = c.CanvasToScreen(n.frame.Center());
    float s = c.scaleFactor();
    q.size = n.frame.localRect.size() *
             Vec2(glm::length(n.frame.toCanvas.axisX), glm::length(n.frame.toCanvas.axisY)) * s;
    q.rotationDegrees = n.frame.toCanvas.RotationDegrees();
    return q;
}

// Canvas y runs up and screen y runs down, so the canvas's top left corner is converted first.
// Taking the minimum and maximum afterwards keeps the rect well formed whichever way the axes run.
UiRect ScreenRect(const UiCanvas& c, const UiRect& canvasRect) {
    Vec2 a = c.CanvasToScreen({canvasRect.xMin(), canvasRect.yMax()});
    Vec2 b = c.CanvasToScreen({canvasRect.xMax(), canvasRect.yMin()});
    return UiRect::FromMinMax(glm::min(a, b), glm::max(a, b));
}

// The group alpha goes into the alpha channel alone. With c.a 0.8, tint.a 0.5 and alpha 0.5 the
// result's alpha is 0.2, and red, green and blue are changed by the tint only.
Color Times(Color c, const Color& tint, float alpha) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
}

// A tint applies to the one image that the Selectable names as its graphic; other images on the
// object get white, which leaves a colour unchanged when multiplied.
Color TintFor(const GameObject& o, const Image& image) {
    for (const Selectable* s : o.GetComponents<Selectable>())
        if (s->enabled() && s->graphic() == &image) return s->CurrentTint();
    return {1, 1, 1, 1};
}

// Whether a walk of the canvas would find an enabled scroll view to keep in range.
bool ShowsScrollView(const GameObject& root) {
    // Goes through the registered scroll views rather than the canvas's tree, so the cost follows
    // the number of scroll views and not the number of nodes.
    for (const ScrollRect* s : UiPartRegistry<ScrollRect>::All())
        if (s->alive() && s->enabled() && ReachedFrom(root, s->gameObject())) return true;
    return false;
}

}  // namespace

// CanvasGroups are not considered here. Event delivery wraps the result in Reachable, while
// ClickAtScreen uses it bare so that it can tell a barred widget from a missing one.
GameObject* PointerHandlerOf(GameObject* node) {
    for (Transform* t = node ? &node->transform() : nullptr; t; t = t->parent()) {
        GameObject& o = t->gameObject();
        if (HasHandler(o)) return &o;
        if (o.GetComponent<UiCanvas>()) break;
    }
    return nullptr;
}

// For NotFound the path is still the text the caller searched with, since no node was there to
// supply a full one.
std::string UiClickResult::Describe() const {
    switch (status) {
        case Status::Clicked:
            return fmt::format("clicked {}", path);
        case Status::NotFound:
            return fmt::format("no UI node's path ends with '{}'; check the name", path);
        case Status::Inactive:
            return fmt::format("{} is inactive (it or a parent is hidden)", path);
        case Status::OffScreen:
            return fmt::format("{} is outside the screen", path);
        case Status::NothingThere:
            return fmt::format(
                "nothing takes the pointer at the centre of {}; it needs an Image or Text "
                "with raycastTarget",
                path);
        case Status::Blocked:
            return fmt::format("{} is covered: the click went to {}", path, blocker);
        case Status::NotInteractable:
            return fmt::format("{} is not interactable (the widget or a CanvasGroup above it)", path);
    }
    return path;
}

// ---- the tree ----

std::vector<UiCanvas*> UiSystem::Canvases() const {
    std::vector<UiCanvas*> out;
    // Without an engine there is no scene to read. The empty list makes drawing, hit testing and
    // searching come back empty as well.
    if (!engine_) return out;
    // Asked every frame: the roots are read in place, and the order (sort order, then the roots'
    // order by slot) is made of the few canvases only.
    for (GameObject* root : engine_->scene().UnorderedRoots())
        if (root->alive() && root->activeInHierarchy())
            if (UiCanvas* c = root->GetComponent<UiCanvas>(); c && c->enabled()) out.push_back(c);
    // Later in the list means drawn later and so on top. The slot index settles equal sort orders;
    // without it, two such canvases could swap places between frames, because the roots come in no
    // fixed order.
    std::sort(out.begin(), out.end(), [](UiCanvas* a, UiCanvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->gameObject().slot().index < b->gameObject().slot().index;
    });
    return out;
}

// Nodes come out in draw order with their clip, alpha and raycast state already worked out from
// their ancestors. The viewports are gathered first because an enabled scroll view clips its
// viewport even when that object has no RectMask.
std::vector<UiNode> UiSystem::Walk() const {
    std::vector<UiCanvas*> canvases = Canvases();
    std::vector<const GameObject*> viewports;
    for (UiCanvas* canvas : canvases)
        for (ScrollRect* s : canvas->gameObject().GetComponentsInChildren<ScrollRect>())
            if (s->enabled())
                if (RectTransform* v = s->viewportRect()) viewports.push_back(&v->gameObject());
    auto clips = [&viewports](const GameObject& o) {
        if (const RectMask* m = o.GetComponent<RectMask>(); m && m->enabled()) return true;
        return std::find(viewports.begin(), viewports.end(), &o) != viewports.end();
    };
    return WalkUi(canvases, clips);
}

void UiSystem::Prepare() {
    for (UiCanvas* canvas : Canvases()) {
        GameObject& root = canvas->gameObject();
        // Layouts come before Clamp, since a rebuild can change the sizes that a scroll view's
        // range depends on.
        LayoutRebuilder::RebuildIfChanged(root);
        // Most frames no scroll view is showing; the walk that keeps their order runs only when one is.
        if (!ShowsScrollView(root)) continue;
        for (ScrollRect* s : root.GetComponentsInChildren<ScrollRect>())
            if (s->enabled()) s->Clamp();
    }
}

// Tests the layout as it stands and does not rebuild it; a caller that may have changed the UI
// runs Prepare first.
UiHit UiSystem::HitTest(Vec2 screen) {
    std::vector<UiNode> nodes = Walk();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        // A node passed over here does not stop the search, so the point falls through to whatever
        // is drawn beneath it.
        if (!it->blocksRaycasts || !IsRaycastTarget(*it->object)) continue;
        // Converted for each node, because the nodes may belong to different canvases and both the
        // clip and the frame are in the units of their own canvas.
        Vec2 p = it->canvas->ScreenToCanvas(screen);
        if (it->clipped && !it->clip.Contains(p)) continue;
        if (it->frame.Contains(p)) return {it->object, it->canvas, p};
    }
    return {};
}

// Produces one item for each visible Image or Text, in walk order and then in component order
// within an object. Fully transparent nodes and nodes wholly outside their clip are dropped before
// any item is built.
std::vector<UiDrawItem> UiSystem::CollectDrawList() {
    Prepare();
    std::vector<UiDrawItem> items;
    const std::vector<UiNode> nodes = Walk();
    for (const UiNode& n : nodes) {
        if (n.alpha <= 0) continue;
        UiRect bounds = n.frame.Bounds();
        if (n.clipped && !n.clip.Overlaps(bounds)) continue;
        for (const Component* c : n.object->components()) {
            if (!Usable(*c)) continue;
            const auto* image = dynamic_cast<const Image*>(c);
            const auto* text = dynamic_cast<const Text*>(c);
            if (!image && !text) continue;
            UiDrawItem item;
            item.node = n.object->ref();
            item.path = UiPathOf(*n.object);
            item.quad = ScreenQuad(n);
            item.clipped = n.clipped;
            if (n.clipped) item.clipRect = ScreenRect(*n.canvas, n.clip);
            if (image) {
                item.kind = UiDrawItem::Kind::Image;
                item.color = Times(image->color, TintFor(*n.object, *image), n.alpha);
                item.sprite = image->sprite;
                item.fill = image->fill;
            } else {
                item.kind = UiDrawItem::Kind::Text;
                item.color = Times(text->color, {1, 1, 1, 1}, n.alpha);
                item.runs = text->ResolvedRuns();
                // Runs have colours of their own, so the group alpha must reach them too; fading
                // only the item's colour would leave coloured words at full strength.
                for (TextRun& r : item.runs) r.color.a *= n.alpha;
                item.fontSize = text->resolvedFontSize();
                item.alignment = text->alignment;
                item.wrap = text->wrap;
            }
            // Only images are dropped for zero alpha, as a text's runs may be visible when its
            // base colour is not. The dropped image can still take the pointer, because HitTest
            // does not look at colour.
            if (item.color.a <= 0 && item.kind == UiDrawItem::Kind::Image) continue;
            items.push_back(std::move(item));
        }
    }
    // Runs last because it looks for the focused button among the finished items.
    AddFocusFrame(nodes, items);
    return items;
}

void UiSystem::AddFocusFrame(const std::vector<UiNode>& nodes, std::vector<UiDrawItem>& items) {
    Selectable* focus = navigator_.ShownFocus(Canvases(), nodes);
    if (!focus) return;
    GameObject& button = focus->gameObject();
    auto node =
        std::find_if(nodes.begin(), nodes.end(), [&](const UiNode& n) { return n.object == &button; });
    // A focused button that the walk did not produce, or that has faded out fully, gets no frame.
    if (node == nodes.end() || node->alpha <= 0) return;
    // Right after the button and its label, so whatever is drawn over the button covers its frame too.
    auto inButton = [&](const UiDrawItem& i) {
        const GameObject* o = i.node.get();
        return o && (o == &button || o->transform().IsChildOf(button.transform()));
    };
    // Searching backwards finds the button's last item, and base() of that reverse iterator is the
    // position just after it. With background, button, label, popup, the search stops at the label
    // and the frame goes in before the popup.
    auto last = std::find_if(items.rbegin(), items.rend(), inButton);
    if (last == items.rend()) return;  // nothing of the button is drawn: neither is its frame
    auto after = last.base();
    const UiScreenQuad q = ScreenQuad(*node);
    // Four canvas units in whole pixels, but at least two: a scale of 1 gives 4, and a scale of
    // 0.25 rounds to 1 and is raised to 2.
    const float thickness = std::max(2.0f, std::round(4 * node->canvas->scaleFactor()));
    // Grown by one thickness on every side, so the bars lie around the button and not over it. A
    // 200 by 80 button with thickness 4 has a half size of 104 by 44.
    const Vec2 half = q.size * 0.5f + Vec2(thickness);
    const std::string path = UiPathOf(button) + "/" + std::string(kFocusFrameName);
    // The bars are collected apart because adding them to `items` one by one could reallocate it
    // and leave `after` dangling.
    std::vector<UiDrawItem> frame;
    auto bar = [&](Vec2 center, Vec2 size) {
        UiDrawItem item;
        item.kind = UiDrawItem::Kind::Image;
        item.node = button.ref();
        item.path = path;
        item.quad.center = center;
        item.quad.size = size;
        // On screen these run bottom left, top left, top right, bottom right, since a larger y is
        // lower down.
        item.quad.corners = {center + Vec2(-size.x, size.y) * 0.5f, center - size * 0.5f,
                             center + Vec2(size.x, -size.y) * 0.5f, center + size * 0.5f};
        item.color = kFocusFrameColor;
        item.color.a *= node->alpha;
        item.clipped = node->clipped;
        if (node->clipped) item.clipRect = ScreenRect(*node->canvas, node->clip);
        frame.push_back(std::move(item));
    };
    // Screen y runs down: the top bar is at centre - half.y.
    bar(q.center + Vec2(0, -half.y + thickness * 0.5f), {half.x * 2, thickness});
    bar(q.center + Vec2(0, half.y - thickness * 0.5f), {half.x * 2, thickness});
    // The side bars stop short of the top and bottom ones, so no corner is painted twice, which
    // would show as a darker spot when the frame is half transparent. For the 200 by 80 button
    // they are 88 - 8 = 80 high.
    bar(q.center + Vec2(-half.x + thickness * 0.5f, 0), {thickness, half.y * 2 - thickness * 2});
    bar(q.center + Vec2(half.x - thickness * 0.5f, 0), {thickness, half.y * 2 - thickness * 2});
    items.insert(after, std::make_move_iterator(frame.begin()), std::make_move_iterator(frame.end()));
}

// ---- finding ----

GameObject* UiSystem::FindNode(std::string_view path) const {
    GameObject* active = nullptr;
    GameObject* inactive = nullptr;
    VisitAllNodes(Canvases(), [&](GameObject& o) {
        // The visit goes on after a match, so this test comes first and spares the remaining nodes
        // the cost of building a path. An inactive match is only remembered, as an active one may
        // still follow.
        if (active || !UiPathEndsWith(UiPathOf(o), path)) return;
        if (o.activeInHierarchy())
            active = &o;
        else if (!inactive)
            inactive = &o;
    });
    return active ? active : inactive;
}

// Empty both when no node matches and when the node has no Text on it or below it, so a caller
// cannot tell the two apart from the result.
std::optional<std::string> UiSystem::TextOf(std::string_view path) const {
    GameObject* node = FindNode(path);
    if (!node) return std::nullopt;
    const Text* text = node->GetComponent<Text>();
    if (!text) text = node->GetComponentInChildren<Text>();
    if (!text) return std::nullopt;
    return text->plainText();
}

// ---- clicking by name ----

UiClickResult UiSystem::ClickNode(std::string_view path) {
    // The status starts as NotFound, and that is what the early returns for a missing node or a
    // missing canvas report.
    UiClickResult r;
    r.path = std::string(path);
    GameObject* node = FindNode(path);
    if (!node) return r;
    r.path = UiPathOf(*node);
    if (!node->activeInHierarchy()) {
        r.status = UiClickResult::Status::Inactive;
        return r;
    }
    UiCanvas* canvas = node->GetComponentInParent<UiCanvas>();
    if (!canvas) return r;
    // Must come before FrameOf: a centre read from an outdated layout could send the click to a
    // neighbouring node.
    Prepare();
    Vec2 screen = canvas->CanvasToScreen(FrameOf(*node).Center());
    UiClickResult out = ClickAtScreen(screen, node);
    out.path = r.path;
    return out;
}

UiClickResult UiSystem::TapCanvasPoint(Vec2 canvasPoint) {
    std::vector<UiCanvas*> canvases = Canvases();
    if (canvases.empty()) return {UiClickResult::Status::NothingThere, "(no canvas)", {}};
    Prepare();
    // The first canvas only supplies the units. Once converted to screen pixels, the point is
    // tested against all canvases, so a node on a higher one can take the tap.
    return ClickAtScreen(canvases.front()->CanvasToScreen(canvasPoint), nullptr);
}

// Checks everything that could stop the click before it sends any event, so a click refused by
// these checks leaves handlers and pointer state untouched. A null `expectedNode` means that
// whatever lies at the point is acceptable.
UiClickResult UiSystem::ClickAtScreen(Vec2 screen, GameObject* expectedNode) {
    UiClickResult r;
    r.path = expectedNode ? UiPathOf(*expectedNode) : fmt::format("({}, {})", screen.x, screen.y);
    std::vector<UiCanvas*> canvases = Canvases();
    Vec2 screenSize = canvases.empty() ? kUiReferenceResolution : canvases.front()->screenSize();
    // The far edges count as inside: on a 1000 by 500 screen the point (1000, 500) passes and
    // (1001, 500) is OffScreen.
    if (screen.x < 0 || screen.y < 0 || screen.x > screenSize.x || screen.y > screenSize.y) {
        r.status = UiClickResult::Status::OffScreen;
        return r;
    }
    UiHit hit = HitTest(screen);
    if (!hit) {
        r.status = UiClickResult::Status::NothingThere;
        return r;
    }
    GameObject* hitHandler = PointerHandlerOf(hit.node);
    GameObject* target = hitHandler ? hitHandler : hit.node;
    if (expectedNode) {
        GameObject* expectedHandler = PointerHandlerOf(expectedNode);
        // Handlers are compared rather than nodes, because the centre of a button is often covered
        // by its own label, which leads to the same handler. When neither side has a handler, the
        // node hit must lie within the expected one; otherwise two unrelated plain images would
        // count as a match.
        bool reached =
            hitHandler == expectedHandler && (expectedHandler || IsInside(*hit.node, *expectedNode));
        if (!reached) {
            r.status = UiClickResult::Status::Blocked;
            r.blocker = UiPathOf(*hit.node);
            return r;
        }
    } else {
        r.path = UiPathOf(*target);
    }
    if (hitHandler) {
        // Tested here as well as in Down so that the caller learns the reason; the event path
        // would just ignore the press.
        bool interactable = GroupsAllowInteraction(*hitHandler);
        if (const Selectable* s = hitHandler->GetComponent<Selectable>())
            interactable = interactable && s->IsInteractable();
        if (!interactable) {
            r.status = UiClickResult::Status::NotInteractable;
            return r;
        }
    }
    DispatchEvent({PointerEvent::Down, kSimulatedFinger, screen});
    Outcome o = DispatchEvent({PointerEvent::Up, kSimulatedFinger, screen});
    // With no handler there is nobody to report a click, so reaching the node is enough. Otherwise
    // the release must have clicked the same handler, which fails if, say, handling the press hid
    // the button. The pointers are only compared, as the handler may be gone by now.
    bool delivered = !hitHandler || o.clicked == hitHandler;
    r.status = delivered ? UiClickResult::Status::Clicked : UiClickResult::Status::Blocked;
    if (!delivered) r.blocker = "(the press did not end as a click)";
    return r;
}

// ---- the frame ----

void UiSystem::BeginFrame(Engine& engine) {
    // Set before Prepare, which finds the canvases through it.
    engine_ = &engine;
    InputSystem* input = engine.system<InputSystem>();
    Prepare();
    if (!input) return;
    for (const PointerEvent& e : input->pointerEvents()) {
        // The navigator hears of the press before the handlers do, for real input only; simulated
        // clicks do not pass through here.
        if (e.kind == PointerEvent::Down) navigator_.PointerPressed();
        DispatchEvent(e);
    }
    if (input->scrollDelta() != 0) Scroll(input->mousePosition(), input->scrollDelta());
    // Comes after the pointer events, so a press that ends typing in a field takes effect before
    // this frame's text is handed out.
    Keyboard(*input);
    // Typing in a field keeps Space, Return and the letters for the field.
    if (!focused_)
        navigator_.Step(
            Canvases(), [this] { return Walk(); }, *input);
}

Selectable* UiSystem::keyboardFocus() {
    return navigator_.ShownFocus(Canvases(), Walk());
}

void UiSystem::Dispatch(const PointerEvent& event) {
    DispatchEvent(event);
}

UiSystem::Outcome UiSystem::DispatchEvent(const PointerEvent& e) {
    Outcome out;
    switch (e.kind) {
        case PointerEvent::Down:
            Down(e, out);
            break;
        case PointerEvent::Move:
            Move(e);
            break;
        case PointerEvent::Up:
            Up(e, out);
            break;
    }
    return out;
}

// The result points into `pointers_` and is good only until that vector changes. Callers therefore
// look it up again after any handler has run.
UiSystem::PointerState* UiSystem::StateOf(int id) {
    for (PointerState& s : pointers_)
        if (s.id == id) return &s;
    return nullptr;
}

// A press on empty space still needs a canvas to give it coordinates, so the first one stands in.
// Null means that there is no canvas at all.
UiCanvas* UiSystem::CanvasFor(const UiHit& hit) const {
    if (hit.canvas) return hit.canvas;
    std::vector<UiCanvas*> canvases = Canvases();
    return canvases.empty() ? nullptr : canvases.front();
}

// `delta` is measured from the state's last position, so call this before that position is
// updated. With the last position at (10, 10) and the pointer now at (13, 14), it is (3, 4).
PointerEventData UiSystem::DataFor(const PointerState& s, Vec2 screen, Vec2 canvasPoint) const {
    PointerEventData d;
    d.pointerId = s.id;
    d.position = canvasPoint;
    d.delta = canvasPoint - s.lastPosition;
    d.pressPosition = s.pressPosition;
    d.screenPosition = screen;
    return d;
}

void UiSystem::Down(const PointerEvent& e, Outcome& out) {
    if (StateOf(e.fingerId)) Up({PointerEvent::Up, e.fingerId, e.position}, out);  // its release was lost
    Prepare();
    UiHit hit = HitTest(e.position);
    UiCanvas* canvas = CanvasFor(hit);
    GameObject* target = Reachable(PointerHandlerOf(hit.node));
    // Pressing anywhere but on the focused field ends its typing, and this stands before the
    // canvas check so that it happens even when no canvas is left.
    if (InputField* f = focused_.get(); f && (!target || target != &f->gameObject()))
        f->DeactivateInputField();
    if (!canvas) return;
    PointerState s;
    s.id = e.fingerId;
    s.canvas = canvas->gameObject().ref();
    Vec2 p = canvas->ScreenToCanvas(e.position);
    s.pressPosition = s.lastPosition = p;
    s.press = s.hover = target;
    s.drag = Reachable(DragHandlerOf(hit.node));
    s.clickEligible = target != nullptr;
    // Stored before the handlers run, so a handler that dispatches an event for the same finger
    // finds the press in place. A press on empty space is stored too, with no target and no right
    // to click.
    pointers_.push_back(s);
    PointerEventData d = DataFor(s, e.position, p);
    Send(target, [&](PointerHandler& h) { h.OnPointerEnter(d); });
    Send(target, [&](PointerHandler& h) { h.OnPointerDown(d); });
}

void UiSystem::Move(const PointerEvent& e) {
    PointerState* found = StateOf(e.fingerId);
    // Only pointers that are down have a state, so a mouse moving with no button held causes no
    // enter or exit events.
    if (!found) return;
    UiCanvas* canvas = CanvasOf(found->canvas);
    if (!canvas) return;
    Vec2 p = canvas->ScreenToCanvas(e.position);
    UiHit hit = HitTest(e.position);
    GameObject* hover = Reachable(PointerHandlerOf(hit.node));
    // Handlers may touch the UI, and so the pointer list; work on a copy and store it back.
    PointerState s = *found;
    PointerEventData d = DataFor(s, e.position, p);
    if (hover != s.hover.get()) {
        Send(s.hover.get(), [&](PointerHandler& h) { h.OnPointerExit(d); });
        Send(hover, [&](PointerHandler& h) { h.OnPointerEnter(d); });
        s.hover = hover;
    }
    // Measured in a straight line from the press point, not along the path. With a threshold of
    // 10, a press at (100, 100) moved to (106, 108) is exactly 10 away and starts the drag.
    if (!s.dragging && s.drag && glm::length(p - s.pressPosition) >= dragThreshold_) {
        s.dragging = true;
        // Once another object takes over the drag, the release must not click: dragging a list by
        // one of its buttons would otherwise press the button. An object that handles both keeps
        // its click.
        if (s.drag.get() != s.press.get()) s.clickEligible = false;
        Send(s.drag.get(), [&](PointerHandler& h) { h.OnBeginDrag(d); });
    }
    if (s.dragging) Send(s.drag.get(), [&](PointerHandler& h) { h.OnDrag(d); });
    s.lastPosition = p;
    // The entry may be gone if a handler released this finger; writing only to one that is still
    // there avoids bringing an ended press back.
    if (PointerState* again = StateOf(e.fingerId)) *again = s;
}

void UiSystem::Up(const PointerEvent& e, Outcome& out) {
    PointerState* found = StateOf(e.fingerId);
    if (!found) return;
    // A release away from the last reported position moves there first (drags follow it).
    if (UiCanvas* c = CanvasOf(found->canvas); c && c->ScreenToCanvas(e.position) != found->lastPosition)
        Move({PointerEvent::Move, e.fingerId, e.position});
    // Move runs handlers that may have changed the pointer list, so the earlier result can no
    // longer be used.
    found = StateOf(e.fingerId);
    if (!found) return;
    PointerState s = *found;
    // Removed before any handler hears of the release, so a handler that dispatches events for
    // this finger starts afresh and cannot end the same press twice.
    std::erase_if(pointers_, [&](const PointerState& p) { return p.id == e.fingerId; });
    UiCanvas* canvas = CanvasOf(s.canvas);
    // If the canvas has gone since the press, the last known position stands in, which also makes
    // the delta zero.
    Vec2 p = canvas ? canvas->ScreenToCanvas(e.position) : s.lastPosition;
    PointerEventData d = DataFor(s, e.position, p);
    GameObject* press = s.press.get();
    Send(press, [&](PointerHandler& h) { h.OnPointerUp(d); });
    // The hit test runs after OnPointerUp, so it sees what that handler changed. A click needs the
    // release to land on the handler that was pressed, with no other object having taken the drag.
    if (press && s.clickEligible && Reachable(PointerHandlerOf(HitTest(e.position).node)) == press) {
        Send(press, [&](PointerHandler& h) { h.OnPointerClick(d); });
        out.clicked = press;
    }
    // Sent after the click, and through the handle again, because the click may have destroyed the
    // dragged object.
    if (s.dragging) Send(s.drag.get(), [&](PointerHandler& h) { h.OnEndDrag(d); });
    Send(s.hover.get(), [&](PointerHandler& h) { h.OnPointerExit(d); });
}

void UiSystem::Scroll(Vec2 screen, float delta) {
    UiHit hit = HitTest(screen);
    for (Transform* t = hit.node ? &hit.node->transform() : nullptr; t; t = t->parent()) {
        ScrollRect* s = t->gameObject().GetComponent<ScrollRect>();
        if (s && Usable(*s)) {
            // The nearest usable scroll view takes the wheel even when a group bars it from
            // acting, so an outer list does not scroll in its place.
            if (GroupsAllowInteraction(t->gameObject())) s->OnScroll(delta);
            return;
        }
    }
}

InputField* UiSystem::focusedField() const {
    return focused_.get();
}

void UiSystem::Keyboard(const InputSystem& input) {
    InputField* field = focused_.get();
    if (!field) return;
    // A field that was hidden or gave up its focus by itself is let go here, and this frame's text
    // is discarded. BeginFrame then sees no focused field and lets the navigator act in the same
    // frame.
    if (!field->isActiveAndEnabled() || !field->isFocused()) {
        focused_ = {};
        return;
    }
    // Text goes in first, then Backspace, then Return, so a Backspace in the same frame acts on
    // what was just typed and Return closes the field with all of it in place.
    field->Type(input.textThisFrame());
    if (input.GetKeyDown("Backspace")) field->Backspace();
    if (input.GetKeyDown("Return")) field->DeactivateInputField();
}

}  // namespace platform
