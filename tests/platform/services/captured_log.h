/*
 * Lets a test read back what the code under it logged, by holding the global log sink for the
 * length of a scope.
 */
#pragma once
// Collects every log line written while it lives, and puts the previous sink back afterwards.

#include "platform/log.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform::testing {

class CapturedLog {
  public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    CapturedLog() {
        previous_ = SetLogSink([this](LogLevel level, std::string_view text) {
            // Lines may come from several threads, so writers and readers take the same lock.
            std::lock_guard lock(mutex_);
            // The view is copied into a string, as its text need not outlive the call.
            lines_.push_back({level, std::string(text)});
        });
    }
    ~CapturedLog() { SetLogSink(std::move(previous_)); }
    // The installed sink holds this object's address, so a copy would receive no lines and would
    // restore the sink a second time.
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::vector<Line> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    int Count(LogLevel level) const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(
            std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.level == level; }));
    }
    bool Contains(std::string_view needle) const {
        std::lock_guard lock(mutex_);
        return std::any_of(lines_.begin(), lines_.end(),
                           [&](const Line& l) { return l.text.find(needle) != std::string::npos; });
    }

  private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    LogSink previous_;
};

}  // namespace platform::testing
