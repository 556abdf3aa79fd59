/*
 * Finds resources by path or name: text files through the folder indexes, sprites and clips from
 * maps filled at run time, and templates through the scene. File lookups go through Acceptable,
 * which refuses malformed paths, and then Resolve, which picks a folder and an ending. LoadText
 * adds reading, a UTF-8 check and a cache. Failed loads are logged and return an empty result, so
 * callers must handle a missing resource.
 */
#include "platform/resources/resource_registry.h"

#include "platform/log.h"
#include "platform/resources/content_path.h"
#include "platform/resources/utf8_text.h"

#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace platform {

namespace {

// The order is the priority within a folder: the exact name first, then .json, then .txt.
constexpr std::string_view kTextEndings[] = {"", ".json", ".txt"};

// Removes one ending at most, so "a.txt.json" becomes "a.txt". The size test keeps a name that is
// nothing but an ending from becoming empty.
std::string_view WithoutTextEnding(std::string_view file) {
    for (std::string_view ending : kTextEndings)
        if (!ending.empty() && file.size() > ending.size() && file.ends_with(ending))
            return file.substr(0, file.size() - ending.size());
    return file;
}

std::optional<std::string> ReadWholeFile(const fs::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "it cannot be opened";
        return std::nullopt;
    }
    std::ostringstream out;
    // An empty file inserts nothing, which sets the fail state on `out` and not on `in`. It
    // therefore passes the check below and gives an empty string.
    out << in.rdbuf();
    if (in.bad()) {
        error = "reading it failed";
        return std::nullopt;
    }
    return std::move(out).str();
}

}  // namespace

// Overrides go in first because Resolve searches folders_ from the front and stops at the first
// match.
ResourceRegistry::ResourceRegistry(Scene& scene, ContentFolders folders) : scene_(scene) {
    // An empty path means no such folder (a registry for generated resources only), not the
    // working directory.
    if (!folders.overrides.empty()) folders_.push_back(ContentIndex::Scan(folders.overrides));
    if (!folders.base.empty()) folders_.push_back(ContentIndex::Scan(folders.base));
}

// The path is part of the log key, so each malformed path gets a report of its own.
bool ResourceRegistry::Acceptable(std::string_view path) {
    std::optional<std::string> problem = ContentPathProblem(path);
    if (!problem) return true;
    LogOnce(LogLevel::Error, "resource:path:" + std::string(path), *problem);
    return false;
}

// Tries each ending in one folder before moving to the next, so "Data/Monsters.txt" in the
// overrides wins over an exact "Data/Monsters" in the base folder. The returned pointer refers
// into that folder's index.
const fs::path* ResourceRegistry::Resolve(std::string_view path) const {
    for (const ContentIndex& folder : folders_)
        for (std::string_view ending : kTextEndings) {
            std::string candidate(path);
            candidate += ending;
            if (const fs::path* file = folder.Find(candidate)) return file;
        }
    return nullptr;
}

std::string ResourceRegistry::Describe() const {
    std::string out;
    for (const ContentIndex& folder : folders_) {
        if (!out.empty()) out += " or ";
        out += "'" + folder.root().string() + "'";
    }
    return out.empty() ? std::string("no content folder") : out;
}

std::optional<std::string> ResourceRegistry::LoadText(std::string_view path) {
    if (!Acceptable(path)) return std::nullopt;
    const fs::path* file = Resolve(path);
    if (!file) {
        LogOnce(
            LogLevel::Warning, "resource:text:" + std::string(path),
            fmt::format("the resource '{0}' is missing: there is no {0}, {0}.json or {0}.txt in {1}; check "
                        "the path or add the file",
                        path, Describe()));
        return std::nullopt;
    }
    // Keyed by the file found, not the path asked for, so "Data/Monsters" and "Data/Monsters.json"
    // share one entry when both lead to the same file.
    const std::string key = file->string();
    if (auto cached = texts_.find(key); cached != texts_.end()) return cached->second;

    std::string error;
    std::optional<std::string> bytes = ReadWholeFile(*file, error);
    // Failures are not cached: a later call tries to read the file again.
    if (!bytes) {
        LogOnce(
            LogLevel::Error, "resource:read:" + key,
            fmt::format("the resource file '{}' was listed at start but {}; check that it is still there and "
                        "readable",
                        key, error));
        return std::nullopt;
    }
    // This is a view into `bytes`, which must stay alive until the text has been copied into the
    // cache.
    std::string_view text = WithoutByteOrderMark(*bytes);
    // The offset counts from after the byte order mark, so the message adds the mark's length
    // back: offset 10 after a 3-byte mark is reported as 13, its place in the file.
    if (std::optional<size_t> bad = FirstInvalidUtf8(text)) {
        LogOnce(
            LogLevel::Error, "resource:utf8:" + key,
            fmt::format("the resource file '{}' is not UTF-8 text (bad byte at offset {}); save it as UTF-8",
                        key, *bad + (bytes->size() - text.size())));
        return std::nullopt;
    }
    return texts_.emplace(key, std::string(text)).first->second;
}

