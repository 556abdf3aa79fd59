/*
 * Builds each saved key that depends on an id or a name by gluing fixed text around the caller's
 * part. Equal arguments give equal keys, which is how a later read finds an earlier write; the
 * part itself is not checked.
 */
#include "progress/save_keys.h"

namespace kaltor::save_keys {

namespace {

// The result owns its characters, so the views need to last only for the call and a std::to_string
// temporary can be passed.
std::string Join(std::string_view a, std::string_view b) {
    std::string key;
    key.reserve(a.size() + b.size());
    key += a;
    key += b;
    return key;
}

std::string Join(std::string_view a, std::string_view b, std::string_view c) {
    return Join(Join(a, b), c);
}

}  // namespace

std::string BossDropCount(int bossId) {
    return Join("Kaltor_BossDropCount_", std::to_string(bossId));
}

std::string BossKillTime(int bossId) {
    return Join("Kaltor_BossKillTime", std::to_string(bossId));
}

std::string SkillLevel(Skilltype type) {
    return Join("Kaltor_Skill_Level_", SkilltypeName(type));
}

std::string RandomSkillLevel(Skilltype type) {
    return Join("Kaltor_Random_Skill_Level_", SkilltypeName(type));
}

std::string BossTimer(int dropId) {
    return Join("Kaltor_RecordTimer_LastTime_", std::to_string(dropId));
}

std::string FeatureUnlocked(std::string_view npcTypeName) {
    return Join(kSaveKeyTitle, npcTypeName);
}

std::string TalkedTo(std::string_view npcTypeName) {
    return Join("Kaltur_Npc_Tolk_", npcTypeName);
}

std::string OfflineEarningUnlocked(std::string_view kindName, int bossId) {
    return Join(kSaveKeyTitle, kindName, std::to_string(bossId));
}

// "coin" with 3 gives "Kaltor_coin_3_Saved", while the flag above is "Kaltor_coin3".
std::string OfflineEarningStart(std::string_view kindName, int bossId) {
    return Join(Join(kSaveKeyTitle, kindName, "_"), std::to_string(bossId), "_Saved");
}

}  // namespace kaltor::save_keys
