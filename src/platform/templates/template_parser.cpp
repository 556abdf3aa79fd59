/*
 * Turns the text of one template into a TemplateDefinition by walking its JSON tree depth first.
 * ParseTemplate runs a TemplateParser over the text; for each node ReadNode reads the node's own
 * members, then its components, then its children. Each node and each known component gets a small
 * JsonDocument of its own, whose problems are moved into the result once its members are read.
 * Node paths noted by component and rect properties gather in one list, which Run can check only
 * after the whole tree stands. The definition is handed over last, and only when no problem was
 * recorded on the way.
 */
#include "platform/templates/template_parser.h"
#include "platform/json/json_kind.h"

#include "platform/json/json_in.h"
#include "platform/scene/scene.h"
#include "platform/templates/component_factory.h"
#include "platform/templates/template_values.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>

namespace platform {

namespace {

using Json = nlohmann::json;

// The closed set of node members: ReadNode reports any other key as a problem, and its message
// spells the same names out, so a new member has to be added in both places.
constexpr std::string_view kNodeKeys[] = {"name",  "active", "tag",      "layer",      "position", "rotation",
                                          "scale", "rect",   "template", "components", "children"};
// Node members read by the tree walk itself; the rest go through the node's own JsonIn.
constexpr std::string_view kTreeKeys[] = {"components", "children"};

const char* Kind(const Json& value) {
    return json_detail::KindOf(value);
}

// Compact output, with invalid UTF-8 replaced; the library's default error handler would throw on
// such bytes instead.
std::string Dump(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// `out` stays empty both when the member is absent and when its value can't be read; the second
// case is reported through the handle, so it still keeps the file from giving a definition.
template <class V>
void ReadOptional(const JsonIn& node, std::string_view key, std::optional<V>& out) {
    if (JsonIn member = node.Field(key)) {
        V value{};
        if (ReadTemplateValue(member, value)) out = std::move(value);
    }
}

// The name a node has in node paths: its own, else its included template's, else (for the root) the
// template's.
std::string_view PathName(const TemplateNode& node) {
    // A child without a name that includes "UI/CloseButton" is found as "CloseButton".
    return node.name.empty() ? LastPathSegment(node.include) : std::string_view(node.name);
}

// False when the path surely names nothing. Below an included template the tree is not known until
// it is built, so such paths pass here and are checked when an instance is made.
bool PathMayExist(const TemplateNode& root, std::string_view path) {
    // Walks down one name at a time. "Panel/Scroll" first looks for a child "Panel" of the root,
    // then for "Scroll" below it; then the path is used up and the answer is true. The empty path
    // skips the loop, since the root always exists.
    const TemplateNode* node = &root;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const TemplateNode* next = nullptr;
        for (const TemplateNode& child : node->children)
            if (PathName(child) == name) {
                // With siblings of the same name the first in file order is taken, and the search
                // doesn't come back to try the others.
                next = &child;
                break;
            }
        // The children listed in this file are tried first; a name not among them may still come
        // from the included template, so only a node without an include makes the path surely
        // wrong.
        if (!next) return !node->include.empty();
        node = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return true;
}

// Parents come before children and a template included twice is listed twice; Run sorts the list
// and drops the repeats.
void CollectIncludes(const TemplateNode& node, std::vector<std::string>& out) {
    if (!node.include.empty()) out.push_back(node.include);
    for (const TemplateNode& child : node.children) CollectIncludes(child, out);
}

// Serves a single parse. It keeps references to the input and the result, so both must outlive it,
// and problems land in the result as soon as they are found.
class TemplateParser {
public:
    TemplateParser(const TemplateParseInput& in, TemplateParseResult& out) : in_(in), out_(out) {}

    void Run() {
        // This check comes first because it gives the line and column of a syntax error, which the
        // parse below doesn't.
        if (std::optional<JsonSyntaxError> error = FindJsonSyntaxError(in_.text)) {
            Problem(fmt::format("{}: not valid JSON at line {}, column {}: {}", in_.file, error->line,
                                error->column, error->reason));
            return;
        }
        // With exceptions turned off, a failed parse gives a discarded value, tested next, instead
        // of throwing.
        Json root = Json::parse(in_.text, nullptr, false);
        if (root.is_discarded()) {
            Problem(fmt::format("{}: not valid JSON", in_.file));
            return;
        }
        if (!root.is_object()) {
            Problem(fmt::format("{}: a template is one JSON object, its root node; got {}", in_.file,
                                Kind(root)));
            return;
        }
        auto definition = std::make_shared<TemplateDefinition>();
        // Copied, because the input holds only views and the definition is kept after they are
        // gone.
        definition->path = std::string(in_.path);
        definition->file = std::string(in_.file);
        ReadNode(root, definition->root, "", 0, true);
        // Has to wait for the whole tree: a property may point at a node that comes later in the
        // file than its own.
        for (const TemplateNodeReference& ref : references_)
            if (!PathMayExist(definition->root, ref.path))
                Problem(
                    fmt::format("{}: this template has no node \"{}\" (a node path is child names from the "
                                "template root, \"\" for the root)",
                                ref.where, ref.path));
        CollectIncludes(definition->root, definition->includes);
        // std::unique drops only neighbouring repeats, so the sort must come first: B, A, B
        // becomes A, B, B and then A, B.
        std::sort(definition->includes.begin(), definition->includes.end());
        definition->includes.erase(std::unique(definition->includes.begin(), definition->includes.end()),
                                   definition->includes.end());
        // Unknown component types are not in `problems`, so they don't hold the definition back.
        if (out_.problems.empty()) out_.definition = std::move(definition);
    }

private:
    void Problem(std::string message) { out_.problems.push_back(std::move(message)); }

    void TakeProblems(JsonDocument& document) {
        if (!document.HasProblems()) return;
        std::string first;
        std::vector<std::string> problems;
        document.TakeProblems(first, problems);
        for (std::string& problem : problems) Problem(std::move(problem));
    }

    // The name a node will have in messages, before its own members are read.
    std::string ShownName(const Json& j, std::size_t index, bool isRoot) const {
        // An empty name or one that isn't a string is passed over here; ReadNodeMembers reports
        // it. A child with neither name nor template is shown by its index from zero, so the third
        // one is "#2".
        if (auto it = j.find("name");
            it != j.end() && it->is_string() && !it->get_ref<const std::string&>().empty())
            return it->get<std::string>();
        if (auto it = j.find("template"); it != j.end() && it->is_string())
            return std::string(LastPathSegment(it->get_ref<const std::string&>()));
        if (isRoot) return std::string(LastPathSegment(in_.path));
        return fmt::format("#{}", index);
    }

    // `parentPath` is for messages and begins with the root's shown name, as in
    // "PrivacyPanel/Panel/Title". The paths properties use leave the root out, so the same node is
    // "Panel/Title" there.
    void ReadNode(const Json& j, TemplateNode& node, const std::string& parentPath, std::size_t index,
                  bool isRoot) {
        const std::string shown = ShownName(j, index, isRoot);
        const std::string nodePath = isRoot ? shown : parentPath + "/" + shown;
        const std::string where = fmt::format("{}: node \"{}\"", in_.file, nodePath);

        // Holds only the members read through JsonIn. Components and children stay out, otherwise
        // every node would write out and parse its whole subtree again, once per level of depth.
        Json own = Json::object();
        for (const auto& [key, value] : j.items()) {
            if (std::find(std::begin(kNodeKeys), std::end(kNodeKeys), key) == std::end(kNodeKeys)) {
                Problem(fmt::format(
                    "{}: field \"{}\": unknown property of a node; it takes \"name\", \"active\", "
                    "\"tag\", \"layer\", \"position\", \"rotation\", \"scale\", \"rect\", "
                    "\"components\", \"children\" and \"template\"",
                    where, key));
            } else if (std::find(std::begin(kTreeKeys), std::end(kTreeKeys), key) == std::end(kTreeKeys)) {
                own[key] = value;
            }
        }
        auto document = std::make_shared<JsonDocument>(Dump(own), where);
        // The kind is taken from the raw JSON, since ReadLayer must know whether to ask for a
        // string or an integer before it reads.
        auto layer = j.find("layer");
        const bool layerIsName = layer != j.end() && layer->is_string();
        TemplateLoadContext load(where, in_.factory, in_.animators, document, references_);
        ReadNodeMembers(document->SingleRecord(), node, isRoot, layerIsName, load);
        TakeProblems(*document);

        if (auto it = j.find("components"); it != j.end()) {
            if (!it->is_array()) {
                Problem(fmt::format("{}: field \"components\": expected an array, got {}", where, Kind(*it)));
            } else {
                for (std::size_t i = 0; i < it->size(); ++i) ReadComponent((*it)[i], node, where, i);
            }
        }
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) {
                Problem(fmt::format("{}: field \"children\": expected an array, got {}", where, Kind(*it)));
                return;
            }
            // Sized once before the recursion, so the references to children passed down stay
            // valid. An entry that isn't an object leaves a blank node behind, but its problem
            // already rules the definition out.
            node.children.resize(it->size());
            for (std::size_t i = 0; i < it->size(); ++i) {
                const Json& child = (*it)[i];
                if (!child.is_object()) {
                    Problem(fmt::format("{}: field \"children[{}]\": expected an object (a node), got {}",
                                        where, i, Kind(child)));
                    continue;
                }
                ReadNode(child, node.children[i], nodePath, i, false);
            }
        }
    }

