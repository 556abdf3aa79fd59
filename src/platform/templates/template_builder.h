#pragma once
// Builds instances of loaded templates. The scene calls a template's builder with the root object it
// made (named after the template path); the builder makes the tree, adds and sets the components,
// and resolves references between nodes once the tree is whole. Awake and OnEnable run after that,
// when the scene ends the build.

#include "platform/templates/template_context.h"
#include "platform/templates/template_definition.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class GameObject;

// Includes deeper than this are refused while building. Loading refuses files that include
// themselves, so only a loop through a template registered by code can reach it.
inline constexpr int kMaxTemplateNesting = 32;

// What a library shares with the builders it registered, so they keep working after it is gone.
struct TemplateLibraryState {
    TemplateReports reports;
    std::map<std::string, std::shared_ptr<const TemplateDefinition>, std::less<>> definitions;
    int nesting = 0;  // builds in progress, includes counted
};

void BuildTemplate(const TemplateDefinition& definition, GameObject& root, TemplateLibraryState& state);

}  // namespace platform
