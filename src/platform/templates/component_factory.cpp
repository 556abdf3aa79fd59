/*
 * Keeps two maps: from a component name to the compiler that makes its recipe, and from a C++ type
 * back to its name for messages. The constructor registers the runtime's components, so later
 * registrations can replace them.
 */
#include "platform/templates/component_factory.h"

namespace platform {

namespace template_detail {

void ApplyKeptProperties(JsonDocument& document, TemplateContext& context,
                         const std::function<void(const JsonIn&)>& apply) {
    apply(document.SingleRecord());
    if (!document.HasProblems()) return;
    std::string first;
    std::vector<std::string> problems;
    // TakeProblems fills both outputs; only the list is passed on to the context.
    document.TakeProblems(first, problems);
    for (std::string& problem : problems) context.Report(std::move(problem));
}

}  // namespace template_detail

ComponentFactory::ComponentFactory() {
    RegisterUiComponents(*this);
    RegisterSceneComponents(*this);
}

void ComponentFactory::RegisterCompiler(std::string name, ComponentCompiler compiler, std::type_index type) {
    // Runs before the next line, which moves the name away. The type void means none was given, so
    // no reverse entry is made.
    if (type != std::type_index(typeid(void))) names_.insert_or_assign(type, name);
    compilers_.insert_or_assign(std::move(name), std::move(compiler));
}

const ComponentCompiler* ComponentFactory::Find(std::string_view name) const {
    auto it = compilers_.find(name);
    // Points into the map, so registering the same name again changes the compiler behind the
    // pointer.
    return it == compilers_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentFactory::Names() const {
    std::vector<std::string> names;
    names.reserve(compilers_.size());
    for (const auto& [name, compiler] : compilers_) names.push_back(name);
    return names;
}

std::string_view ComponentFactory::NameOf(std::type_index type) const {
    auto it = names_.find(type);
    return it == names_.end() ? std::string_view() : std::string_view(it->second);
}

}  // namespace platform
