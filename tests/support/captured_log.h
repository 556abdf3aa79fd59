#pragma once
// What the code under test logs, kept for the test to read. Both put the previous sink back when they
// go, so a test's capture never leaks into the next test's.

#include "platform/log.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::testing {

// Sends every log line to `sink` while it lives.
class ScopedLogSink {
public:
    explicit ScopedLogSink(LogSink sink) : previous_(SetLogSink(std::move(sink))) {}
    ~ScopedLogSink() { SetLogSink(std::move(previous_)); }
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    LogSink previous_;
};

struct LoggedLine {
    LogLevel level;
    std::string text;
};

// Every line logged while it lives, with its level. Services log from their worker threads, so the
// lines are read and written under a lock.
class CapturedLog {
public:
    CapturedLog() = default;
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::vector<LoggedLine> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // The texts of one level, in order.
    std::vector<std::string> Texts(LogLevel level) const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> texts;
        for (const LoggedLine& line : lines_)
            if (line.level == level) texts.push_back(line.text);
        return texts;
    }
    int Count(LogLevel level) const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                              [&](const LoggedLine& l) { return l.level == level; }));
    }
    bool Contains(std::string_view needle) const {
        std::lock_guard lock(mutex_);
        return std::any_of(lines_.begin(), lines_.end(),
                           [&](const LoggedLine& l) { return l.text.find(needle) != std::string::npos; });
    }
    // Forgets what was logged so far, so that what follows can be read on its own.
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<LoggedLine> lines_;
    // Last, so that it is put in place after the lines and the lock exist and taken away before they go.
    ScopedLogSink sink_{[this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, std::string(text)});
    }};
};

}  // namespace platform::testing
