/*
 * Installs its sink in the constructor and keeps copies of the lines, since a string_view may not
 * outlive the call. Nested captures must end in reverse order of creation, or the wrong sink is
 * put back.
 */
#pragma once
// Collects what the code under test reports, and puts the previous log sink back afterwards.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/log.h"

namespace kaltor {

struct LoggedLine {
    platform::LogLevel level;
    std::string text;
};

class CapturedLog {
public:
    CapturedLog()
        : previous_(platform::SetLogSink([this](platform::LogLevel level, std::string_view text) {
              lines.push_back({level, std::string(text)});
          })) {}
    ~CapturedLog() { platform::SetLogSink(std::move(previous_)); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::vector<std::string> Texts(platform::LogLevel level) const {
        std::vector<std::string> texts;
        for (const auto& line : lines)
            if (line.level == level) texts.push_back(line.text);
        return texts;
    }

    // Declared before previous_, so it exists before the sink that writes to it is installed.
    std::vector<LoggedLine> lines;

private:
    platform::LogSink previous_;
};

}  // namespace kaltor
