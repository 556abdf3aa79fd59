#pragma once
// Analytics on the desktop: each event becomes one JSON line appended to a file in the state folder.
// Nothing is ever sent anywhere; the file lets a developer check what the game would report. The file
// stays small: past kAnalyticsLogMaxBytes it becomes the one old log and a new one starts.

#include "platform/services/analytics_service.h"
#include "platform/time/wall_clock.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>

namespace platform {

inline constexpr const char* kAnalyticsLogFileName = "events.jsonl";
// The log before the last rotation; older ones are dropped.
inline constexpr const char* kAnalyticsOldLogFileName = "events.1.jsonl";
// The log is rotated before a line would take it past this size.
inline constexpr std::uintmax_t kAnalyticsLogMaxBytes = 1024 * 1024;

class LocalAnalyticsService final : public AnalyticsService {
public:
    using Clock = std::function<DateTime()>;

    // An empty `folder` (no state folder could be found) drops events after saying so once. An empty
    // clock reads the machine's clock.
    LocalAnalyticsService(std::filesystem::path folder, Clock clock,
                          std::uintmax_t maxLogBytes = kAnalyticsLogMaxBytes);

    void Start(std::string appKey, std::string channel) override;
    void SetLogEnabled(bool enabled) override;
    void Event(std::string name) override;
    void Event(std::string name, Attributes attributes) override;
    void EventValue(std::string name, Attributes attributes, int value) override;

    // Empty when there is no folder.
    std::filesystem::path LogFilePath() const;
    std::filesystem::path OldLogFilePath() const;

private:
    void Record(std::string name, const Attributes* attributes, const int* value);
    void WriteLine(const std::string& line);
    bool OpenLog();
    void Rotate();
    void ReportWriteFailure(const std::string& what);

    std::filesystem::path folder_;
    Clock clock_;
    std::mutex mutex_;
    bool started_ = false;
    bool logEnabled_ = false;
    bool reportedEarlyEvent_ = false;
    bool reportedWriteFailure_ = false;
    std::string channel_;
    std::ofstream file_;
    std::uintmax_t maxLogBytes_;
    std::uintmax_t logBytes_ = 0;
};

}  // namespace platform
