#pragma once
// The files of one content folder, listed once when the game starts: lookups and listings then
// need no disk access, and a file that appears later is not picked up half-way through a session.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace platform {

class ContentIndex {
public:
    ContentIndex() = default;
    // Lists every regular file under `root` by its '/'-separated path from there. Hidden files and
    // folders (a leading '.') are left out, and so is any link that leads outside `root`. A missing
    // root is reported and gives an empty index.
    static ContentIndex Scan(const std::filesystem::path& root);

    const std::filesystem::path& root() const { return root_; }
    // The file on disk for a relative path, or null.
    const std::filesystem::path* Find(std::string_view relative) const;
    const std::map<std::string, std::filesystem::path, std::less<>>& files() const { return files_; }

private:
    std::filesystem::path root_;
    std::map<std::string, std::filesystem::path, std::less<>> files_;
};

}  // namespace platform