    void ReadNodeMembers(const JsonIn& r, TemplateNode& node, bool isRoot, bool layerIsName,
                         TemplateLoadContext& load) {
        if (JsonIn name = r.Field("name"); name && ReadTemplateValue(name, node.name)) {
            if (node.name.empty() || node.name.find('/') != std::string::npos)
                name.Fail(
                    "a node name is not empty and has no '/', which separates the names of a node path");
        }
        if (JsonIn include = r.Field("template"); include && ReadTemplateValue(include, node.include)) {
            if (node.include.empty())
                include.Fail("names no template; give the path of one, as \"UI/CloseButton\"");
        }
        // Asks only whether the members are present, so a name that is there but wrong is not
        // reported a second time as missing.
        if (!isRoot && !r.Field("name") && !r.Field("template"))
            r.Fail("a node needs a \"name\" (or a \"template\", whose name it then takes)");
        ReadOptional(r, "active", node.active);
        ReadOptional(r, "tag", node.tag);
        ReadLayer(r, node, layerIsName);
        ReadOptional(r, "position", node.position);
        // The file gives rotation as three Euler angles in degrees; the node keeps the quaternion,
        // so building an instance converts nothing.
        std::optional<Vec3> euler;
        ReadOptional(r, "rotation", euler);
        if (euler) node.rotation = FromEulerDegrees(*euler);
        ReadOptional(r, "scale", node.scale);
        // Scale is not refused on the root, as Instantiate takes only a position and a rotation.
        if (isRoot)
            for (std::string_view key : {"position", "rotation"})
                if (JsonIn placed = r.Field(key))
                    placed.Fail(
                        "the root is placed by Instantiate (its position and rotation arguments); put the "
                        "offset on a child node");
        // Setting `node.rect`, even with no steps in it, is what marks the node as having a
        // RectTransform.
        if (JsonIn rect = r.Field("rect"); rect && rect.ExpectObject()) {
            PropertyBinder<RectTransform> binder(rect, load, "rect");
            BindRectTransform(binder);
            node.rect = binder.TakeSteps();
        }
    }

