/*
 * Pins the exact text of the keys under which progress is saved, because a key that changes by one
 * character no longer finds what an existing save holds. Skill names are checked against a
 * written-out table, and the level keys are then built from those names. The tests with a store
 * write through SetInfo, compare the resulting key list, and change the store directly to see the
 * getters follow. The last test compares constants and key-building functions with literal
 * strings.
 */
#include <string>
#include <string_view>

#include "progress/save_keys.h"
#include "progress/set_info_fixture.h"

namespace kaltor {
namespace {

// The member names as every save spells them, by value.
constexpr std::string_view kSkilltypeNames[] = {
    "攻击力",   "攻击加成",     "生命上限", "生命上限加成", "生命回复", "生命回复加成",
    "吸血比例", "吸血加成",     "击杀恢复", "击杀恢复加成", "攻击速度", "攻击速度加成",
    "暴击率",   "暴击伤害",     "攻击距离", "攻击距离加成", "伤害减免", "伤害减免加成",
    "附加伤害", "附加伤害加成", "秒杀",     "躲避",         "移动速度", "移动速度加成",
    "碰撞减免", "碰撞减免加成", "装备强化", "斜角数量",     "子弹数量", "连射数量",
    "穿透",     "反弹怪物",     "反弹障碍", "金币收益",     "远程伤害", "近战伤害",
    "飞行伤害", "地面伤害",     "Boss伤害", "小怪伤害",     "宠物攻击", "宠物攻击速度",
    "宠物暴击", "宠物暴击伤害", "end",
};

TEST(Skilltype, EveryMemberIsNamedAsDeclaredAndOtherValuesByTheirNumber) {
    // The value end has a name of its own, so the table needs one entry more than its number: 45
    // entries for end = 44. A member added before end without a name here stops the build.
    static_assert(std::size(kSkilltypeNames) == static_cast<std::size_t>(Skilltype::end) + 1);
    for (int value = 0; value <= static_cast<int>(Skilltype::end); ++value)
        EXPECT_EQ(SkilltypeName(static_cast<Skilltype>(value)), kSkilltypeNames[value]) << value;
    // The escaped bytes do not depend on how this source file is encoded, so they would show a
    // name that is not UTF-8 even if the table above were misread in the same way.
    EXPECT_EQ(SkilltypeName(Skilltype::攻击力), "\xE6\x94\xBB\xE5\x87\xBB\xE5\x8A\x9B");  // UTF-8 bytes
    // 45 is the first value past end, and -1 lies before the first member. Both fall back to their
    // decimal number.
    EXPECT_EQ(SkilltypeName(static_cast<Skilltype>(45)), "45");
    EXPECT_EQ(SkilltypeName(static_cast<Skilltype>(-1)), "-1");
}

TEST_F(SetInfoTest, SkillAndTalentLevelsAreKeyedByTheSkillsName) {
    struct Case {
        Skilltype type;
        std::string skillKey, talentKey;
    } const cases[] = {
        {Skilltype::攻击力, "Kaltor_Skill_Level_攻击力", "Kaltor_Random_Skill_Level_攻击力"},
        {Skilltype::Boss伤害, "Kaltor_Skill_Level_Boss伤害", "Kaltor_Random_Skill_Level_Boss伤害"},
        {Skilltype::end, "Kaltor_Skill_Level_end", "Kaltor_Random_Skill_Level_end"},
        {static_cast<Skilltype>(45), "Kaltor_Skill_Level_45", "Kaltor_Random_Skill_Level_45"},
    };
    // The store is emptied for each case so that the key list below can be compared exactly, and
    // so that both levels start from their default of 0.
    for (const Case& c : cases) {
        store->DeleteAll();
        EXPECT_EQ(SetInfo::GetSkillsLevel(c.type), 0);
        EXPECT_EQ(SetInfo::GetRandomSkill_Level(c.type), 0);
        SetInfo::SetSkillsLevel(c.type, 4);
        SetInfo::SetRandomSkill_Level(c.type, 9);
        // The talent key comes first because R sorts before S. Two entries also prove that the two
        // kinds of level do not share a key for the same skill.
        EXPECT_EQ(store->Keys(), (std::vector<std::string>{c.talentKey, c.skillKey}));  // sorted
        EXPECT_EQ(store->GetInt(c.skillKey, -1), 4);
        EXPECT_EQ(store->GetInt(c.talentKey, -1), 9);
        // Changing only the skill's key must move only the skill's level; the talent level stays
        // at the 9 written earlier.
        store->SetInt(c.skillKey, 12);
        EXPECT_EQ(SetInfo::GetSkillsLevel(c.type), 12);
        EXPECT_EQ(SetInfo::GetRandomSkill_Level(c.type), 9);
        EXPECT_EQ(save_keys::SkillLevel(c.type), c.skillKey);
        EXPECT_EQ(save_keys::RandomSkillLevel(c.type), c.talentKey);
    }
}

TEST_F(SetInfoTest, BossCountersAreKeyedByTheBossesDropId) {
    // The two counters differ in form: the drop count has an underscore before the id, the kill
    // time has none. A negative id therefore gives Kaltor_BossKillTime-5, where the dash is the
    // sign and not a separator.
    SetInfo::SetBossDropCount(601019, 2);
    SetInfo::SetBossKillTime(601019, 1);
    SetInfo::SetBossKillTime(-5, 3);
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"Kaltor_BossDropCount_601019", "Kaltor_BossKillTime-5",
                                                       "Kaltor_BossKillTime601019"}));
    EXPECT_EQ(store->GetInt("Kaltor_BossDropCount_601019", -1), 2);
    EXPECT_EQ(store->GetInt("Kaltor_BossKillTime601019", -1), 1);
    store->SetInt("Kaltor_BossDropCount_601019", 6);
    EXPECT_EQ(SetInfo::GetBossDropCount(601019), 6);
    EXPECT_EQ(SetInfo::GetBossKillTime(-5), 3);
    // This id was never written, so both counters read 0 although another boss has values saved.
    EXPECT_EQ(SetInfo::GetBossKillTime(1601029), 0);
    EXPECT_EQ(SetInfo::GetBossDropCount(1601029), 0);
}

