#pragma once
// Templates authored as files: every `.json` file under content/Templates/ is one template, registered
// with the scene under its path below that folder without the ending, so
// content/Templates/UI/PrivacyPanel.json is Instantiate("UI/PrivacyPanel"). Files are read and checked
// once, here; instantiating one builds from the kept tree.
//
//   ComponentFactory factory;                       // the runtime's components
//   factory.Register<PrivacyPanel>("PrivacyPanel");  // the game's, before loading
//   AnimatorControllerLibrary animators;
//   animators.LoadFolder(resources);
//   TemplateLibrary templates(scene, factory, &animators);
//   templates.LoadFolder(resources);
//
// A file with a problem is reported (file, node path, property, on one line) and not registered; an
// unknown component type is reported once and left out; a template that includes itself, directly or
// through others, is refused. docs/templates.md describes the format.

#include "platform/templates/content_files.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AnimatorControllerLibrary;
class ComponentFactory;
class ResourceRegistry;
class Scene;
struct TemplateDefinition;
struct TemplateLibraryState;

inline constexpr std::string_view kTemplateFolder = "Templates";

struct TemplateSource {
    std::string path;  // "UI/PrivacyPanel"
    std::string file;  // names it in messages
    std::string text;
};

class TemplateLibrary {
public:
    // The factory and the controllers are used while loading only; the builders registered with the
    // scene keep what they need, so they outlive the library.
    TemplateLibrary(Scene& scene, const ComponentFactory& factory,
                    const AnimatorControllerLibrary* animators = nullptr);
    ~TemplateLibrary();
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    ContentLoadReport LoadFolder(ResourceRegistry& resources, std::string_view folder = kTemplateFolder);
    // Texts given directly (tools, tests); loaded together, so they may include each other.
    ContentLoadReport LoadTexts(const std::vector<TemplateSource>& sources);

    bool Has(std::string_view path) const;
    // The kept tree of a loaded template, or null.
    const TemplateDefinition* Find(std::string_view path) const;
    std::vector<std::string> Paths() const;

private:
    Scene& scene_;
    const ComponentFactory& factory_;
    const AnimatorControllerLibrary* animators_;
    std::shared_ptr<TemplateLibraryState> state_;
};

}  // namespace platform
