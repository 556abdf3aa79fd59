#pragma once
// Reads one template file into its definition: the whole tree is read and checked at once, and every
// problem is a line naming the file, the node path and the property. A file with any problem gives no
// definition. Component types the factory does not know are left out and noted separately, since the
// rest of the template is still good.

#include "platform/templates/template_definition.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AnimatorControllerLibrary;
class ComponentFactory;

struct TemplateParseInput {
    std::string_view path;  // "UI/PrivacyPanel"
    std::string_view file;  // "Templates/UI/PrivacyPanel.json"
    std::string_view text;
    const ComponentFactory& factory;
    const AnimatorControllerLibrary* animators = nullptr;
    // A layer number by name, -1 when there is none; unset: only "Default" (0) is known.
    std::function<int(std::string_view)> layerByName;
};

struct TemplateParseResult {
    struct UnknownType {
        std::string type;
        std::string message;  // names the first place it was met
    };
    std::shared_ptr<TemplateDefinition> definition;  // null when the file has problems
    std::vector<std::string> problems;
    std::vector<UnknownType> unknownTypes;
};

TemplateParseResult ParseTemplate(const TemplateParseInput& input);

// The last name of a path: "UI/PrivacyPanel" → "PrivacyPanel".
std::string_view LastPathSegment(std::string_view path);

}  // namespace platform
