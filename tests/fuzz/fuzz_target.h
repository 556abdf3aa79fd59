#pragma once
// A loader of outside text that the fuzzer feeds with mutated inputs. Each target names the content
// files its inputs start from; `run` must take any bytes without crashing, hanging or touching
// memory it does not own (the sanitizer build checks the last).

#include <string>
#include <string_view>
#include <vector>

namespace kaltor::fuzz {

struct FuzzTarget {
    std::string name;
    std::vector<std::string> seedFiles;  // paths under the content folder
    void (*run)(std::string_view input);
};

// The text of a file under the content folder the run uses; empty when it cannot be read.
std::string ReadContent(std::string_view path);

// Every target, in a fixed order. Defined in fuzz_targets.cpp.
const std::vector<FuzzTarget>& FuzzTargets();

}  // namespace kaltor::fuzz
