#pragma once
// Gameplay events for the studio's own statistics. On a phone this is the analytics SDK.

#include <map>
#include <string>

namespace platform {

class AnalyticsService {
public:
    using Attributes = std::map<std::string, std::string>;

    virtual ~AnalyticsService() = default;

    // `appKey` comes from the game's settings; events sent before Start are dropped.
    virtual void Start(std::string appKey, std::string channel) = 0;
    // Echoes each event to the developer log as well.
    virtual void SetLogEnabled(bool enabled) = 0;
    virtual void Event(std::string name) = 0;
    virtual void Event(std::string name, Attributes attributes) = 0;
    virtual void EventValue(std::string name, Attributes attributes, int value) = 0;
};

}  // namespace platform
