#pragma once
// The runtime's one place for messages meant for the player or the developer. A sink can be
// injected (tests capture it, the app prints it); by default messages go to stderr.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

// Replaces the sink; returns the previous one so a scope can restore it.
LogSink SetLogSink(LogSink sink);
void Log(LogLevel level, std::string_view message);

template <class... A>
void LogInfo(fmt::format_string<A...> f, A&&... a) {
    Log(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void LogWarning(fmt::format_string<A...> f, A&&... a) {
    Log(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void LogError(fmt::format_string<A...> f, A&&... a) {
    Log(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}

// Reports a message only the first time its key is seen (a missing resource path is reported once).
void LogOnce(LogLevel level, std::string_view key, std::string_view message);

// Whether the standard-error sink prints informational lines; off, it prints warnings and errors
// only. Every line it prints starts with "kaltor: ".
void SetStderrShowsInfo(bool show);

}  // namespace platform
