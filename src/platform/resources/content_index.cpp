/*
 * Walks a content folder once and records its files in a map sorted by relative path, which Find
 * then searches. Scan resolves the root before walking, because the check on links compares it
 * with resolved file paths. A walk that is cut short still returns the files listed up to then.
 */
#include "platform/resources/content_index.h"

#include "platform/log.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

namespace {

// Compares whole path components, not characters, so "/data/content2" does not count as inside
// "/data/content".
bool Inside(const fs::path& file, const fs::path& root) {
    auto [r, f] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return r == root.end();
}

}  // namespace

ContentIndex ContentIndex::Scan(const fs::path& root) {
    ContentIndex index;
    std::error_code ec;
    index.root_ = fs::weakly_canonical(root, ec);
    if (ec) index.root_ = root;
    if (!fs::is_directory(index.root_, ec)) {
        LogWarning(
            "the content folder '{}' does not exist or is no folder; every resource in it will be missing. "
            "Check the path given with --content or the installation",
            root.string());
        return index;
    }
    fs::recursive_directory_iterator it(index.root_, fs::directory_options::skip_permission_denied, ec);
    if (ec) {
        LogWarning("cannot list the content folder '{}': {}; its resources will be missing", root.string(),
                   ec.message());
        return index;
    }
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) {
            LogWarning("listing the content folder '{}' stopped early: {}", root.string(), ec.message());
            break;
        }
        const fs::path& path = it->path();
        if (path.filename().string().starts_with('.')) {
            // Skipping the entry alone would not be enough: the iterator would still descend into
            // the hidden folder.
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        // This test follows links, so a link to a regular file passes and reaches the check below.
        if (!it->is_regular_file(ec)) continue;
        // Linked folders are not followed; a linked file is judged by where it really is.
        if (it->is_symlink(ec)) {
            fs::path real = fs::canonical(path, ec);
            if (ec || !Inside(real, index.root_)) {
                LogWarning("the content file '{}' leads outside its content folder and is left out",
                           path.string());
                continue;
            }
        }
        // generic_string writes '/' on each platform, so the keys match resource paths as the data
        // tables write them.
        index.files_.emplace(path.lexically_relative(index.root_).generic_string(), path);
    }
    return index;
}

const fs::path* ContentIndex::Find(std::string_view relative) const {
    auto it = files_.find(relative);
    return it == files_.end() ? nullptr : &it->second;
}

}  // namespace platform
