/*
 * Flattens the canvases' object trees into one list and names nodes by path. The main recursion
 * derives a node's frame from its parent's, folds in its groups and appends it before descending,
 * so parents precede their children. A second recursion skips only dead objects and therefore also
 * reaches inactive ones. Paths are built upwards from a node and matched by their ending.
 */
#include "platform/ui/ui_node_walk.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_canvas.h"

namespace platform {

namespace {

struct Inherited {
    bool clipped = false;
    UiRect clip;
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
};

void Visit(GameObject& o, UiCanvas& canvas, const UiFrame& parentFrame, const Inherited& from,
           const ClipsChildren& clips, std::vector<UiNode>& out) {
    if (!o.alive() || !o.activeInHierarchy()) return;
    UiNode node;
    node.object = &o;
    node.canvas = &canvas;
    node.frame = ChildFrame(o, parentFrame);
    node.clipped = from.clipped;
    node.clip = from.clip;
    node.alpha = from.alpha;
    node.blocksRaycasts = from.blocksRaycasts;
    node.interactable = from.interactable;
    for (const CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        // Groups only narrow what came from above: 0.5 inside 0.5 gives 0.25, and a flag once
        // false stays false below.
        node.alpha *= Clamp01(g->alpha);
        node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
        node.interactable = node.interactable && g->interactable;
    }
    out.push_back(node);
    Inherited down{node.clipped, node.clip, node.alpha, node.blocksRaycasts, node.interactable};
    // The node is already stored with the clip it inherited, so its own bounds limit its
    // descendants but not itself. Nested clips intersect, so a child shows only where all of them
    // overlap.
    if (clips && clips(o)) {
        UiRect bounds = node.frame.Bounds();
        down.clip = down.clipped ? down.clip.Intersect(bounds) : bounds;
        down.clipped = true;
    }
    for (Transform* child : o.transform().children())
        Visit(child->gameObject(), canvas, node.frame, down, clips, out);
}

void VisitAll(GameObject& o, const std::function<void(GameObject&)>& visit) {
    if (!o.alive()) return;
    visit(o);
    for (Transform* child : o.transform().children()) VisitAll(child->gameObject(), visit);
}

}  // namespace

std::vector<UiNode> WalkUi(const std::vector<UiCanvas*>& canvases, const ClipsChildren& clips) {
    std::vector<UiNode> out;
    for (UiCanvas* canvas : canvases) Visit(canvas->gameObject(), *canvas, canvas->frame(), {}, clips, out);
    return out;
}

void VisitAllNodes(const std::vector<UiCanvas*>& canvases, const std::function<void(GameObject&)>& visit) {
    for (UiCanvas* canvas : canvases) VisitAll(canvas->gameObject(), visit);
}

std::string UiPathOf(const GameObject& object) {
    std::string path = object.name();
    // The nearest canvas starts the path, even when that is the object itself.
    if (object.GetComponent<UiCanvas>()) return path;
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
        path = t->gameObject().name() + "/" + path;
        if (t->gameObject().GetComponent<UiCanvas>()) break;
    }
    return path;
}

bool UiPathEndsWith(std::string_view nodePath, std::string_view path) {
    if (path.empty() || path.size() > nodePath.size()) return false;
    if (nodePath.substr(nodePath.size() - path.size()) != path) return false;
    // Matches whole names only: "Ok" does not end "Panel/button_Ok", because the character before
    // it is '_' and not '/'.
    return nodePath.size() == path.size() || nodePath[nodePath.size() - path.size() - 1] == '/';
}

}  // namespace platform
