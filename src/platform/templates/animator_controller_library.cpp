/*
 * Keeps the parsed controllers in a map by name and fills it from content files. LoadFolder lists
 * the files and reads their texts, LoadText parses and checks one of them, and Add stores it under
 * its name. One bad file does not stop the others: its problems go into the shared
 * ContentLoadReport and the loop moves on.
 */
#include "platform/templates/animator_controller_library.h"

#include "platform/animation/animator_graph.h"
#include "platform/log.h"
#include "platform/resources/resource_registry.h"
#include "platform/templates/animator_controller_file.h"

#include <fmt/format.h>

namespace platform {

void AnimatorControllerLibrary::Add(std::shared_ptr<const AnimatorController> controller) {
    // A null controller has no name to store it under, so it is ignored.
    if (!controller) return;
    // The key is a copy, since the controller is const and its name cannot be moved out.
    std::string name = controller->name;
    controllers_.insert_or_assign(std::move(name), std::move(controller));
}

std::shared_ptr<const AnimatorController> AnimatorControllerLibrary::Find(std::string_view name) const {
    auto it = controllers_.find(name);
    return it == controllers_.end() ? nullptr : it->second;
}

std::vector<std::string> AnimatorControllerLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, controller] : controllers_) names.push_back(name);
    return names;
}

std::string AnimatorControllerLibrary::DescribeNames() const {
    std::string out;
    // With "Boss" and "Hero" stored this gives "Boss", "Hero", in the sorted order of the map.
    for (const auto& [name, controller] : controllers_) out += (out.empty() ? "\"" : ", \"") + name + "\"";
    return out.empty() ? std::string("none") : out;
}

bool AnimatorControllerLibrary::LoadText(std::string name, std::string_view text, std::string_view file,
                                         ContentLoadReport& report) {
    // The parser gets a copy of the name, because the messages and the report below still need it.
    Parsed<AnimatorController> parsed = ParseAnimatorController(text, file, name);
    if (!parsed.ok()) {
        LogError("{}; the animator controller \"{}\" was not loaded, so animators naming it get none",
                 parsed.error, name);
        for (std::string& problem : parsed.problems) report.problems.push_back(std::move(problem));
        return false;
    }
    auto controller = std::make_shared<const AnimatorController>(std::move(parsed.value));
    // Resolving the graph once now reports names that do not fit together (a transition to a missing
    // state) when the game starts rather than when the first animator plays it.
    AnimatorGraph check(controller);
    // Nothing is asked of the graph here, so what it reports does not refuse the file.
    Add(std::move(controller));
    report.loaded.push_back(std::move(name));
    return true;
}

ContentLoadReport AnimatorControllerLibrary::LoadFolder(ResourceRegistry& resources,
                                                        std::string_view folder) {
    ContentLoadReport report;
    for (const ContentJsonFile& file : ListContentJsonFiles(resources, folder)) {
        std::optional<std::string> text = resources.LoadText(file.resourcePath);
        if (!text) {
            report.problems.push_back(fmt::format("{}: could not be read", file.label));
            continue;
        }
        // The result can be ignored, as LoadText has already put success or failure into the
        // report.
        LoadText(file.name, *text, file.label, report);
    }
    return report;
}

}  // namespace platform
