/*
 * Puts the dialogue box on the canvas together with a follower component that loads the dialogue
 * table and reloads it when the language changes. The follower loads once on waking and then
 * listens to the language manager. The console's entry point goes through the box's static
 * instance, so it works only once a box exists.
 */
#include "game/dialog_wiring.h"

#include "core/game_manager.h"
#include "core/language_manager.h"
#include "story/dialog_box.h"
#include "story/dialog_table_files.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources/resource_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <optional>

namespace kaltor {

namespace {

// Keeps the table in the language the texts are in; lives with the box.
class DialogLanguageFollower : public platform::Component {
protected:
    bool TicksEveryFrame() const override { return false; }

    void Awake() override {
        Load(LanguageManager::index());
        follow_ =
            LanguageManager::OnLanguageConfigFinish.AddScoped([this] { Load(LanguageManager::index()); });
    }

private:
    void Load(int column) {
        // The boot announces the language it starts in; the table read for it is not read twice.
        if (loaded_ && DialogFileFor(*loaded_) == DialogFileFor(column)) return;
        // The comparison above is by file, not by column, so two languages that share a table file
        // cause no second read.
        loaded_ = column;
        if (auto* resources = engine().system<platform::ResourceRegistry>())
            LoadDialogTable(*resources, column);
    }

    // Held as long as the component, because the listener captures this.
    platform::Connection follow_;
    // Empty until the first Load, which therefore gets past the check for a repeated file.
    std::optional<int> loaded_;
};

}  // namespace

DialogBox* AddDialogBox(platform::Scene& scene) {
    platform::GameObject* canvas = scene.Find("Canvas");
    if (!canvas || !scene.HasTemplate(kDialogBoxTemplate)) {
        platform::LogError(
            "The dialogue box cannot be made ({}), so characters cannot speak; check "
            "content/Templates/{}.json",
            canvas ? "its template is missing" : "there is no Canvas", kDialogBoxTemplate);
        return nullptr;
    }
    platform::GameObject* root = scene.Instantiate(kDialogBoxTemplate, &canvas->transform());
    if (!root) return nullptr;
    root->AddComponent<DialogLanguageFollower>();
    return &root->AddComponent<DialogBox>();
}

bool OpenDialogFromConsole(int id) {
    DialogBox* box = DialogBox::_instance;
    // The id is checked first, so false means that nothing was opened. The hero may still be null
    // below, when there is no game manager.
    if (!box || !TasksManager::HasDialog(id)) return false;
    platform::GameObject* hero = GameManager::_instance ? GameManager::_instance->player.get() : nullptr;
    box->ShowDialog(id, hero, nullptr);
    return true;
}

}  // namespace kaltor
