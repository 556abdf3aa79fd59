/*
 * Turns a loaded definition into a live object tree under a root the scene has made. BuildTemplate
 * opens one context for the instance, builds the base of a variant into the root, applies the
 * definition's own nodes on top and last runs the steps queued on the way. A child that includes a
 * template file goes back through the scene into BuildTemplate, with a context of its own. The
 * nesting count in the shared state spans these calls and stops endless ones.
 */
#include "platform/templates/template_builder.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/templates/template_parser.h"
#include "platform/ui/rect_transform.h"

#include <fmt/format.h>

namespace platform {

namespace {

// Holds one level of the shared nesting count for its lifetime, so the count falls again on every
// way out of a build, exceptions included. A copy would lower it twice, hence none.
class NestingGuard {
public:
    explicit NestingGuard(int& nesting) : nesting_(nesting) { ++nesting_; }
    ~NestingGuard() { --nesting_; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    int& nesting_;
};

class Builder {
public:
    Builder(const TemplateDefinition& definition, TemplateLibraryState& state, TemplateContext& context)
        : definition_(definition), state_(state), context_(context) {}

    // `applyName` is off for the base of a variant: the variant's root keeps its own name.
    void Apply(const TemplateNode& node, GameObject& object, bool applyName) {
        if (applyName && !node.name.empty()) object.SetName(node.name);
        // Unset optionals are skipped, so a variant or an including node changes just what it
        // names and keeps the rest of what was built before it.
        if (node.tag) object.SetTag(*node.tag);
        if (node.layer) object.SetLayer(*node.layer);
        Transform& transform = object.transform();
        if (node.position) transform.SetLocalPosition(*node.position);
        if (node.rotation) transform.SetLocalRotation(*node.rotation);
        if (node.scale) transform.SetLocalScale(*node.scale);
        if (node.rect) {
            RectTransform* rect = object.GetComponent<RectTransform>();
            if (!rect) rect = &object.AddComponent<RectTransform>();
            for (const auto& step : *node.rect) step(*rect, context_);
        }
        for (const TemplateComponent& component : node.components) {
            Component& added = component.recipe(object, context_);
            if (!component.enabled) added.SetEnabled(false);
        }
        for (const TemplateNode& child : node.children) {
            GameObject* made = nullptr;
            if (child.include.empty()) {
                made = &object.scene().CreateObject(child.name, &transform);
            } else if (object.scene().HasTemplate(child.include)) {
                // A template file included here is built to its end, its queued steps too, before
                // the Apply below puts this node's changes on top.
                made = object.scene().Instantiate(child.include, &transform);
            } else {
                context_.Report(
                    fmt::format("{}: node \"{}/{}\": template \"{}\" is not registered; the node is left "
                                "out. Check the path, or that the file loaded",
                                definition_.file, PathOf(object), ShownName(child), child.include));
            }
            if (made) Apply(child, *made, true);
        }
        if (node.active && *node.active != object.activeSelf()) object.SetActive(*node.active);
    }

    // A root that names a template is a variant: the base is built into the same root first.
    void ApplyBase(const TemplateNode& root, GameObject& object) {
        // Looked up among the definitions, not in the scene: the base goes into an object that
        // already exists, so its nodes are needed, and a template registered by code has none to
        // give.
        auto base = state_.definitions.find(root.include);
        if (base == state_.definitions.end()) {
            context_.Report(
                fmt::format("{}: node \"{}\": template \"{}\" is not a loaded template file, and a root "
                            "can build only on one of those; the base is left out",
                            definition_.file, PathOf(object), root.include));
            return;
        }
        // Tested before the count rises: 32 levels may be open, and the next is refused.
        if (state_.nesting >= kMaxTemplateNesting) return ReportTooDeep(object);
        NestingGuard guard(state_.nesting);
        const TemplateDefinition& definition = *base->second;
        // The deepest base goes first. If A builds on B and B on C, the order is C, B, A, so the
        // nearer template's values win.
        if (!definition.root.include.empty()) ApplyBase(definition.root, object);
        Builder(definition, state_, context_).Apply(definition.root, object, false);
    }

    void ReportTooDeep(GameObject& object) {
        context_.Report(
            fmt::format("{}: templates include each other more than {} deep under \"{}\"; the rest is "
                        "left out. Look for a template registered by code that includes one of its "
                        "includers",
                        definition_.file, kMaxTemplateNesting, object.name()));
    }

private:
    // The node's path in messages, from the instance root (named as the file names it) down; made only
    // when something is reported, so building costs no strings.
    std::string PathOf(const GameObject& object) const {
        std::string path = object.name();
        // For a Title in Panel under the root Shop this gives "Shop/Panel/Title". The walk ends at
        // the context's root, so objects above the instance stay out of the message.
        for (const GameObject* o = &object; o != &context_.root();) {
            const Transform* parent = o->transform().parent();
            if (!parent) break;
            o = &parent->gameObject();
            path = o->name() + "/" + path;
        }
        return path;
    }

    static std::string_view ShownName(const TemplateNode& node) {
        return node.name.empty() ? LastPathSegment(node.include) : std::string_view(node.name);
    }

    const TemplateDefinition& definition_;
    TemplateLibraryState& state_;
    TemplateContext& context_;
};

}  // namespace

void BuildTemplate(const TemplateDefinition& definition, GameObject& root, TemplateLibraryState& state) {
    TemplateContext context(root, definition.path, state.reports);
    Builder builder(definition, state, context);
    if (state.nesting >= kMaxTemplateNesting) return builder.ReportTooDeep(root);
    NestingGuard guard(state.nesting);
    if (!definition.root.include.empty()) builder.ApplyBase(definition.root, root);
    builder.Apply(definition.root, root, true);
    // Steps queued by the base and by this tree run together, since both were built with the same
    // context. The guard still holds this level, so a template that a step instantiates is counted
    // below it.
    context.RunAfterBuild();
}

}  // namespace platform
