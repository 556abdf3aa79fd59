/*
 * Turns game events into reports and starts the daily counters afresh. Init compares today's
 * number with the one saved at the last counted start and, on a new day, saves it and zeroes the
 * counters. UploadEvent, UploadNewEvent and UploadByName end in EventLog, while UploadLevel goes
 * through FireBaseManager.
 */
#include "services/upload_tool.h"

#include "services/event_log.h"
#include "services/fire_base_manager.h"

#include "platform/log.h"
#include "progress/save_keys.h"
#include "progress/set_info.h"

#include <fmt/format.h>

#include <string>

namespace kaltor {

namespace {

// Day numbers of builds that added year, month and day (2058 for 31 January 2026) all lie below
// any year * 10000.
constexpr int kFirstDayNumberOfThisForm = 10000;

void ResetDailyCounters() {
    SetInfo::BoxPlusCount.Set(0);
    SetInfo::RollCount.Set(0);
    SetInfo::BossDrop.Set(0);
    SetInfo::EnemyDropCount.Set(0);
    SetInfo::FreeExpCount.Set(0);
    SetInfo::FreeCoinCount.Set(0);
    SetInfo::FreeRollCount.Set(0);
}

// Picks the hook in UploadByName: for these types the number is an id, for the rest a level.
bool CarriesId(UploadType type) {
    switch (type) {
        case UploadType::video_lv_s_:
        case UploadType::video_gq_s_:
        case UploadType::death_lv_:
        case UploadType::death_gq_:
        case UploadType::video_unlock_gq_:
            return true;
        default:
            return false;
    }
}

}  // namespace

int UploadTool::DayNumber(const platform::DateTime& now) {
    // Month and day get two digits each, so plain comparison follows the calendar: 20260131 is
    // below 20260201.
    return now.year() * 10000 + now.month() * 100 + now.day();
}

void UploadTool::Init(const platform::DateTime& now) {
    platform::PrefStore& store = SetInfo::Store();
    const int today = DayNumber(now);
    const int last = store.GetInt(save_keys::kUploadDay, 0);
    // Zero means no start was saved yet; a later new day leaves this first date alone.
    if (last == 0) store.SetInt(save_keys::kFirstDay, today);
    // A day earlier than the last start is a clock set back: the counters of the later day stand.
    const bool newDay = last < kFirstDayNumberOfThisForm || today > last;
    // With 20260131 saved, a start on 20260201 resets, while one on 20260131 or 20260130 changes
    // nothing.
    if (newDay) {
        store.SetInt(save_keys::kUploadDay, today);
        store.SetInt(save_keys::kTodayPlayCount, 0);
        ResetDailyCounters();
    }
    const bool firstDay = today == store.GetInt(save_keys::kFirstDay, 0);
    platform::LogInfo("day bookkeeping: {} is {}{}", today, firstDay ? "the first day" : "a later day",
                      newDay ? "; the day counters start again" : "");
}

void UploadTool::UploadEvent(UploadType type, int level) {
    EventLog::Write(std::string(UploadTypeName(type)), level);
}

void UploadTool::UploadNewEvent(UploadType type, int id) {
    EventLog::Write(std::string(UploadTypeName(type)), id);
}

void UploadTool::UploadByName(std::string_view event, int number) {
    UploadType type{};
    if (!UploadTypeFromName(event, type)) {
        platform::LogOnce(platform::LogLevel::Warning, "UploadTool.UploadByName",
                          fmt::format("'{}' is not one of the game's report names; it was not logged. Add it "
                                      "to UploadType first",
                                      event));
        // `type` still holds its initial value 0 here, so going on would log the report as
        // "video_start".
        return;
    }
    if (CarriesId(type))
        UploadNewEvent(type, number);
    else
        UploadEvent(type, number);
}

void UploadTool::UploadSkill(UploadType /*type*/, const std::string& /*skillName*/) {}

void UploadTool::PlayGame(int /*level*/) {}

void UploadTool::UploadLevel(UploadType type, int level) {
    // Levels count from 0 in the code and from 1 in the report: gq_join at level 4 sends
    // "Kaltor_gq_join_5".
    FireBaseManager::SendEvent("Kaltor_" + std::string(UploadTypeName(type)) + "_" +
                               std::to_string(level + 1));
}

}  // namespace kaltor
