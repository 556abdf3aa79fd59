#pragma once
// What component appliers see. At load, a TemplateLoadContext names the place being read (file, node,
// component) and notes the node paths properties point at, so they are checked against the tree once
// the whole file is read. While an instance is built, a TemplateContext gives the instance's root, finds
// its nodes by path and runs steps that need the whole tree (references between nodes) after it is
// built and before any Awake.

#include "platform/log.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace platform {

class AnimatorControllerLibrary;
class ComponentFactory;
class Engine;
class GameObject;
class JsonDocument;
class JsonIn;
class ResourceRegistry;
class Scene;

// Messages a library and the builders it registered give only once each (per library, so a test or
// a second library sees its own).
class TemplateReports {
public:
    // Logs `message` the first time it comes; true when it was new.
    bool Once(LogLevel level, std::string message);
    // Logs `message` the first time `key` comes (one report for a kind of problem met in many places).
    bool Once(LogLevel level, std::string key, std::string_view message);

private:
    std::set<std::string, std::less<>> seen_;
};

// A node path a property names, with the message prefix of that property.
struct TemplateNodeReference {
    std::string path;
    std::string where;  // `file: node "Panel/Scroll": ScrollRect: field "content"`
};

class TemplateLoadContext {
public:
    TemplateLoadContext(std::string where, const ComponentFactory& factory,
                        const AnimatorControllerLibrary* animators, std::shared_ptr<JsonDocument> document,
                        std::vector<TemplateNodeReference>& references);

    // `file: node "Panel/Title": Text`: the prefix of every message about this component.
    const std::string& where() const { return where_; }
    std::string WhereProperty(std::string_view property) const;
    const ComponentFactory& factory() const { return factory_; }
    // The name a component type is registered under, for messages.
    std::string TypeName(std::type_index type) const;
    // Null when the library was made without one.
    const AnimatorControllerLibrary* animators() const { return animators_; }
    // The parsed properties, kept for appliers that read them while building.
    const std::shared_ptr<JsonDocument>& document() const { return document_; }

    // Notes that `property` names the node at `path` (child names from the template root joined by
    // '/', "" for the root). A malformed path is reported at `at` and gives false.
    bool NoteNodePath(const JsonIn& at, std::string_view property, std::string_view path);

private:
    std::string where_;
    const ComponentFactory& factory_;
    const AnimatorControllerLibrary* animators_;
    std::shared_ptr<JsonDocument> document_;
    std::vector<TemplateNodeReference>& references_;
};

class TemplateContext {
public:
    TemplateContext(GameObject& root, std::string_view templatePath, TemplateReports& reports);
    TemplateContext(const TemplateContext&) = delete;
    TemplateContext& operator=(const TemplateContext&) = delete;

    // The root of the instance being built (of the included template, inside an included one).
    GameObject& root() const { return root_; }
    Scene& scene() const;
    Engine& engine() const;
    // The engine's registry, or null.
    ResourceRegistry* resources() const;
    std::string_view templatePath() const { return templatePath_; }

    // A node of this instance by child names from its root ("" is the root). When there is none, that
    // is reported once, starting with `where` (the property asking), and the result is null.
    GameObject* FindNode(std::string_view path, std::string_view where);
    // Runs once the whole tree of this template is built, before any Awake, in the order given.
    void AfterBuild(std::function<void()> step) { afterBuild_.push_back(std::move(step)); }
    // Reports a problem of this instance once (per library).
    void Report(std::string message);

    // Called by the builder when the tree is complete.
    void RunAfterBuild();

private:
    GameObject& root_;
    std::string_view templatePath_;  // the definition's, which outlives every build of it
    TemplateReports& reports_;
    std::vector<std::function<void()>> afterBuild_;
};

// Whether `path` is well formed: names separated by single '/', no empty name; "" is the root.
bool IsWellFormedNodePath(std::string_view path);

}  // namespace platform
