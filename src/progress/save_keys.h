#pragma once
// Every preference key of the saved progress that is not a SetInfo property: the families SetInfo
// builds from an id or a skill, and the keys other parts of the game read and write themselves.
// Together with the properties declared in set_info.h this is the whole saved format; a key changed
// here makes every existing save lose that value, so keys stay letter for letter as they are.
// docs/saved-progress.md lists them all.

#include <string>
#include <string_view>

#include "progress/skilltype.h"

namespace kaltor::save_keys {

inline constexpr std::string_view kSaveKeyTitle = "Kaltor_";

// The saved room list (JSON text of a RoomList), and where a list that no longer parses is kept.
inline constexpr std::string_view kRoomList = "Kaltor_roomList";
inline constexpr std::string_view kRoomListUnreadable = "Kaltor_roomList_unreadable";

// SetInfo's keyed families.
std::string BossDropCount(int bossId);         // "Kaltor_BossDropCount_" + id
std::string BossKillTime(int bossId);          // "Kaltor_BossKillTime" + id (no separator)
std::string SkillLevel(Skilltype type);        // "Kaltor_Skill_Level_" + member name
std::string RandomSkillLevel(Skilltype type);  // "Kaltor_Random_Skill_Level_" + member name

// The equipment inventory: JSON texts of an object whose key "data" holds equipment records.
inline constexpr std::string_view kBagEquipment = "Kaltor_Bag_Equipment";
inline constexpr std::string_view kBagMaterial = "Kaltor_Bag_Material";
inline constexpr std::string_view kWornEquipment = "Kaltor_Equipment";
// Where a saved list that no longer parses is kept (a later one under the next free "_2", "_3" ...).
inline constexpr std::string_view kBagEquipmentUnreadable = "Kaltor_Bag_Equipment_unreadable";
inline constexpr std::string_view kBagMaterialUnreadable = "Kaltor_Bag_Material_unreadable";
inline constexpr std::string_view kWornEquipmentUnreadable = "Kaltor_Equipment_unreadable";

// The free-reward clocks: strings holding a stored moment (a 64-bit date-time value in decimal).
inline constexpr std::string_view kLastFreeCoin = "Kaltor_lastFreeCoin";
inline constexpr std::string_view kLastFreeExp = "Kaltor_lastFreeExp";
inline constexpr std::string_view kLastFreeBox_0 = "Kaltor_lastFreeBox_0";
inline constexpr std::string_view kLastFreeBox_1 = "Kaltor_lastFreeBox_1";
inline constexpr std::string_view kLastFreeDropBox = "Kaltor_lastFreeDropBox";
inline constexpr std::string_view kLastFreeRoll = "Kaltor_lastFreeRoll";

// A boss's last kill, by the drop id of its spawn point: a string holding a stored moment.
std::string BossTimer(int dropId);  // "Kaltor_RecordTimer_LastTime_" + drop id

// Feature characters, by the NPCType member's name: an int flag each, set when > 0.
inline constexpr std::string_view kUnlockComposeIsTasked = "Kaltor_UnlockCompose_IsTasked";
std::string FeatureUnlocked(std::string_view npcTypeName);  // "Kaltor_" + name
// The prefix is spelled "Kaltur_Npc_Tolk_" in every save there is; it is not a typo to fix.
std::string TalkedTo(std::string_view npcTypeName);  // "Kaltur_Npc_Tolk_" + name

// Offline earnings, by the earning kind's member name ("coin", "exp") and the boss's drop id.
std::string OfflineEarningUnlocked(std::string_view kindName, int bossId);  // int flag
std::string OfflineEarningStart(std::string_view kindName, int bossId);     // stored moment

// The daily bookkeeping of the analytics hooks (ints, apart from the first-use time).
inline constexpr std::string_view kUploadDay = "Vigil_UploadDay";
inline constexpr std::string_view kFirstDay = "Vigil_FirstDay";
inline constexpr std::string_view kTodayPlayCount = "Vigil_TodayPlayCount";
inline constexpr std::string_view kNewLevel = "Vigil_NewLevel";
inline constexpr std::string_view kAnalyticsFirstInitTime = "umeng_first_init_time";  // string
inline constexpr std::string_view kAnalyticsDay = "umeng_day";

}  // namespace kaltor::save_keys
