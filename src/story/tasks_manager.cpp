/*
 * Keeps the dialogue and task tables in dictionaries shared by the whole program and joins the
 * task table with the saved progress. Init fills both from text: a table that fails to parse
 * leaves its dictionary empty, while a single bad entry is reported and left out. GetTask then
 * reads the saved index and count and hands out a copy of that task, so the tables must be loaded
 * before the task chain starts.
 */
#include "story/tasks_manager.h"

#include "progress/set_info.h"

#include "platform/json/json_records.h"
#include "platform/log.h"

#include <fmt/format.h>

namespace kaltor {

namespace {

// Field by field the record reader takes what it finds; whether the list is there at all it cannot
// say, and a file without it would quietly load as no dialogues.
bool HasDialogList(std::string_view text, std::string_view fileName) {
    // Parses the text a second time just to look for the field, so it is called only after the
    // record reader has accepted the text.
    platform::JsonDocument document(text, fileName);
    platform::JsonIn root = document.SingleRecord();
    return root && root.Field("dialogs");
}

bool HasTaskList(std::string_view text, std::string_view fileName) {
    platform::JsonDocument document(text, fileName);
    platform::JsonIn root = document.SingleRecord();
    return root && root.Field("tasks");
}

// The text is logged first because the next step moves it into the report.
void Note(TaskLoadReport& report, std::string problem) {
    platform::LogWarning("{}", problem);
    report.problems.push_back(std::move(problem));
}

}  // namespace

// The two loads are independent: a broken dialogue file does not keep the tasks from loading.
void TasksManager::Init(std::string_view dialogText, std::string_view dialogFile, std::string_view taskText,
                        std::string_view taskFile) {
    LoadDialogs(dialogText, dialogFile);
    LoadTasks(taskText, taskFile);
}

TaskLoadReport TasksManager::LoadTasks(std::string_view text, std::string_view fileName) {
    // Cleared before parsing, so a failed reload leaves no tasks rather than those of the earlier
    // table.
    tasksDic.clear();
    TaskLoadReport report;
    platform::Parsed<TaskFile> parsed = platform::ParseRecord<TaskFile>(text, fileName);
    if (parsed.ok() && !HasTaskList(text, fileName))
        parsed.error = fmt::format("{}: there is no \"tasks\" list", fileName);
    if (!parsed.ok()) {
        // Falls back to the single error text, so a failed load always reports at least one
        // problem.
        report.problems = parsed.problems.empty() ? std::vector<std::string>{parsed.error} : parsed.problems;
        platform::LogError("The task table {} was not loaded, so no task is shown: {}; fix the file",
                           fileName, parsed.error);
        return report;
    }
    report.loaded = true;
    for (std::size_t i = 0; i < parsed.value.tasks.size(); ++i) {
        TaskMsg& t = parsed.value.tasks[i];
        // In these messages i is the entry's position in the file, counted from 0, which can
        // differ from its taskID.
        if (t.taskID < 0) {
            Note(report,
                 fmt::format("{}: task {} has the negative id {}; it is left out", fileName, i, t.taskID));
            continue;
        }
        if (tasksDic.contains(t.taskID)) {
            Note(report,
                 fmt::format("{}: task {} repeats the id {}; the first one is kept", fileName, i, t.taskID));
            continue;
        }
        // The record reader accepts curryCount like any other field, so a value written in the
        // table is wiped here.
        t.curryCount = 0;
        tasksDic.emplace(t.taskID, std::move(t));
    }
    // The chain is walked by id; a player never reaches what lies beyond a missing one.
    int expected = 0;
    // Relies on the dictionary running in ascending id order. With ids 0, 1 and 3 the walk expects
    // 2, meets 3, reports that the chain ends after task 1 and stops at this first gap. Task 3
    // stays in the dictionary and in the report's count, though GetTask will not hand it out.
    for (const auto& [id, task] : tasksDic) {
        if (id != expected) {
            Note(report, fmt::format("{}: there is no task {}, so the chain ends after task {}; number the "
                                     "tasks 0, 1, 2, ... without a gap",
                                     fileName, expected, expected - 1));
            break;
        }
        ++expected;
    }
    report.tasks = tasksDic.size();
    return report;
}

// The pointer leads into the dictionary and is valid only until the next LoadTasks or Reset;
// curryCount is 0 here, not the saved progress.
const TaskMsg* TasksManager::FindTask(int taskID) {
    auto it = tasksDic.find(taskID);
    return it == tasksDic.end() ? nullptr : &it->second;
}

std::optional<TaskMsg> TasksManager::GetTask() {
    const int index = SetInfo::TaskIndex();
    if (index < 0) return std::nullopt;  // a save edited by hand; no task has such an id
    // Every id before the saved one must be there too: a save from a longer chain than the one
    // loaded now must not skip into tasks past a gap.
    for (int id = 0; id <= index; ++id)
        if (!tasksDic.contains(id)) return std::nullopt;
    TaskMsg task = tasksDic.at(index);
    task.curryCount = SetInfo::TaskProgress();
    return task;
}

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
        // An empty problem means the entry is kept; only the first entry with a given id gets that
        // far.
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

// Returns a copy, and an empty list for an unknown id, so callers need no separate check for a
// missing dialogue.
std::vector<DialogMsg> TasksManager::GetDialog(int id) {
    auto it = dialogDatasDic.find(id);
    return it == dialogDatasDic.end() ? std::vector<DialogMsg>{} : it->second;
}

// Empties only the loaded tables; the saved task index and progress stay as they are.
void TasksManager::Reset() {
    dialogDatasDic.clear();
    tasksDic.clear();
    dialogFile_.clear();
}

}  // namespace kaltor
