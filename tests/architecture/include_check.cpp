// Reads every include of src/ and app/ and fails when one breaks the table of allowed includes
// (tests/architecture/allowed_includes.txt) or when the folders include each other in a cycle.
// Usage: include_check SOURCE_ROOT [TABLE]

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads a table of allowed includes, scans the sources line by line and reports the includes that
// break it. main loads the table through ReadRules, looks for a cycle in the table itself with
// FindCycle, then checks the .h and .cpp files: quoted includes by folder, angle includes by
// header prefix. The folder pairs met on the way form a second graph, searched for cycles at the
// end. Faults are counted rather than ending the run, which returns 0 for none, 1 for faults or an
// unusable table and 2 for a missing argument.
struct Rules {
    std::map<std::string, std::set<std::string>> allowed;                // folder -> folders it may include
    // A later line for the same folder replaces the earlier one in allowed, but here each line
    // stays, and a header must satisfy each prefix it matches.
    std::vector<std::pair<std::string, std::set<std::string>>> systems;  // header prefix -> folders
};

struct Include {
    fs::path file;
    int line = 0;
    std::string target;
};

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Stops at the first bad line and returns nothing, so main never checks against half a table. A
// line such as "game: core data" becomes the folder game with the set core and data; nothing after
// the colon gives an empty set, a folder that may include no other.
std::optional<Rules> ReadRules(const fs::path& table) {
    std::ifstream in(table);
    if (!in) {
        std::fprintf(stderr, "include check: cannot read the table %s\n", table.string().c_str());
        return std::nullopt;
    }
    Rules rules;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) {
            std::fprintf(stderr, "include check: %s:%d has no ':'; write FOLDER: ALLOWED...\n",
                         table.string().c_str(), number);
            return std::nullopt;
        }
        std::vector<std::string> head = Words(line.substr(0, colon));
        std::vector<std::string> list = Words(line.substr(colon + 1));
        std::set<std::string> folders(list.begin(), list.end());
        if (head.size() == 2 && head[0] == "system") {
            rules.systems.emplace_back(head[1], folders);
        } else if (head.size() == 1) {
            rules.allowed[head[0]] = folders;
        } else {
            std::fprintf(stderr, "include check: %s:%d: '%s' is neither a folder nor 'system PREFIX'\n",
                         table.string().c_str(), number, line.substr(0, colon).c_str());
            return std::nullopt;
        }
    }
    return rules;
}

// The folder a file belongs to: the first folder under src/ (backend/ as a whole), or app.
std::string FolderOf(const fs::path& relative) {
    // Needs a path relative to the root: src/core/a.h gives core, and src/backend/x/y.cpp gives
    // backend. A file directly under src gives its own file name.
    auto part = relative.begin();
    if (*part == "app") return "app";
    ++part;  // past "src"
    return part->string();
}

// Works on single lines, without a preprocessor: includes inside an #if or on a line of their own
// in a block comment count too, while a line starting with // does not. quoted chooses between the
// two forms of include.
std::vector<Include> IncludesOf(const fs::path& file, const fs::path& root, bool quoted) {
    std::vector<Include> found;
    std::ifstream in(file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        auto at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line[at] != '#') continue;
        at = line.find_first_not_of(" \t", at + 1);
        if (at == std::string::npos || line.compare(at, 7, "include") != 0) continue;
        at = line.find_first_not_of(" \t", at + 7);
        if (at == std::string::npos) continue;
        const char open = line[at];
        const char close = open == '"' ? '"' : '>';
        if ((quoted && open != '"') || (!quoted && open != '<')) continue;
        const auto end = line.find(close, at + 1);
        if (end == std::string::npos) continue;
        // In #include "core/a.h" the quotes stand at 9 and 18, so 18 - 9 - 1 = 8 characters are
        // taken, starting at 10.
        found.push_back({fs::relative(file, root), number, line.substr(at + 1, end - at - 1)});
    }
    return found;
}

// A cycle among the folders of `graph`, as the folders along it, or nothing.
std::vector<std::string> FindCycle(const std::map<std::string, std::set<std::string>>& graph) {
    std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
    std::vector<std::string> path;
    std::vector<std::string> cycle;
    // Depth-first walk that gets itself as self, since a lambda has no name to call. Returns true
    // as soon as cycle is filled; a node leaves path only when nothing below it closed a loop.
    auto visit = [&](auto&& self, const std::string& node) -> bool {
        state[node] = 1;
        path.push_back(node);
        if (auto edges = graph.find(node); edges != graph.end()) {
            for (const std::string& next : edges->second) {
                // A folder that lists itself is no cycle.
                if (next == node) continue;
                if (state[next] == 1) {
                    // next is still on the path, so the loop runs from there to the end: with path
                    // a, b, c and an edge from c to b, the result is b, c, b. The repeated folder
                    // lets main read each step as a neighbouring pair.
                    cycle.assign(std::find(path.begin(), path.end(), next), path.end());
                    cycle.push_back(next);
                    return true;
                }
                if (state[next] == 0 && self(self, next)) return true;
            }
        }
        path.pop_back();
        state[node] = 2;
        return false;
    };
    for (const auto& [node, edges] : graph)
        if (state[node] == 0 && visit(visit, node)) return cycle;
    return {};
}

