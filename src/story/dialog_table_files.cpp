/*
 * Picks the dialogue file for a language column and fills the dialogue table from it, trying the
 * fallback file once when the first choice yields no text. The loader ends either in a reset table
 * or in a file handed to TasksManager, and the caller gets the report in both cases.
 */
#include "story/dialog_table_files.h"

#include "platform/log.h"
#include "platform/resources/resource_registry.h"

#include <optional>

namespace kaltor {

std::string DialogFileFor(int languageColumn) {
    switch (languageColumn) {
        case 1:
        case 2:
            return std::string(kDialogFolder) + "zh";
        default:
            return kFallbackDialogFile;
    }
}

DialogLoadReport LoadDialogTable(platform::ResourceRegistry& resources, int languageColumn) {
    std::string path = DialogFileFor(languageColumn);
    std::optional<std::string> text = resources.LoadText(path);
    // The fallback is not read a second time when it was itself the first choice.
    if (!text && path != kFallbackDialogFile) {
        platform::LogWarning("There is no dialogue file {}; the characters speak the lines of {} instead",
                             path, kFallbackDialogFile);
        path = kFallbackDialogFile;
        text = resources.LoadText(path);
    }
    if (!text) {
        // Clears what an earlier language loaded, so its lines are not spoken after a failed load.
        TasksManager::Reset();
        DialogLoadReport report;
        report.problems.push_back(path + ": the dialogue file is missing or not UTF-8 text");
        platform::LogError(
            "The dialogue file {} is missing or not UTF-8 text, so characters say nothing; put it back in "
            "the content folder",
            path);
        return report;
    }
    // Messages name the file on disk, so an override folder's copy is the one blamed.
    const auto file = resources.FileOf(path);
    return TasksManager::LoadDialogs(*text, file ? file->string() : path);
}

}  // namespace kaltor
