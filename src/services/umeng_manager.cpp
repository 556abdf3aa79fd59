/*
 * Passes named events to the analytics service stored by Init and works out which day of use it
 * is. Without a service, the senders that go through analytics_ return early. UpLoadEvent goes
 * through FireBaseManager to the events log instead, so it does not depend on Init. Day and
 * ActionIndex keep their dates in SetInfo's store, and ActionIndex calls Day first.
 */
#include "services/umeng_manager.h"

#include "services/fire_base_manager.h"

#include "platform/log.h"
#include "progress/save_keys.h"
#include "progress/set_info.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

namespace kaltor {

std::string_view UmengEventName(UmengEvent evt) {
    switch (evt) {
        case UmengEvent::EVERYDAY:
            return "EVERYDAY";
        case UmengEvent::FIRSTTIME:
            return "FIRSTTIME";
        case UmengEvent::NEWLEVEL:
            return "NEWLEVEL";
    }
    return "";
}

void UmengManager::Init(platform::AnalyticsService* analytics, bool isDebug) {
    analytics_ = analytics;
    if (!analytics_) return;
    analytics_->Start(AndroidKey, "Android");
    analytics_->SetLogEnabled(isDebug);
    platform::LogInfo("analytics: started with key {} on the desktop", AndroidKey);
}

void UmengManager::SendEvent(UmengEvent evt, const std::string& value) {
    if (!analytics_) return;
    platform::LogInfo("上报:{}", UmengEventName(evt));
    analytics_->Event(std::string(UmengEventName(evt)), {{"value", value}});
}

void UmengManager::SendEvent(UmengEvent evt, int value) {
    SendEvent(evt, std::to_string(value));
}

void UmengManager::SendEvent(UmengEvent evt, const std::map<std::string, std::string>& values) {
    if (!analytics_) return;
    analytics_->Event(std::string(UmengEventName(evt)), values);
}

void UmengManager::SendEvent(UmengEvent evt) {
    if (!analytics_) return;
    platform::LogInfo("上报:{}", UmengEventName(evt));
}

void UmengManager::SendUmengEvent(const std::string& key, const std::string& value) {
    if (analytics_) analytics_->Event(key, {{"value", value}});
}

void UmengManager::SendUmengEvent(const std::string& key) {
    if (analytics_) analytics_->Event(key);
}

void UmengManager::UpLoadEvent(int type, int level) {
    static constexpr const char* kIds[] = {"stonevigil_daily_time", "stonevigil_first_time",
                                           "stonevigil_new_level"};
    // The range check keeps the index inside the three ids: type 2 with level 7 sends
    // "stonevigil_new_level_7".
    const std::string id = type >= 0 && type <= 2 ? kIds[type] : "";
    FireBaseManager::SendEvent(id + "_" + std::to_string(level));
}

int UmengManager::Day(const platform::DateTime& now) {
    platform::PrefStore& store = SetInfo::Store();
    const std::string stored = store.GetString(save_keys::kAnalyticsFirstInitTime, "");
    // An empty or unreadable text leaves `first` unset; only the unreadable one is worth a
    // warning.
    std::optional<platform::DateTime> first = platform::DateTime::ParseIso(stored, now.offsetSeconds);
    if (!first) {
        if (!stored.empty())
            platform::LogOnce(platform::LogLevel::Warning, "UmengManager.Day",
                              fmt::format("the first-use date '{}' is not an ISO 8601 date; counting from "
                                          "today instead",
                                          stored));
        first = now;
        // Stored at once, so that later calls count from this same moment.
        store.SetString(save_keys::kAnalyticsFirstInitTime, now.ToIsoLocal());
    }
    const int64_t days = now.localDayNumber() - first->localDayNumber();
    // Local calendar days count, not spans of 24 hours: first use late on day 100 and a call early
    // on day 101 give 2. The clamp comes before the cast, so the result always fits an int and is
    // at least 1.
    return static_cast<int>(std::clamp<int64_t>(days, 0, 3'000'000) + 1);
}

int UmengManager::ActionIndex(const platform::DateTime& now) {
    const int day = Day(now);
    platform::PrefStore& store = SetInfo::Store();
    if (day == store.GetInt(save_keys::kAnalyticsDay, 0)) return ++m_action;
    // Storing the day sends the next call today down the counting branch, which returns 2.
    store.SetInt(save_keys::kAnalyticsDay, day);
    m_action = 1;
    return m_action;
}

}  // namespace kaltor
