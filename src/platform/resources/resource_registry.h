#pragma once
// Everything the game loads by path: text assets from the content folders ("Data/Monsters" is
// content/Data/Monsters.json or .txt), sprites and audio clips registered by our code, and object
// templates (forwarded to the scene). A second content folder given with `--content DIR` overrides
// the first file by file, for test fixtures and mods.
//
// Nothing here fails loudly: a missing resource is reported once and gives none, and a path that
// could leave the content folders ("../x", "/etc/x") is refused with a message saying so.

#include "platform/audio/audio_clip.h"
#include "platform/engine.h"
#include "platform/resources/content_index.h"
#include "platform/resources/sprite.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ContentFolders {
    std::filesystem::path base;       // the game's content/ folder; empty for none
    std::filesystem::path overrides;  // files here win over base ones by path; empty for none
};

class ResourceRegistry : public EngineSystem {
public:
    // Lists the content folders' files once, here.
    ResourceRegistry(Scene& scene, ContentFolders folders);

    // The text of content file `path`, tried as given, then with ".json", then with ".txt"; the
    // override folder is searched first. A leading byte-order mark is dropped. Not UTF-8 → none.
    std::optional<std::string> LoadText(std::string_view path);
    bool Exists(std::string_view path) const;
    // Resource paths under a folder ("Data/" or "Data"), sub-folders included, sorted, with the
    // ".json"/".txt" ending left off so each can go straight to LoadText. "" lists everything.
    std::vector<std::string> List(std::string_view folder) const;
    // The file LoadText would read, for messages and tools.
    std::optional<std::filesystem::path> FileOf(std::string_view path) const;

    // Replaces a sprite of the same name. Pixels that do not fit width × height are refused.
    bool RegisterSprite(Sprite sprite);
    bool HasSprite(std::string_view path) const;
    // Stays valid until a sprite of the same name is registered again or the registry goes.
    const Sprite* LoadSprite(std::string_view path) const;

    // By the clip's own name; replaces a clip of the same name.
    void RegisterClip(std::shared_ptr<const AudioClip> clip);
    bool HasClip(std::string_view name) const;
    std::shared_ptr<const AudioClip> LoadClip(std::string_view name) const;

    void RegisterTemplate(std::string path, TemplateBuilder builder);
    bool HasTemplate(std::string_view path) const;
    GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
    GameObject* Instantiate(std::string_view path, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);

private:
    // Reports a path that must not be used and returns false.
    static bool Acceptable(std::string_view path);
    const std::filesystem::path* Resolve(std::string_view path) const;
    std::string Describe() const;

    Scene& scene_;
    std::vector<ContentIndex> folders_;                      // override first
    std::map<std::string, std::string, std::less<>> texts_;  // read once, by resolved file
    std::map<std::string, Sprite, std::less<>> sprites_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace platform
