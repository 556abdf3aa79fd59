#pragma once
// Where the game's reports are written: the device's analytics service (on the desktop a local file
// that is never sent anywhere), each report with the game time it happened at.

#include "platform/services/analytics_service.h"

#include <functional>
#include <string>

namespace kaltor {

class EventLog {
public:
    // `log` must outlive the binding; nullptr unbinds, and reports are then dropped. `gameSeconds`
    // tells how long this run has played.
    static void Bind(platform::AnalyticsService* log, std::function<double()> gameSeconds);
    static bool Bound();

    static void Write(const std::string& name, int number);
    static void Write(const std::string& name);

private:
    static platform::AnalyticsService::Attributes GameTime();
};

}  // namespace kaltor
