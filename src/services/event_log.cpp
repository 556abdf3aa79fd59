/*
 * Stamps each report with the played time and hands it to the bound analytics service, dropping it
 * while none is bound.
 */
#include "services/event_log.h"

#include <fmt/format.h>

#include <utility>

namespace kaltor {

namespace {

platform::AnalyticsService* gLog = nullptr;
std::function<double()> gGameSeconds;

}  // namespace

void EventLog::Bind(platform::AnalyticsService* log, std::function<double()> gameSeconds) {
    gLog = log;
    // Unbinding also drops the clock, so whatever it captured is released with the log.
    gGameSeconds = log ? std::move(gameSeconds) : nullptr;
}

bool EventLog::Bound() {
    return gLog != nullptr;
}

platform::AnalyticsService::Attributes EventLog::GameTime() {
    const double seconds = gGameSeconds ? gGameSeconds() : 0.0;
    return {{"gameTime", fmt::format("{:.2f}", seconds)}};
}

void EventLog::Write(const std::string& name, int number) {
    if (gLog) gLog->EventValue(name, GameTime(), number);
}

void EventLog::Write(const std::string& name) {
    if (gLog) gLog->Event(name, GameTime());
}

}  // namespace kaltor
