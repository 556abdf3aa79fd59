#include "platform/templates/content_files.h"

#include "platform/resources/resource_registry.h"

namespace platform {

std::vector<ContentJsonFile> ListContentJsonFiles(const ResourceRegistry& resources,
                                                  std::string_view folder) {
    while (folder.ends_with('/')) folder.remove_suffix(1);
    std::vector<ContentJsonFile> files;
    for (const std::string& path : resources.List(folder)) {
        // The listing drops ".json" and ".txt" alike; the file it stands for tells them apart.
        std::optional<std::filesystem::path> file = resources.FileOf(path);
        if (!file || file->extension() != ".json") continue;
        std::string name = folder.empty() ? path : path.substr(folder.size() + 1);
        files.push_back({std::move(name), path, path + ".json"});
    }
    return files;
}

}  // namespace platform
