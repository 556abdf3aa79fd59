#pragma once
// Random edits of JSON texts: byte flips, cuts, copies and splices, and the tokens JSON readers
// most often get wrong (huge numbers, deep nesting, escapes, NUL, bare words).

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace kaltor::fuzz {

class Mutator {
public:
    explicit Mutator(uint64_t seed) : random_(seed) {}

    // A mutated copy of one of `corpus` (1 to 6 edits, sometimes spliced with another entry).
    std::string Next(const std::vector<std::string>& corpus);

private:
    void EditOnce(std::string& text, const std::vector<std::string>& corpus);
    size_t Below(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

    std::mt19937_64 random_;
};

}  // namespace kaltor::fuzz
