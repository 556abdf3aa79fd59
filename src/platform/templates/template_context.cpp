/*
 * Supports loading and building with reports given once, node path checks and steps put off until
 * a tree is complete. At load, NoteNodePath collects the well-formed paths that properties name,
 * each with its message prefix. While an instance is built, FindNode resolves paths from the root
 * and RunAfterBuild works off the queued steps. Problems met then go through Report into the
 * reports object the context was given.
 */
#include "platform/templates/template_context.h"

#include "platform/engine.h"
#include "platform/json/json_in.h"
#include "platform/resources/resource_registry.h"
#include "platform/scene/game_object.h"
#include "platform/templates/component_factory.h"

#include <fmt/format.h>

namespace platform {

bool TemplateReports::Once(LogLevel level, std::string message) {
    if (!seen_.insert(message).second) return false;
    Log(level, message);
    return true;
}

// The first message for a key wins; later ones are dropped even when their text differs. Both
// overloads use one set, so a key needs a form that no plain message has, such as a prefix.
bool TemplateReports::Once(LogLevel level, std::string key, std::string_view message) {
    if (!seen_.insert(std::move(key)).second) return false;
    Log(level, message);
    return true;
}

bool IsWellFormedNodePath(std::string_view path) {
    if (path.empty()) return true;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = path.find('/', start);
        // At the last name the count is npos, which takes the rest. "a//b" gives an empty second
        // name and "a/" an empty last one, so both are refused; "a/b" passes.
        std::string_view name = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (name.empty()) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

TemplateLoadContext::TemplateLoadContext(std::string where, const ComponentFactory& factory,
                                         const AnimatorControllerLibrary* animators,
                                         std::shared_ptr<JsonDocument> document,
                                         std::vector<TemplateNodeReference>& references)
    : where_(std::move(where)),
      factory_(factory),
      animators_(animators),
      document_(std::move(document)),
      references_(references) {}

std::string TemplateLoadContext::WhereProperty(std::string_view property) const {
    return fmt::format("{}: field \"{}\"", where_, property);
}

std::string TemplateLoadContext::TypeName(std::type_index type) const {
    std::string_view name = factory_.NameOf(type);
    return name.empty() ? std::string("component of the kind this property needs") : std::string(name);
}

bool TemplateLoadContext::NoteNodePath(const JsonIn& at, std::string_view property, std::string_view path) {
    if (!IsWellFormedNodePath(path)) {
        at.Fail(
            fmt::format("\"{}\" is not a node path: give child names from the template root joined by '/' "
                        "(\"\" for the root itself)",
                        path));
        return false;
    }
    // The entry owns both strings, as it is used after this component has been read.
    references_.push_back({std::string(path), WhereProperty(property)});
    return true;
}

TemplateContext::TemplateContext(GameObject& root, std::string_view templatePath, TemplateReports& reports)
    : root_(root), templatePath_(templatePath), reports_(reports) {}

Scene& TemplateContext::scene() const {
    return root_.scene();
}

Engine& TemplateContext::engine() const {
    return root_.engine();
}

ResourceRegistry* TemplateContext::resources() const {
    return engine().system<ResourceRegistry>();
}

GameObject* TemplateContext::FindNode(std::string_view path, std::string_view where) {
    if (Transform* found = root_.transform().Find(path)) return &found->gameObject();
    Report(
        fmt::format("{}: template \"{}\" has no node \"{}\" (node paths are child names from the template "
                    "root)",
                    where, templatePath_, path));
    return nullptr;
}

void TemplateContext::Report(std::string message) {
    reports_.Once(LogLevel::Warning, std::move(message));
}

void TemplateContext::RunAfterBuild() {
    // A step may add further steps (an applier resolving in two stages); they run in turn.
    for (std::size_t i = 0; i < afterBuild_.size(); ++i) {
        // Moved out before the call: a step that queues another may make the vector grow, which
        // would move the function while it runs. The size is read afresh each round, so the added
        // step still gets its turn.
        std::function<void()> step = std::move(afterBuild_[i]);
        step();
    }
    afterBuild_.clear();
}

}  // namespace platform
