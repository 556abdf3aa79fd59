#include "platform/scene/game_object.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_part_registry.h"

#include <functional>

namespace platform {

namespace {

bool Live(const GameObject& o) {
    return o.alive() && o.activeInHierarchy();
}

template <class F>
void PostOrder(GameObject& o, const F& f) {
    if (!Live(o)) return;
    for (Transform* c : o.transform().children()) PostOrder(c->gameObject(), f);
    f(o);
}

template <class F>
void PreOrder(GameObject& o, const F& f) {
    if (!Live(o)) return;
    f(o);
    for (Transform* c : o.transform().children()) PreOrder(c->gameObject(), f);
}

template <class T>
T* Enabled(const GameObject& o) {
    T* c = o.GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

// Values go in one by one: a list insert costs several times a push on a buffer with room.
void AppendVec(std::vector<double>& out, Vec2 v) {
    out.push_back(v.x);
    out.push_back(v.y);
}

void AppendHash(std::vector<double>& out, const std::string& s) {
    size_t h = std::hash<std::string>{}(s);
    out.push_back(static_cast<double>(h & 0xFFFFFFFFu));
    out.push_back(static_cast<double>(static_cast<uint64_t>(h) >> 32));
}

void AppendText(std::vector<double>& out, const GameObject& o) {
    if (const Text* t = Enabled<Text>(o)) {
        AppendHash(out, t->text);
        out.push_back(t->fontSize);
        out.push_back(t->wrap ? 1.0 : 0.0);
        out.push_back(t->richText ? 1.0 : 0.0);
    }
}

void AppendPlacement(std::vector<double>& out, const GameObject& o) {
    const RectTransform* rt = o.GetComponent<RectTransform>();
    if (!rt) return;
    AppendVec(out, rt->anchorMin);
    AppendVec(out, rt->anchorMax);
    AppendVec(out, rt->pivot);
    AppendVec(out, rt->anchoredPosition);
    AppendVec(out, rt->sizeDelta);
}

}  // namespace

// What a layout's result depends on: its node's size and its own settings; for each child, whether
// it takes part, where it is, what it says; the order of the children.
class LayoutSignature {
public:
    // Each writes into `out`, emptied first, so a caller can keep one buffer for a whole tree.
    static void Of(const LayoutGroup& g, std::vector<double>& out) {
        out.clear();
        const GameObject& o = g.gameObject();
        AppendVec(out, FrameOf(o).localRect.size());
        g.AppendSettings(out);
        for (const Transform* child : o.transform().children()) {
            const GameObject& c = child->gameObject();
            out.push_back(static_cast<double>(c.slot().index));
            out.push_back(static_cast<double>(c.slot().generation));
            out.push_back(Live(c) ? 1.0 : 0.0);
            AppendPlacement(out, c);
            AppendText(out, c);
            if (const LayoutElement* e = Enabled<LayoutElement>(c)) {
                out.push_back(e->preferredWidth);
                out.push_back(e->preferredHeight);
                out.push_back(e->ignoreLayout ? 1.0 : 0.0);
            }
        }
    }
    static void Of(const ContentSizeFitter& f, std::vector<double>& out) {
        out.clear();
        const GameObject& o = f.gameObject();
        out.push_back(static_cast<double>(f.horizontalFit));
        out.push_back(static_cast<double>(f.verticalFit));
        AppendPlacement(out, o);
        if (const Transform* parent = o.transform().parent())
            AppendVec(out, FrameOf(parent->gameObject()).localRect.size());
        AppendText(out, o);
    }
};

void LayoutRebuilder::Rebuild(GameObject& root) {
    // Twice: a fitted size can depend on a width that the parent's layout sets in the first pass.
    for (int pass = 0; pass < 2; ++pass) {
        PostOrder(root, [](GameObject& o) {
            if (ContentSizeFitter* f = Enabled<ContentSizeFitter>(o)) f->Fit();
        });
        PreOrder(root, [](GameObject& o) {
            if (LayoutGroup* g = Enabled<LayoutGroup>(o)) g->PlaceChildren();
        });
    }
}

bool LayoutRebuilder::Changed(GameObject& root) {
    // Asked every frame for every canvas. The parts are few and the nodes many, so the parts are
    // visited, each counted only where the walk of Rebuild would meet it: reached from `root` and
    // the enabled first of its kind on its node. Which changed first does not matter, only whether
    // any did.
    // One buffer kept across calls: the check runs every frame and allocates nothing.
    static thread_local std::vector<double> now;
    for (const LayoutGroup* g : UiPartRegistry<LayoutGroup>::All()) {
        const GameObject& o = g->gameObject();
        if (!ReachedFrom(root, o) || Enabled<LayoutGroup>(o) != g) continue;
        LayoutSignature::Of(*g, now);
        if (now != g->signature_) return true;
    }
    for (const ContentSizeFitter* f : UiPartRegistry<ContentSizeFitter>::All()) {
        const GameObject& o = f->gameObject();
        if (!ReachedFrom(root, o) || Enabled<ContentSizeFitter>(o) != f) continue;
        LayoutSignature::Of(*f, now);
        if (now != f->signature_) return true;
    }
    return false;
}

void LayoutRebuilder::Remember(GameObject& root) {
    // A part that is switched off took no part in this rebuild: forget what it saw, so that once it
    // is switched on again the next check rebuilds even if nothing else changed meanwhile.
    PreOrder(root, [](GameObject& o) {
        if (LayoutGroup* g = o.GetComponent<LayoutGroup>()) {
            if (g->enabled())
                LayoutSignature::Of(*g, g->signature_);
            else
                g->signature_.clear();
        }
        if (ContentSizeFitter* f = o.GetComponent<ContentSizeFitter>()) {
            if (f->enabled())
                LayoutSignature::Of(*f, f->signature_);
            else
                f->signature_.clear();
        }
    });
}

void LayoutRebuilder::ForceRebuild(RectTransform& root) {
    Rebuild(root.gameObject());
    Remember(root.gameObject());
}

bool LayoutRebuilder::RebuildIfChanged(GameObject& root) {
    if (!Changed(root)) return false;
    Rebuild(root);
    Remember(root);
    return true;
}

}  // namespace platform
