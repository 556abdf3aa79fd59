/*
 * Loads the text table from JSON and answers lookups from it in the current language column. Init
 * parses the document, checks it entry by entry, and only then selects the column, which raises
 * the change event. Lookups go through TextForColumn for the fallback to column 0. All state is
 * static and shared, and two flags tell "never loaded" from "load failed", which decides whether a
 * missing text is worth a warning.
 */
#include "core/language_manager.h"

#include "progress/set_info.h"

#include "platform/json/json_in.h"
#include "platform/log.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <utility>

namespace kaltor {

namespace {

// A broken table tends to repeat one mistake on every entry; the first lines are enough to fix it,
// the rest stay in the report.
constexpr std::size_t kMaxLoggedProblems = 20;

std::string DescribeKey(int key) {
    std::string name = LanguageKeyName(key);
    return name.empty() ? fmt::format("key {}", key) : fmt::format("key {} ({})", key, name);
}

// Reads one entry through the JSON handles; whatever is wrong lands in the document's problems.
void ReadEntry(const platform::JsonIn& entry, std::int64_t& key, std::vector<std::string>& texts) {
    if (!entry.ExpectObject()) return;
    platform::JsonIn keyField = entry.Field("key");
    if (!keyField) {
        entry.Fail("the entry has no \"key\"");
        return;
    }
    // Limiting the value to the range of int keeps the caller's later cast exact; a failure here
    // is seen by the caller before it uses the key.
    keyField.ReadInteger(key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    platform::JsonIn values = entry.Field("value");
    if (!values) return;  // no texts: reported by the caller like an empty array
    std::size_t count = 0;
    if (!values.ExpectArray(count)) return;
    texts.resize(count);
    for (std::size_t i = 0; i < count; ++i) values.Element(i).ReadString(texts[i]);
}

class ProblemLog {
public:
    ProblemLog(LanguageLoadReport& report, std::string_view file) : report_(report), file_(file) {}
    // Runs when the loop's scope in Init closes, so the total is known: with 25 problems, 20 were
    // logged one by one and this line reports 5 more.
    ~ProblemLog() {
        if (report_.problems.size() > kMaxLoggedProblems)
            platform::LogWarning("{}: (and {} more problems in the text table)", file_,
                                 report_.problems.size() - kMaxLoggedProblems);
    }
    void Warn(std::string message) {
        if (report_.problems.size() < kMaxLoggedProblems) platform::LogWarning("{}", message);
        report_.problems.push_back(std::move(message));
    }

private:
    LanguageLoadReport& report_;
    std::string_view file_;
};

}  // namespace

// Returns a reference into `texts` or to a static empty string, so `texts` must outlive the
// result. With {"Coins", ""}, columns 1, 7 and -1 all read "Coins".
const std::string& TextForColumn(const std::vector<std::string>& texts, int column) {
    static const std::string kNone;
    if (column >= 0 && static_cast<std::size_t>(column) < texts.size() &&
        !texts[static_cast<std::size_t>(column)].empty())
        return texts[static_cast<std::size_t>(column)];
    return texts.empty() ? kNone : texts.front();
}

LanguageLoadReport LanguageManager::Init(std::string_view text, std::string_view fileName) {
    // Cleared before parsing, so a failed load leaves no texts of an earlier table behind.
    table_.clear();
    fileName_ = fileName.empty() ? std::string("the text table") : std::string(fileName);
    initialised_ = true;
    loaded_ = false;

    LanguageLoadReport report;
    platform::JsonDocument document(text, fileName_);
    platform::JsonIn root = document.SingleRecord();
    platform::JsonIn speech;
    std::size_t count = 0;
    if (root && root.ExpectObject()) {
        speech = root.Field("Speech");
        if (!speech) {
            root.Fail("expected an object with a \"Speech\" array of entries");
        } else {
            speech.ExpectArray(count);
        }
    }
    if (document.HasProblems()) {
        std::string error;
        document.TakeProblems(error, report.problems);
        platform::LogError("{}; no texts are loaded, so every label keeps its own text", error);
        // The column is selected and the event raised even without a table, so listeners are
        // notified on this path too.
        OnLanguageChanged(SetInfo::language);
        return report;
    }

    loaded_ = true;
    report.loaded = true;
    {
        ProblemLog log(report, fileName_);
        std::map<int, std::size_t> firstEntry;
        for (std::size_t i = 0; i < count; ++i) {
            std::int64_t key = 0;
            std::vector<std::string> texts;
            ReadEntry(speech.Element(i), key, texts);
            // This looks at the whole document's problems, so each broken entry's must be taken
            // out here; left in, they would make every later entry count as broken.
            if (document.HasProblems()) {
                std::string error;
                std::vector<std::string> ignored;
                document.TakeProblems(error, ignored);
                log.Warn(fmt::format("{}; entry {} is left out", error, i));
                ++report.skipped;
                continue;
            }
            const int k = static_cast<int>(key);
            if (texts.empty()) {
                log.Warn(fmt::format("{}: entry {} ({}) has no texts; it is left out", fileName_, i,
                                     DescribeKey(k)));
                ++report.skipped;
                continue;
            }
            // Only entries that passed the checks above claim a key: if entry 3 has key 67 without
            // texts and entry 8 has it with texts, entry 8 is kept.
            if (auto [at, fresh] = firstEntry.emplace(k, i); !fresh) {
                log.Warn(fmt::format("{}: entry {} repeats {} of entry {}; the first is kept", fileName_, i,
                                     DescribeKey(k), at->second));
                ++report.skipped;
                continue;
            }
            // Only a warning: the entry stays, since its other columns can still be read.
            if (texts.front().empty())
                log.Warn(
                    fmt::format("{}: entry {} ({}) has no English text, which every missing "
                                "translation falls back to",
                                fileName_, i, DescribeKey(k)));
            table_.emplace(k, std::move(texts));
        }
    }
    report.kept = table_.size();
    // Comes after the table is filled, because listeners may look up their texts during the event.
    OnLanguageChanged(SetInfo::language);
    return report;
}

std::string LanguageManager::GetTextByKey(int key) {
    auto entry = table_.find(key);
    if (entry != table_.end()) {
        const std::string& text = TextForColumn(entry->second, index_);
        if (!text.empty()) return text;
    }
    // After a failed load neither branch runs, as Init has already logged the error. All early
    // lookups share one log key, so only the first is named.
    if (!initialised_) {
        platform::LogOnce(platform::LogLevel::Warning, "language:before-init",
                          fmt::format("a text ({}) was asked for before the text table was loaded; "
                                      "load it at boot before any label starts",
                                      DescribeKey(key)));
    } else if (loaded_) {
        std::string message =
            entry == table_.end()
                ? fmt::format("{} has no text for {}; the label keeps its own text", fileName_,
                              DescribeKey(key))
                : fmt::format(
                      "{}: {} has neither a text for column {} nor an English one; the label "
                      "keeps its own text",
                      fileName_, DescribeKey(key), index_);
        // The log key leaves out the column, so a key reported in one language is not reported
        // again after a switch.
        platform::LogOnce(platform::LogLevel::Warning, fmt::format("language:{}:{}", fileName_, key),
                          message);
    }
    return {};
}

// Both copies of the column are set before the event, so listeners already read the new language.
// Setting the same column again still raises it.
void LanguageManager::OnLanguageChanged(int id) {
    index_ = id;
    SetInfo::language = id;
    OnLanguageConfigFinish.Raise();
}

// Raises no event and leaves SetInfo::language alone, so the next Init selects that column again.
void LanguageManager::Reset() {
    table_.clear();
    index_ = 0;
    fileName_.clear();
    initialised_ = false;
    loaded_ = false;
}

}  // namespace kaltor
