/*
 * Appends gameplay events to a local log, one JSON object per line. The public event calls all go
 * through Record, which drops events until Start has run, builds the line and passes it to
 * WriteLine; that opens the file on first use and rotates it when the next line would pass the
 * size limit. Start and Record take the mutex, and the file helpers below them rely on it being
 * held. File trouble ends in a single warning and never reaches the caller.
 */
#include "platform/services/local_analytics_service.h"

#include "platform/log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <system_error>

namespace platform {

namespace {

// "2026-12-23T12:00:00+01:00": local time with its offset, so lines from different zones still sort.
std::string Timestamp(const DateTime& t) {
    // The sign is printed separately, so the division works on the magnitude: -12600 seconds gives
    // 3 hours and 210 % 60 = 30 minutes, printed as "-03:30".
    const int32_t offset = std::abs(t.offsetSeconds);
    return fmt::format("{}{}{:02}:{:02}", t.ToIsoLocal(), t.offsetSeconds < 0 ? '-' : '+', offset / 3600,
                       offset / 60 % 60);
}

// Game text may hold broken UTF-8; a replaced character is better than a lost event or a throw.
std::string Dump(const nlohmann::json& j) {
    // An indent of -1 keeps the object on one line, which the line-based log depends on.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

LocalAnalyticsService::LocalAnalyticsService(std::filesystem::path folder, Clock clock,
                                             std::uintmax_t maxLogBytes)
    : folder_(std::move(folder)), clock_(std::move(clock)), maxLogBytes_(maxLogBytes) {
    if (!clock_) clock_ = [] { return SystemWallClock().Now(); };
}

std::filesystem::path LocalAnalyticsService::LogFilePath() const {
    return folder_.empty() ? std::filesystem::path() : folder_ / kAnalyticsLogFileName;
}

std::filesystem::path LocalAnalyticsService::OldLogFilePath() const {
    return folder_.empty() ? std::filesystem::path() : folder_ / kAnalyticsOldLogFileName;
}

void LocalAnalyticsService::Start(std::string appKey, std::string channel) {
    std::lock_guard lock(mutex_);
    started_ = true;
    channel_ = std::move(channel);
    nlohmann::json line = {{"time", Timestamp(clock_())},
                           {"kind", "start"},
                           {"appKey", std::move(appKey)},
                           {"channel", channel_}};
    WriteLine(Dump(line));
}

void LocalAnalyticsService::SetLogEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    logEnabled_ = enabled;
}

void LocalAnalyticsService::Event(std::string name) {
    // A null pointer leaves that field out of the line, so an event without attributes differs
    // from one with an empty set.
    Record(std::move(name), nullptr, nullptr);
}

void LocalAnalyticsService::Event(std::string name, Attributes attributes) {
    Record(std::move(name), &attributes, nullptr);
}

void LocalAnalyticsService::EventValue(std::string name, Attributes attributes, int value) {
    Record(std::move(name), &attributes, &value);
}

void LocalAnalyticsService::Record(std::string name, const Attributes* attributes, const int* value) {
    std::lock_guard lock(mutex_);
    if (!started_) {
        if (!reportedEarlyEvent_) {
            // Only the first early event is reported; later ones are dropped silently.
            reportedEarlyEvent_ = true;
            LogWarning(
                "analytics: event '{}' came before Start(appKey, channel) and was dropped; start "
                "analytics first",
                name);
        }
        return;
    }
    nlohmann::json line = {{"time", Timestamp(clock_())}, {"kind", "event"}, {"event", name}};
    if (attributes) line["attributes"] = *attributes;
    if (value) line["value"] = *value;
    std::string text = Dump(line);
    if (logEnabled_) LogInfo("analytics: {}", text);
    WriteLine(text);
}

bool LocalAnalyticsService::OpenLog() {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        ReportWriteFailure(fmt::format("cannot create {}: {}", folder_.string(), ec.message()));
        return false;
    }
    // The stream may still carry the error flags of an earlier failed write or open.
    file_.clear();
    file_.open(LogFilePath(), std::ios::out | std::ios::app | std::ios::binary);
    if (!file_.is_open()) {
        ReportWriteFailure(fmt::format("cannot open {} for appending", LogFilePath().string()));
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(LogFilePath(), ec);
    // An unreadable size counts as zero, which only puts off the next rotation.
    logBytes_ = ec ? 0 : size;
    return true;
}

// The old log is replaced: two files at most ever lie in the state folder.
void LocalAnalyticsService::Rotate() {
    // Closed first because some systems refuse to rename an open file, and because opening a
    // stream that is already open fails.
    file_.close();
    std::error_code ec;
    std::filesystem::rename(LogFilePath(), OldLogFilePath(), ec);
    if (ec) {
        ReportWriteFailure(fmt::format("cannot rename {} to {}: {}; the log starts again in place",
                                       LogFilePath().string(), OldLogFilePath().string(), ec.message()));
        std::filesystem::resize_file(LogFilePath(), 0, ec);
    }
    logBytes_ = 0;
}

void LocalAnalyticsService::WriteLine(const std::string& line) {
    if (folder_.empty()) {
        ReportWriteFailure("no state folder is known (set HOME or XDG_STATE_HOME)");
        return;
    }
    if (!file_.is_open() && !OpenLog()) return;
    // The extra byte is the newline. With a limit of 100 and 90 bytes written, a 9-character line
    // still fits exactly, while a 10-character one makes 101 and rotates.
    const std::uintmax_t lineBytes = line.size() + 1;
    // An empty log is never rotated, so a line longer than the whole limit is still written.
    if (logBytes_ > 0 && logBytes_ + lineBytes > maxLogBytes_) {
        Rotate();
        if (!OpenLog()) return;
    }
    file_ << line << '\n';
    // Flushing each line brings a full disk to light in the check below and keeps earlier events
    // if the game crashes.
    file_.flush();
    if (!file_) {
        ReportWriteFailure(fmt::format("writing {} failed", LogFilePath().string()));
        // Reopen on the next event: the disk may have room again by then.
        file_.close();
        return;
    }
    logBytes_ += lineBytes;
}

void LocalAnalyticsService::ReportWriteFailure(const std::string& what) {
    if (reportedWriteFailure_) return;
    reportedWriteFailure_ = true;
    LogWarning(
        "analytics: {}; events may be lost and further failures are not reported (the game is not "
        "affected). Check that the folder is writable.",
        what);
}

}  // namespace platform
