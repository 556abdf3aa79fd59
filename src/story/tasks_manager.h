#pragma once
// The story's tables, loaded once and kept for the run: the dialogues by id (what characters say in
// greetings, unlock scenes, the opening and the ending). The task chain joins them here.
//
// The dialogue table comes one file a language ("Data/Dialog/en", "Data/Dialog/zh"); loading
// another replaces the whole table, so a language switch never mixes two languages' lines.

#include "story/dialog_msg.h"

#include <cstddef>
#include <map>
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

class TasksManager {
public:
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

private:
    static inline std::string dialogFile_;
};

}  // namespace kaltor
