#pragma once
// The JSON files of one content folder, as the template and animator libraries load them: every
// `.json` file under the folder (sub-folders included), named by its path below the folder without
// the ending ("Templates/UI/PrivacyPanel.json" is "UI/PrivacyPanel"). Files with other endings are
// left to whoever reads them.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ResourceRegistry;

struct ContentJsonFile {
    std::string name;          // "UI/PrivacyPanel"
    std::string resourcePath;  // "Templates/UI/PrivacyPanel", for ResourceRegistry::LoadText
    std::string label;         // "Templates/UI/PrivacyPanel.json", for messages
};

std::vector<ContentJsonFile> ListContentJsonFiles(const ResourceRegistry& resources, std::string_view folder);

// What one load did: the names it registered and every problem it found (each also logged).
struct ContentLoadReport {
    std::vector<std::string> loaded;
    std::vector<std::string> problems;
    bool ok() const { return problems.empty(); }
};

}  // namespace platform