std::string Joined(const std::vector<std::string>& words, const char* between) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : between) + w;
    return out;
}

std::string Listed(const std::set<std::string>& words) {
    return words.empty() ? std::string("nothing of the game") : Joined({words.begin(), words.end()}, " ");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: include_check SOURCE_ROOT [TABLE]\n");
        return 2;
    }
    const fs::path root = argv[1];
    const fs::path table = argc > 2 ? fs::path(argv[2]) : root / "tests/architecture/allowed_includes.txt";
    std::optional<Rules> rules = ReadRules(table);
    if (!rules) return 1;

    int faults = 0;
    if (std::vector<std::string> cycle = FindCycle(rules->allowed); !cycle.empty()) {
        std::fprintf(stderr, "%s allows a cycle: %s; a folder must not be allowed what allows it\n",
                     table.string().c_str(), Joined(cycle, " -> ").c_str());
        ++faults;
    }

    std::vector<fs::path> files;
    for (const char* top : {"src", "app"}) {
        // recursive_directory_iterator throws on a folder that does not exist.
        if (!fs::exists(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const fs::path& p = entry.path();
            if (entry.is_regular_file() && (p.extension() == ".h" || p.extension() == ".cpp"))
                files.push_back(p);
        }
    }
    // Directory order is unspecified; sorting keeps the messages, and the first example of each
    // folder pair, the same from run to run.
    std::sort(files.begin(), files.end());

    std::set<std::string> unplaced;
    std::map<std::string, std::set<std::string>> used;  // the folders' real include graph
    std::map<std::pair<std::string, std::string>, Include> example;
    for (const fs::path& file : files) {
        const fs::path relative = fs::relative(file, root);
        const std::string folder = FolderOf(relative);
        const auto rule = rules->allowed.find(folder);
        if (rule == rules->allowed.end()) {
            if (unplaced.insert(folder).second) {
                std::fprintf(stderr,
                             "the folder '%s' (%s) has no line in %s; add one at its place in the order\n",
                             folder.c_str(), relative.parent_path().string().c_str(), table.string().c_str());
                ++faults;
            }
            continue;
        }
        for (const Include& inc : IncludesOf(file, root, true)) {
            // A path beside the including file is the folder's own (app's console/, a test's rig).
            if (fs::exists(file.parent_path() / inc.target)) continue;
            const std::string target = fs::path(inc.target).begin()->string();
            // A first part that is no known folder counts as the file's own and passes. backend is
            // named outright, so it is checked even when the table has no line for it.
            const std::string to = target == "backend" || rules->allowed.count(target) ? target : folder;
            if (to == folder) continue;
            // Recorded before the check, so forbidden includes are part of the graph too. emplace
            // below keeps the first include seen for a pair.
            used[folder].insert(to);
            example.emplace(std::pair{folder, to}, inc);
            if (!rule->second.count(to)) {
                std::fprintf(stderr, "%s:%d includes \"%s\", but %s may include only %s (%s)\n",
                             inc.file.string().c_str(), inc.line, inc.target.c_str(), folder.c_str(),
                             Listed(rule->second).c_str(), table.string().c_str());
                ++faults;
            }
        }
        for (const Include& inc : IncludesOf(file, root, false)) {
            for (const auto& [prefix, owners] : rules->systems) {
                if (inc.target.rfind(prefix, 0) == 0 && !owners.count(folder)) {
                    std::fprintf(stderr,
                                 "%s:%d includes <%s>, which only %s may include; reach it through the "
                                 "engine's interfaces\n",
                                 inc.file.string().c_str(), inc.line, inc.target.c_str(),
                                 Listed(owners).c_str());
                    ++faults;
                }
            }
        }
    }
    // An include that passes adds an edge the table has, so a cycle here comes with a fault
    // already counted above; this part adds the includes that close the loop.
    if (std::vector<std::string> cycle = FindCycle(used); !cycle.empty()) {
        std::fprintf(stderr, "the folders include each other in a cycle: %s\n",
                     Joined(cycle, " -> ").c_str());
        for (size_t i = 0; i + 1 < cycle.size(); ++i) {
            // at finds an entry for each step, because an edge of used gets its example right
            // after it is recorded.
            const Include& inc = example.at({cycle[i], cycle[i + 1]});
            std::fprintf(stderr, "  %s:%d includes \"%s\"\n", inc.file.string().c_str(), inc.line,
                         inc.target.c_str());
        }
        ++faults;
    }
    if (faults) {
        std::fprintf(stderr,
                     "include check: %d fault(s) in %zu files; docs/architecture.md shows the layers\n",
                     faults, files.size());
        return 1;
    }
    std::printf("include check: %zu files follow %s\n", files.size(), table.string().c_str());
    return 0;
}
