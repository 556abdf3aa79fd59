#pragma once
// Repeated ids in a table loaded by id. Each repeat is worth telling the author about, but a table
// made of thousands of copies must not write a line per copy: the first few are said one by one and
// the rest in one closing line that names the first of them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"

namespace kaltor {

struct RepeatedId {
    std::size_t record = 0;  // position in the table's record list
    std::int64_t id = 0;
};

// How many repeats get a line of their own, and how many the closing line names.
inline constexpr std::size_t kRepeatsSaidOneByOne = 5;
inline constexpr std::size_t kRepeatsNamedInSummary = 5;

struct RepeatReportWording {
    std::string_view fileName;  // the table, first on every line
    std::string_view idName;    // the key the records repeat ("ID", "enemyID")
    std::string_view outcome;   // what happens to such a record ("ignored")
};

// Logs `repeats` at `level`: `lineFor` words each of the first few, `wording` the closing line.
void LogRepeatedIds(platform::LogLevel level, const std::vector<RepeatedId>& repeats,
                    const std::function<std::string(const RepeatedId&)>& lineFor,
                    const RepeatReportWording& wording);

}  // namespace kaltor
