#pragma once
// Animator controllers by name, shared by every animator that plays them: loaded from the content
// folder "Animators" (content/Animators/Hero.json is "Hero") or added by code. Templates name them
// in an Animator's "controller", so load the controllers before the templates.

#include "platform/animation/animator_controller.h"
#include "platform/templates/content_files.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ResourceRegistry;

inline constexpr std::string_view kAnimatorFolder = "Animators";

class AnimatorControllerLibrary {
public:
    // Under the controller's own name; replaces one of the same name.
    void Add(std::shared_ptr<const AnimatorController> controller);
    // Null when there is none.
    std::shared_ptr<const AnimatorController> Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    std::vector<std::string> Names() const;
    // The names quoted and joined, for messages ("none" when empty).
    std::string DescribeNames() const;

    // Every `.json` file under `folder`. A file with problems is reported (one line, with the first
    // problem) and left out.
    ContentLoadReport LoadFolder(ResourceRegistry& resources, std::string_view folder = kAnimatorFolder);
    // One controller text named `name`; `file` names it in messages. False when it was refused.
    bool LoadText(std::string name, std::string_view text, std::string_view file, ContentLoadReport& report);

private:
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
};

}  // namespace platform
