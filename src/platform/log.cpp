/*
 * Delivers each message to one replaceable sink and can drop repeats by key. A single mutex guards
 * the sink and the seen keys, and it is not recursive, so no function here may call another that
 * locks while holding it.
 */
#include "platform/log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace platform {

namespace {

std::mutex& Mutex() {
    static std::mutex m;
    return m;
}

bool stderrShowsInfo = false;

void StderrSink(LogLevel level, std::string_view message) {
    if (level == LogLevel::Info && !stderrShowsInfo) return;
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "kaltor: %s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

LogSink& Sink() {
    static LogSink sink = StderrSink;
    return sink;
}

std::set<std::string, std::less<>>& SeenKeys() {
    static std::set<std::string, std::less<>> keys;
    return keys;
}

}  // namespace

LogSink SetLogSink(LogSink sink) {
    std::lock_guard lock(Mutex());
    LogSink previous = std::move(Sink());
    // An empty function selects the stderr sink, so Log can call the stored sink without checking
    // it.
    Sink() = sink ? std::move(sink) : LogSink(StderrSink);
    return previous;
}

void Log(LogLevel level, std::string_view message) {
    // Called through a copy after unlocking, so a sink may itself log.
    LogSink sink;
    {
        std::lock_guard lock(Mutex());
        sink = Sink();
    }
    sink(level, message);
}

void SetStderrShowsInfo(bool show) {
    std::lock_guard lock(Mutex());
    stderrShowsInfo = show;
}

void LogOnce(LogLevel level, std::string_view key, std::string_view message) {
    {
        std::lock_guard lock(Mutex());
        // The key alone decides: a later message with different text or level is dropped too.
        if (!SeenKeys().emplace(key).second) return;
    }
    Log(level, message);
}

}  // namespace platform
