#pragma once
// The outcome of reading a data text: either the value, or a one-line message that says which file,
// which record and which field is wrong. Reading never throws into game code.

#include <string>
#include <vector>

namespace platform {

template <class T>
struct Parsed {
    // Meaningful only when ok(); after a failure it is left at its default so that half-read data
    // cannot be used by mistake.
    T value{};
    // The first problem, with " (and N more problems)" when there were more; empty when ok.
    std::string error;
    // Every problem found, in text order (at most kMaxJsonProblems of them).
    std::vector<std::string> problems;

    bool ok() const { return error.empty(); }
};

// A broken table usually repeats one mistake on every line; listing the first ones is enough to fix it.
inline constexpr std::size_t kMaxJsonProblems = 50;

}  // namespace platform
