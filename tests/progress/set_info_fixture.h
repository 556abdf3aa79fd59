#pragma once
// A fresh in-memory store bound to SetInfo for each test, and the messages the game reported.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/prefs/memory_pref_store.h"
#include "progress/set_info.h"

namespace kaltor {

class SetInfoTest : public ::testing::Test {
protected:
    SetInfoTest() {
        previousSink_ = platform::SetLogSink(
            [this](platform::LogLevel, std::string_view message) { logged.emplace_back(message); });
        SetInfo::Bind(store.get());
    }
    ~SetInfoTest() override {
        SetInfo::Bind(nullptr);
        platform::SetLogSink(std::move(previousSink_));
    }

    std::unique_ptr<platform::PrefStore> store = platform::MakeMemoryPrefStore();
    std::vector<std::string> logged;

private:
    platform::LogSink previousSink_;
};

}  // namespace kaltor