    // A layer is a number or a name the physics world knows.
    void ReadLayer(const JsonIn& r, TemplateNode& node, bool isName) {
        JsonIn layer = r.Field("layer");
        if (!layer) return;
        if (isName) {
            std::string name;
            if (!layer.ReadString(name)) return;
            // Without a lookup function only "Default" is known, as layer 0; any other name gives
            // -1 and is reported.
            int found = in_.layerByName ? in_.layerByName(name) : (name == "Default" ? 0 : -1);
            if (found < 0)
                layer.Fail(fmt::format(
                    "no layer is named \"{}\"; name it with PhysicsWorld::SetLayerName before the "
                    "templates are loaded, or give its number",
                    name));
            else
                node.layer = found;
            return;
        }
        std::int64_t number = 0;
        if (layer.ReadInteger(number, 0, kLayerCount - 1)) node.layer = static_cast<int>(number);
    }

    // Adds one component to the node in file order. Type and enabled are read from the raw entry,
    // because the type picks the compiler that reads all the rest.
    void ReadComponent(const Json& entry, TemplateNode& node, const std::string& where, std::size_t index) {
        const std::string at = fmt::format("{}: field \"components[{}]\"", where, index);
        if (!entry.is_object()) {
            Problem(fmt::format("{}: expected an object with a \"type\", got {}", at, Kind(entry)));
            return;
        }
        auto typeIt = entry.find("type");
        if (typeIt == entry.end() || !typeIt->is_string()) {
            Problem(fmt::format("{}: needs a \"type\" naming the component, as \"Image\"", at));
            return;
        }
        const std::string type = typeIt->get<std::string>();
        const std::string componentWhere = fmt::format("{}: {}", where, type);
        bool enabled = true;
        if (auto it = entry.find("enabled"); it != entry.end()) {
            // A wrong value is reported but reading goes on, so problems in the other properties
            // show up in the same run.
            if (it->is_boolean())
                enabled = it->get<bool>();
            else
                Problem(fmt::format("{}: field \"enabled\": expected true or false, got {}", componentWhere,
                                    Kind(*it)));
        }
        const ComponentCompiler* compiler = in_.factory.Find(type);
        if (!compiler) {
            // The properties of an unknown type go unchecked, since only its compiler knows what
            // they may be.
            out_.unknownTypes.push_back(
                {type,
                 fmt::format("{}: unknown component type \"{}\"; it is left out of the template. Register it "
                             "with ComponentFactory::Register before the templates are loaded",
                             where, type)});
            return;
        }
        Json props = entry;
        // Both keys belong to the parser; left in, they would reach the compiler as properties of
        // the component.
        props.erase("type");
        props.erase("enabled");
        // Shared with the load context, so a recipe that reads its properties at build time can
        // keep the document alive after this method returns.
        auto document = std::make_shared<JsonDocument>(Dump(props), componentWhere);
        TemplateLoadContext load(componentWhere, in_.factory, in_.animators, document, references_);
        ComponentRecipe recipe = (*compiler)(document->SingleRecord(), load);
        TakeProblems(*document);
        node.components.push_back({type, enabled, std::move(recipe)});
    }

    const TemplateParseInput& in_;
    TemplateParseResult& out_;
    // Every load context made here gets a reference to this one list and adds to it; Run reads it
    // when the walk is done.
    std::vector<TemplateNodeReference> references_;
};

}  // namespace

// The result is a view into `path` and lives no longer than it. A path without a slash comes back
// whole, and one that ends in a slash gives an empty name.
std::string_view LastPathSegment(std::string_view path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

TemplateParseResult ParseTemplate(const TemplateParseInput& input) {
    TemplateParseResult result;
    try {
        // The parser writes straight into `result`, so problems found before an exception are kept
        // and the exception's own line follows them.
        TemplateParser(input, result).Run();
    } catch (const std::exception& e) {
        // Game compilers run here too; whatever they throw stays a problem of this file.
        result.definition.reset();
        result.problems.push_back(fmt::format("{}: reading it failed: {}", input.file, e.what()));
    }
    return result;
}

}  // namespace platform
