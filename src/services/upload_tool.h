#pragma once
// The game's event hooks and its start-of-day bookkeeping. The hooks write each report to the local
// events log (nothing leaves the machine); Init zeroes the day counters of the whole game on the first
// start of a new day.

#include "services/upload_type.h"

#include "platform/time/wall_clock.h"

#include <string>
#include <string_view>

namespace kaltor {

class UploadTool {
public:
    // Once at start: on the first start of a day later than the last start, every daily counter goes
    // back to 0. A clock set back keeps today's counters, so nothing is paid twice.
    static void Init(const platform::DateTime& now);
    // year * 10000 + month * 100 + day of the local date: 20260131.
    static int DayNumber(const platform::DateTime& now);

    static void UploadEvent(UploadType type, int level);
    static void UploadNewEvent(UploadType type, int id);
    // The game manager's hook speaks in event names; an unknown name is reported once and dropped.
    static void UploadByName(std::string_view event, int number);
    static void UploadSkill(UploadType type, const std::string& skillName);
    static void PlayGame(int level);
    // "Kaltor_" + the type's name + "_" + (level + 1), to the Firebase sender.
    static void UploadLevel(UploadType type, int level);
};

}  // namespace kaltor
