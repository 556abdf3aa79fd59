/*
 * Loads template texts in batches and registers the good ones with the scene. LoadFolder gathers
 * texts and hands them to LoadTexts, which parses the whole batch, refuses templates that include
 * themselves, then whatever includes a refused one, and registers the rest. No definition of the
 * batch reaches the shared state or the scene before these checks are done. The registered
 * builders share that state with the library and look up bases in it while building.
 */
#include "platform/templates/template_library.h"

#include "platform/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/resources/resource_registry.h"
#include "platform/scene/scene.h"
#include "platform/templates/template_builder.h"
#include "platform/templates/template_parser.h"

#include <fmt/format.h>

#include <functional>
#include <map>
#include <set>

namespace platform {

namespace {

using Definitions = std::map<std::string, std::shared_ptr<const TemplateDefinition>, std::less<>>;

// The includes of a template, from the batch being loaded or the ones loaded before.
const std::vector<std::string>* IncludesOf(std::string_view path, const Definitions& batch,
                                           const Definitions& loaded) {
    // The batch comes first because its templates are about to replace loaded ones of the same
    // path.
    if (auto it = batch.find(path); it != batch.end()) return &it->second->includes;
    if (auto it = loaded.find(path); it != loaded.end()) return &it->second->includes;
    return nullptr;
}

// The chain of includes from `start` back to itself, when there is one.
bool FindLoop(const std::string& start, const Definitions& batch, const Definitions& loaded,
              std::vector<std::string>& chain) {
    std::set<std::string, std::less<>> visited;
    chain = {start};
    std::function<bool(std::string_view)> visit = [&](std::string_view at) {
        const std::vector<std::string>* includes = IncludesOf(at, batch, loaded);
        if (!includes) return false;
        for (const std::string& next : *includes) {
            if (next == start) {
                chain.push_back(next);
                return true;
            }
            // Each template is entered once, so a loop that does not pass through `start` ends
            // here instead of running on. With A including B, and B and C including each other,
            // the search from A finds nothing; B and C are caught by their own searches.
            if (!visited.insert(next).second) continue;
            chain.push_back(next);
            if (visit(next)) return true;
            // A dead end: the chain keeps just the path now being followed.
            chain.pop_back();
        }
        return false;
    };
    return visit(start);
}

std::string Joined(const std::vector<std::string>& chain) {
    std::string out;
    for (const std::string& path : chain) out += (out.empty() ? "" : " -> ") + path;
    return out;
}

// One line for the log: the first problem and how many more there are.
std::string Summary(const std::vector<std::string>& problems, std::string_view path) {
    // Needs at least one problem. Three give the first and "(and 2 more problems)"; two give "(and
    // 1 more problem)".
    std::string line = problems.front();
    if (problems.size() > 1)
        line += fmt::format(" (and {} more problem{})", problems.size() - 1, problems.size() == 2 ? "" : "s");
    return line + fmt::format("; template \"{}\" was not registered", path);
}

}  // namespace

TemplateLibrary::TemplateLibrary(Scene& scene, const ComponentFactory& factory,
                                 const AnimatorControllerLibrary* animators)
    : scene_(scene),
      factory_(factory),
      animators_(animators),
      state_(std::make_shared<TemplateLibraryState>()) {}

// Nothing is unregistered here. The scene's builders hold the state and their definitions by
// shared pointer, so they go on working.
TemplateLibrary::~TemplateLibrary() = default;

ContentLoadReport TemplateLibrary::LoadFolder(ResourceRegistry& resources, std::string_view folder) {
    std::vector<TemplateSource> sources;
    std::vector<std::string> unreadable;
    for (const ContentJsonFile& file : ListContentJsonFiles(resources, folder)) {
        std::optional<std::string> text = resources.LoadText(file.resourcePath);
        if (!text) {
            // The registry has said why.
            unreadable.push_back(fmt::format("{}: could not be read; template \"{}\" was not registered",
                                             file.label, file.name));
            continue;
        }
        sources.push_back({file.name, file.label, std::move(*text)});
    }
    // The whole folder goes in as one batch, so its files may include each other in any order.
    ContentLoadReport report = LoadTexts(sources);
    report.problems.insert(report.problems.begin(), unreadable.begin(), unreadable.end());
    return report;
}

ContentLoadReport TemplateLibrary::LoadTexts(const std::vector<TemplateSource>& sources) {
    ContentLoadReport report;
    PhysicsWorld* physics = scene_.engine().system<PhysicsWorld>();
    auto layerByName = [physics](std::string_view name) {
        // Without a physics world "Default" is layer 0 and any other name gives -1.
        return physics ? physics->NameToLayer(name) : (name == "Default" ? 0 : -1);
    };

    Definitions batch;
    std::map<std::string, std::string, std::less<>> files;  // path → file, for messages
    for (const TemplateSource& source : sources) {
        TemplateParseResult parsed =
            ParseTemplate({source.path, source.file, source.text, factory_, animators_, layerByName});
        // Told once per type and library: a second file with the same unknown type adds neither a
        // log line nor an entry to the report. The prefix keeps the key apart from plain messages
        // in the same set.
        for (const TemplateParseResult::UnknownType& unknown : parsed.unknownTypes)
            if (state_->reports.Once(LogLevel::Warning, "unknown-type:" + unknown.type, unknown.message))
                report.problems.push_back(unknown.message);
        if (!parsed.definition) {
            LogError("{}", Summary(parsed.problems, source.path));
            report.problems.insert(report.problems.end(), parsed.problems.begin(), parsed.problems.end());
            continue;
        }
        // When two sources have the same path, the later one that parses wins.
        batch.insert_or_assign(source.path, std::move(parsed.definition));
        files.insert_or_assign(source.path, source.file);
    }

    std::set<std::string, std::less<>> refused;
    auto refuse = [&](const std::string& path, std::string message) {
        refused.insert(path);
        LogError("{}", message);
        report.problems.push_back(std::move(message));
    };
    for (const auto& [path, definition] : batch) {
        std::vector<std::string> chain;
        if (FindLoop(path, batch, state_->definitions, chain))
            refuse(path, fmt::format("{}: template \"{}\" includes itself ({}); it was not registered",
                                     files[path], path, Joined(chain)));
    }
    // Whatever includes a refused template would miss a part of itself; it goes too.
    for (bool more = true; more;) {
        // Passes repeat until one refuses nothing, because the map's order need not follow the
        // includes. Say A includes B, B includes C and C is refused: the first pass visits A too
        // early and refuses B, the second refuses A, the third ends it.
        more = false;
        for (const auto& [path, definition] : batch) {
            if (refused.count(path)) continue;
            for (const std::string& include : definition->includes)
                if (refused.count(include)) {
                    refuse(path,
                           fmt::format("{}: template \"{}\" includes \"{}\", which was refused; it was not "
                                       "registered",
                                       files[path], path, include));
                    more = true;
                    break;
                }
        }
    }

    for (auto& [path, definition] : batch) {
        if (refused.count(path)) continue;
        // A refused path never gets this far, so a version of it loaded earlier stays in use.
        state_->definitions.insert_or_assign(path, definition);
        // The builder keeps its own definition by shared pointer but finds bases in the state at
        // build time, so reloading a base changes the variants built from then on.
        scene_.RegisterTemplate(path, [state = state_, definition = definition](GameObject& root) {
            BuildTemplate(*definition, root, *state);
        });
        report.loaded.push_back(path);
    }
    return report;
}

bool TemplateLibrary::Has(std::string_view path) const {
    return Find(path) != nullptr;
}

// The result belongs to the shared state; loading the same path again can end its life.
const TemplateDefinition* TemplateLibrary::Find(std::string_view path) const {
    auto it = state_->definitions.find(path);
    return it == state_->definitions.end() ? nullptr : it->second.get();
}

std::vector<std::string> TemplateLibrary::Paths() const {
    std::vector<std::string> paths;
    for (const auto& [path, definition] : state_->definitions) paths.push_back(path);
    return paths;
}

}  // namespace platform