TEST(SaveKeys, KeysOtherPartsOfTheGameKeepAreSpelledAsEverySaveHasThem) {
    // The expected side is written out in full instead of being joined from a prefix, so a changed
    // prefix shows as a failure. Rows differ in prefix and in where underscores stand; making one
    // match its neighbours would point to a different saved value.
    const std::pair<std::string, std::string_view> cases[] = {
        {std::string(save_keys::kRoomList), "Kaltor_roomList"},
        {std::string(save_keys::kBagEquipment), "Kaltor_Bag_Equipment"},
        {std::string(save_keys::kBagMaterial), "Kaltor_Bag_Material"},
        {std::string(save_keys::kWornEquipment), "Kaltor_Equipment"},
        {std::string(save_keys::kLastFreeCoin), "Kaltor_lastFreeCoin"},
        {std::string(save_keys::kLastFreeExp), "Kaltor_lastFreeExp"},
        {std::string(save_keys::kLastFreeBox_0), "Kaltor_lastFreeBox_0"},
        {std::string(save_keys::kLastFreeBox_1), "Kaltor_lastFreeBox_1"},
        {std::string(save_keys::kLastFreeDropBox), "Kaltor_lastFreeDropBox"},
        {std::string(save_keys::kLastFreeRoll), "Kaltor_lastFreeRoll"},
        {save_keys::BossTimer(601019), "Kaltor_RecordTimer_LastTime_601019"},
        {std::string(save_keys::kUnlockComposeIsTasked), "Kaltor_UnlockCompose_IsTasked"},
        {save_keys::FeatureUnlocked("Skill_All"), "Kaltor_Skill_All"},
        {save_keys::TalkedTo("Compose"), "Kaltur_Npc_Tolk_Compose"},
        {save_keys::OfflineEarningUnlocked("coin", 601019), "Kaltor_coin601019"},
        {save_keys::OfflineEarningStart("exp", 201017), "Kaltor_exp_201017_Saved"},
        {save_keys::BossDropCount(7), "Kaltor_BossDropCount_7"},
        {save_keys::BossKillTime(7), "Kaltor_BossKillTime7"},
        {std::string(save_keys::kUploadDay), "Vigil_UploadDay"},
        {std::string(save_keys::kFirstDay), "Vigil_FirstDay"},
        {std::string(save_keys::kTodayPlayCount), "Vigil_TodayPlayCount"},
        {std::string(save_keys::kNewLevel), "Vigil_NewLevel"},
        {std::string(save_keys::kAnalyticsFirstInitTime), "umeng_first_init_time"},
        {std::string(save_keys::kAnalyticsDay), "umeng_day"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

}  // namespace
}  // namespace kaltor
