#pragma once
// The story's tables, loaded once and kept for the run: the dialogues by id (what characters say in
// greetings, unlock scenes, the opening and the ending) and the task chain by taskID.
//
// The dialogue table comes one file a language ("Data/Dialog/en", "Data/Dialog/zh"); loading
// another replaces the whole table, so a language switch never mixes two languages' lines.

#include "story/dialog_msg.h"
#include "story/task_msg.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kaltor {

// What loading a dialogue text found. Every problem has also been logged, naming the file.
struct DialogLoadReport {
    bool loaded = false;  // false: the text was refused as a whole and the table is empty
    std::size_t dialogues = 0;
    std::vector<std::string> problems;
};

// What loading a task text found; every problem has also been logged, naming the file.
struct TaskLoadReport {
    bool loaded = false;  // false: the text was refused as a whole and the chain is empty
    std::size_t tasks = 0;
    std::vector<std::string> problems;
};

class TasksManager {
public:
    // The boot's one call: both tables from their texts (a file name each for the messages).
    static void Init(std::string_view dialogText, std::string_view dialogFile, std::string_view taskText,
                     std::string_view taskFile);

    // Replaces the task chain with the one in `text`. A text that is not JSON or has no "tasks" list
    // refuses the whole file (no task is then shown). A record with a negative id, or an id an
    // earlier record has, is reported and left out; a gap in the ids is reported, and the chain
    // ends before it.
    static TaskLoadReport LoadTasks(std::string_view text, std::string_view fileName);

    // The active task: the one whose taskID is the saved TaskIndex, its curryCount the saved
    // TaskProgress. None once the chain is finished, which a missing id also means.
    static std::optional<TaskMsg> GetTask();
    static const TaskMsg* FindTask(int taskID);

    // Replaces the dialogue table with the one in `text`; `fileName` names it in messages. A text that
    // is not JSON, or has no "dialogs" list, or a record of the wrong shape refuses the whole file
    // (the table is then empty: every dialogue shows no lines). A record without an id, or with an id
    // an earlier record has, is reported and left out.
    static DialogLoadReport LoadDialogs(std::string_view text, std::string_view fileName);

    // The lines of dialogue `id`; none when the table has no such dialogue.
    static std::vector<DialogMsg> GetDialog(int id);
    static bool HasDialog(int id) { return dialogDatasDic.contains(id); }
    static const std::string& dialogFile() { return dialogFile_; }

    // Back to no tables.
    static void Reset();

    static inline std::map<int, std::vector<DialogMsg>> dialogDatasDic;
    static inline std::map<int, TaskMsg> tasksDic;

private:
    static inline std::string dialogFile_;
};

}  // namespace kaltor
