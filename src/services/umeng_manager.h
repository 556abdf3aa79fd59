#pragma once
// The Umeng sender: starts the analytics log with the app key and channel, sends the day events, and
// keeps the day index (days since the first use, and actions counted within a day).

#include "platform/services/analytics_service.h"
#include "platform/time/wall_clock.h"

#include <map>
#include <string>

namespace kaltor {

enum class UmengEvent { EVERYDAY = 0, FIRSTTIME = 1, NEWLEVEL = 2 };

class UmengManager {
public:
    // Once at start; `analytics` must outlive the run (nullptr: the senders do nothing).
    static void Init(platform::AnalyticsService* analytics, bool isDebug);
    static bool IsInit() { return analytics_ != nullptr; }
    static void Reset() { analytics_ = nullptr; }

    static void SendEvent(UmengEvent evt, const std::string& value);
    static void SendEvent(UmengEvent evt, int value);
    static void SendEvent(UmengEvent evt, const std::map<std::string, std::string>& values);
    static void SendEvent(UmengEvent evt);
    static void SendUmengEvent(const std::string& key, const std::string& value);
    static void SendUmengEvent(const std::string& key);
    // "stonevigil_daily_time_5" and the like, to the Firebase sender.
    static void UpLoadEvent(int type, int level);

    // Days since the first use, from 1. The first-use moment is stored as ISO 8601; a stored text
    // that does not read as a date counts as never set. A clock set before the first use gives 1.
    static int Day(const platform::DateTime& now);
    // Actions counted today, this one included.
    static int ActionIndex(const platform::DateTime& now);

    static inline const std::string AndroidKey = "kaltor-desktop-analytics";

private:
    static inline platform::AnalyticsService* analytics_ = nullptr;
    static inline int m_action = 0;
};

std::string_view UmengEventName(UmengEvent evt);

}  // namespace kaltor
