#include "story/tasks_manager.h"

#include "platform/json/json_records.h"
#include "platform/log.h"

#include <fmt/format.h>

namespace kaltor {

namespace {

// Field by field the record reader takes what it finds; whether the list is there at all it cannot
// say, and a file without it would quietly load as no dialogues.
bool HasDialogList(std::string_view text, std::string_view fileName) {
    platform::JsonDocument document(text, fileName);
    platform::JsonIn root = document.SingleRecord();
    return root && root.Field("dialogs");
}

}  // namespace

DialogLoadReport TasksManager::LoadDialogs(std::string_view text, std::string_view fileName) {
    dialogDatasDic.clear();
    dialogFile_ = std::string(fileName);
    DialogLoadReport report;
    platform::Parsed<DialogFile> parsed = platform::ParseRecord<DialogFile>(text, fileName);
    if (parsed.ok() && !HasDialogList(text, fileName))
        parsed.error = fmt::format("{}: there is no \"dialogs\" list", fileName);
    if (!parsed.ok()) {
        report.problems = parsed.problems.empty() ? std::vector<std::string>{parsed.error} : parsed.problems;
        platform::LogError(
            "The dialogue table {} was not loaded, so characters say nothing: {}; fix the file", fileName,
            parsed.error);
        return report;
    }
    report.loaded = true;
    for (std::size_t i = 0; i < parsed.value.dialogs.size(); ++i) {
        Dialogs& d = parsed.value.dialogs[i];
        std::string problem;
        if (d.id == kNoDialogId)
            problem = fmt::format("{}: dialogue {} has no \"id\"; it is left out", fileName, i);
        else if (dialogDatasDic.contains(d.id))
            problem =
                fmt::format("{}: dialogue {} repeats the id {}; the first one is kept", fileName, i, d.id);
        if (!problem.empty()) {
            platform::LogWarning("{}", problem);
            report.problems.push_back(std::move(problem));
            continue;
        }
        dialogDatasDic.emplace(d.id, std::move(d.Msgs));
    }
    report.dialogues = dialogDatasDic.size();
    return report;
}

std::vector<DialogMsg> TasksManager::GetDialog(int id) {
    auto it = dialogDatasDic.find(id);
    return it == dialogDatasDic.end() ? std::vector<DialogMsg>{} : it->second;
}

void TasksManager::Reset() {
    dialogDatasDic.clear();
    dialogFile_.clear();
}

}  // namespace kaltor