// A malformed path is logged here too, while a path that is merely missing gives a quiet false.
bool ResourceRegistry::Exists(std::string_view path) const {
    return Acceptable(path) && Resolve(path);
}

std::optional<fs::path> ResourceRegistry::FileOf(std::string_view path) const {
    if (!Acceptable(path)) return std::nullopt;
    const fs::path* file = Resolve(path);
    return file ? std::optional<fs::path>(*file) : std::nullopt;
}

// Trailing slashes are dropped first, because Acceptable would refuse the empty segment they
// leave. Both "" and "/" list everything.
std::vector<std::string> ResourceRegistry::List(std::string_view folder) const {
    while (folder.ends_with('/')) folder.remove_suffix(1);
    std::string prefix;
    if (!folder.empty()) {
        if (!Acceptable(folder)) return {};
        // The added '/' keeps "Data" from also matching "Database/Orc".
        prefix = std::string(folder) + "/";
    }
    // The set merges names found in both folders, or with different text endings, and returns them
    // sorted.
    std::set<std::string, std::less<>> names;
    // Keys with the same prefix lie next to each other in the sorted map, so the walk starts at
    // the first candidate and stops at the first key without the prefix.
    for (const ContentIndex& index : folders_)
        for (auto it = index.files().lower_bound(prefix); it != index.files().end(); ++it) {
            if (!it->first.starts_with(prefix)) break;
            names.emplace(WithoutTextEnding(it->first));
        }
    return {names.begin(), names.end()};
}

bool ResourceRegistry::RegisterSprite(Sprite sprite) {
    if (sprite.width < 0 || sprite.height < 0) {
        LogError("the sprite '{}' has a negative size ({} x {}); it was not registered", sprite.name,
                 sprite.width, sprite.height);
        return false;
    }
    // Negative sizes must be refused before this, as the cast would turn them into huge numbers.
    // Widening before multiplying avoids int overflow: 30000 x 30000 x 4 is 3.6 billion.
    const size_t expected = static_cast<size_t>(sprite.width) * static_cast<size_t>(sprite.height) * 4;
    // A sprite without pixels is accepted with its size alone.
    if (sprite.hasPixels() && sprite.pixels.size() != expected) {
        LogError("the sprite '{}' has {} bytes of pixels but {} x {} RGBA needs {}; it was not registered",
                 sprite.name, sprite.pixels.size(), sprite.width, sprite.height, expected);
        return false;
    }
    // Copied first, because the sprite is moved from before the new entry is built.
    std::string name = sprite.name;
    // Assigning in place keeps pointers from LoadSprite pointing at the newest sprite.
    auto it = sprites_.find(name);
    if (it != sprites_.end())
        it->second = std::move(sprite);
    else
        sprites_.emplace(std::move(name), std::move(sprite));
    return true;
}

bool ResourceRegistry::HasSprite(std::string_view path) const {
    return sprites_.find(path) != sprites_.end();
}

// Looks the name up before checking it, so a registered sprite is found whatever its name looks
// like. A malformed name gets only the report from Acceptable, not the missing-sprite warning as
// well.
const Sprite* ResourceRegistry::LoadSprite(std::string_view path) const {
    auto it = sprites_.find(path);
    if (it != sprites_.end()) return &it->second;
    if (Acceptable(path))
        LogOnce(
            LogLevel::Warning, "resource:sprite:" + std::string(path),
            fmt::format("no sprite is registered under '{}'; nothing is drawn for it. Check the name in the "
                        "table or register the sprite at start",
                        path));
    return nullptr;
}

// A null clip is ignored. Registering a name again replaces the entry, while holders of the old
// clip keep it alive through their shared pointer.
void ResourceRegistry::RegisterClip(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    std::string name = clip->name;
    clips_[std::move(name)] = std::move(clip);
}

bool ResourceRegistry::HasClip(std::string_view name) const {
    return clips_.find(name) != clips_.end();
}

// Clip names are plain keys and, unlike sprite names, do not go through the path check on a miss.
std::shared_ptr<const AudioClip> ResourceRegistry::LoadClip(std::string_view name) const {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    LogOnce(
        LogLevel::Warning, "resource:clip:" + std::string(name),
        fmt::format("no audio clip is registered under '{}'; it stays silent. Check the name or register the "
                    "clip at start",
                    name));
    return nullptr;
}

// Templates live in the scene and the registry keeps no copy, so one registered directly with the
// scene is found here too.
void ResourceRegistry::RegisterTemplate(std::string path, TemplateBuilder builder) {
    scene_.RegisterTemplate(std::move(path), std::move(builder));
}

bool ResourceRegistry::HasTemplate(std::string_view path) const {
    return scene_.HasTemplate(path);
}

GameObject* ResourceRegistry::Instantiate(std::string_view path, Transform* parent) {
    return scene_.Instantiate(path, parent);
}

GameObject* ResourceRegistry::Instantiate(std::string_view path, const Vec3& position, const Quat& rotation,
                                          Transform* parent) {
    return scene_.Instantiate(path, position, rotation, parent);
}

}  // namespace platform
