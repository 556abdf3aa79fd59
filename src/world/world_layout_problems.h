#pragma once
// The layout's problems are written for a person to read and act on. A table made of copies would
// otherwise give one sentence per copy, or per pair of copies: each kind of problem gets its first
// few sentences and then one closing sentence with how many more there are.

#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kaltor {

inline constexpr std::size_t kProblemsSaidOneByOne = 5;

class ProblemsOfOneKind {
public:
    explicit ProblemsOfOneKind(std::vector<std::string>& problems) : problems_(problems) {}

    // `sentence` is only called for the ones said, so the rest cost no formatting.
    template <class Sentence>
    void Add(Sentence&& sentence) {
        if (said_ < kProblemsSaidOneByOne) {
            problems_.push_back(sentence());
            ++said_;
        } else {
            ++more_;
        }
    }
    // Counted without a sentence of its own, for a caller that has already said the first few.
    void AddUnsaid(std::size_t count) { more_ += count; }
    std::size_t said() const { return said_; }

    // `what` names the rest and what to do, e.g. "bridges that cannot be built; ...".
    void Close(std::string_view what) {
        if (more_ > 0) problems_.push_back(fmt::format("... and {} more {}", more_, what));
        more_ = 0;
    }

private:
    std::vector<std::string>& problems_;
    std::size_t said_ = 0;
    std::size_t more_ = 0;
};

}  // namespace kaltor
