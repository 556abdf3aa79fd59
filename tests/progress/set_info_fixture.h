#pragma once
// A fresh save bound to SetInfo for each test, and the messages the game reported.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/captured_log.h"
#include "support/fresh_save.h"

namespace kaltor {

class SetInfoTest : public ::testing::Test, public testing::FreshSave {
protected:
    std::vector<std::string> logged;

private:
    platform::testing::ScopedLogSink sink_{
        [this](platform::LogLevel, std::string_view message) { logged.emplace_back(message); }};
};

}  // namespace kaltor
