#pragma once
// The texts the player reads, by key, in the chosen language column, from the localised text table
// loaded once at boot:
//
//   {"Speech": [{"key": 67, "value": ["Not enough coins", "金币不足"]}, ...]}
//
// `value` holds one text per language column (0 English, 1 simplified Chinese, ... see
// LanguageColumnFor); it may be shorter than the number of columns. A column whose text is missing
// or empty reads column 0, so a half-translated table still shows English rather than nothing.
//
// What a key without a usable text gives: an empty string, and the key is reported once (by name).
// Callers that write labels keep the label's own text when the result is empty (SingleLabel does).

#include "core/language_key.h"

#include "platform/event.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kaltor {

// Key -> the entry's texts, one per language column.
using LanguageTable = std::map<int, std::vector<std::string>>;

// What Init found. Every problem has also been logged, naming the file and the key or field.
struct LanguageLoadReport {
    bool loaded = false;      // false: the text is no table at all and every lookup falls back
    std::size_t kept = 0;     // entries now in the table
    std::size_t skipped = 0;  // entries left out: broken, without texts, or a repeated key
    std::vector<std::string> problems;
};

// The text of `texts` for `column`: that column's when it exists and is not empty, else column 0's,
// else "". For the per-language name and description arrays of item and skill records.
const std::string& TextForColumn(const std::vector<std::string>& texts, int column);

class LanguageManager {
public:
    // Replaces the table with the one in `text` (`fileName` names it in messages), then selects
    // the column SetInfo::language holds and raises OnLanguageConfigFinish. A broken entry, an entry
    // without texts and a repeated key are reported and left out (the first entry of a key wins);
    // the other entries still load. A text that is not a table at all is reported once and leaves
    // the table empty: the game runs on, every label keeping its own text.
    static LanguageLoadReport Init(std::string_view text, std::string_view fileName);

    // The text of `key` in the current column, falling back to column 0; "" when the table has no
    // text for it (reported once per key, unless the table itself failed to load, which was
    // reported already).
    static std::string GetTextByKey(int key);
    static std::string GetTextByKey(LanguageKey key) { return GetTextByKey(static_cast<int>(key)); }

    // Selects column `id` (also for SetInfo::language, which item and skill names read) and raises
    // OnLanguageConfigFinish so that shown labels follow. A column no entry has reads column 0.
    static void OnLanguageChanged(int id);

    // Raised when the column is set: at the end of Init and on every OnLanguageChanged.
    static inline platform::Event<> OnLanguageConfigFinish;

    static int index() { return index_; }
    static const LanguageTable& LanguageDic() { return table_; }
    // The current column's text of a record's per-language array (see TextForColumn).
    static const std::string& TextInCurrentColumn(const std::vector<std::string>& texts) {
        return TextForColumn(texts, index_);
    }

    // Back to the state before Init: no table, column 0. Listeners of the event stay.
    static void Reset();

private:
    static inline LanguageTable table_;
    static inline int index_ = 0;
    static inline std::string fileName_;
    static inline bool initialised_ = false;
    static inline bool loaded_ = false;
};

}  // namespace kaltor
