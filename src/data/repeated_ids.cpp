/*
 * Reports repeated ids without flooding the log: the first repeats get a line each, worded by the
 * caller's `lineFor`, and the remainder share a single summary line at the same level.
 */
#include "data/repeated_ids.h"

#include <fmt/format.h>

#include <algorithm>

namespace kaltor {

void LogRepeatedIds(platform::LogLevel level, const std::vector<RepeatedId>& repeats,
                    const std::function<std::string(const RepeatedId&)>& lineFor,
                    const RepeatReportWording& wording) {
    const std::size_t oneByOne = std::min(repeats.size(), kRepeatsSaidOneByOne);
    for (std::size_t i = 0; i < oneByOne; ++i) platform::Log(level, lineFor(repeats[i]));
    if (repeats.size() == oneByOne) return;

    const std::size_t rest = repeats.size() - oneByOne;
    // The summary names the repeats that come right after those already logged, in the same order,
    // so no entry is named twice.
    const std::size_t named = std::min(rest, kRepeatsNamedInSummary);
    std::string names;
    for (std::size_t i = oneByOne; i < oneByOne + named; ++i)
        names += fmt::format("{}record {} ({} {})", names.empty() ? "" : ", ", repeats[i].record,
                             wording.idName, repeats[i].id);
    // Some repeats stay unnamed here, though `rest` still counts them.
    if (named < rest) names += ", ...";
    platform::Log(level, fmt::format("{}: and {} more repeated ids: {}; each of these records is {} like the "
                                     "ones above; give every record an {} of its own",
                                     wording.fileName, rest, names, wording.outcome, wording.idName));
}

}  // namespace kaltor
