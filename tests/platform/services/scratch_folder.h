/*
 * Gives each test a private folder for files and reads text files back line by line. The folder
 * lives exactly as long as its ScratchFolder object.
 */
#pragma once
// A fresh folder under the system temp folder, removed with everything in it afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace platform::testing {

class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device random;
        // Null when no test is running, hence the plain name below.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("kaltor-" + std::string(test ? test->name() : "test") + "-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        // With an error code remove_all reports failure instead of throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A missing file gives an empty list, not an error.
inline std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace platform::testing
