// The item, attribute, skill and text tables that come with the game refer to each other by id;
// every id one of them names must exist in the table it points into.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/language_key.h"
#include "core/language_manager.h"
#include "data/equipment_ids.h"
#include "progress/equipment_manager.h"
#include "progress/set_info.h"
#include "progress/skill_message.h"
#include "support/captured_log.h"
#include "support/content_files.h"
#include "support/fresh_save.h"

namespace kaltor {
namespace {

using platform::testing::CapturedLog;

// The tables are named without their ".json", as the game's resources name them.
std::string ReadContent(std::string_view path) {
    return testing::ReadContentFile(std::string(path) + ".json");
}

// The log is a member, so it is already capturing when SetUp loads the tables. That is how the
// first test can check for complaints without loading anything itself.
class ContentItemReferencesTest : public ::testing::Test, public testing::FreshSave {
protected:
    void SetUp() override {
        ASSERT_TRUE(EquipmentManager::Init(ReadContent("Data/Equipment"), ReadContent("Data/Attributes")));
        ASSERT_TRUE(SkillMessage::Init(ReadContent("Data/Skills"), ReadContent("Data/SkillList")));
        ASSERT_TRUE(LanguageManager::Init(ReadContent("Data/Language"), "Data/Language").loaded);
    }
    // The language table is static state that would otherwise outlive the fixture.
    void TearDown() override { LanguageManager::Reset(); }

    static bool IsEquipment(const Equipment& item) { return item.itemType == ItemsType::装备; }

    CapturedLog log;
};

TEST_F(ContentItemReferencesTest, TheTablesLoadWithoutAComplaint) {
    // Comparing with an empty list, rather than checking a count, makes a failure print the
    // messages themselves.
    EXPECT_EQ(log.Texts(platform::LogLevel::Warning), std::vector<std::string>{});
    EXPECT_EQ(log.Texts(platform::LogLevel::Error), std::vector<std::string>{});
}

TEST_F(ContentItemReferencesTest, EveryIdAnItemNamesExists) {
    std::set<int> attributeIds;
    for (const Attribute& a : EquipmentManager::attributes()) attributeIds.insert(a.id);
    for (const auto& [id, item] : EquipmentManager::EquipmentDic()) {
        SCOPED_TRACE(id);
        for (int a : item.attributes) EXPECT_TRUE(attributeIds.count(a)) << "main attribute " << a;
        for (int a : item.buffids) EXPECT_TRUE(attributeIds.count(a)) << "additional attribute " << a;
        // Zero means that the item names no material; the compose target and the skill below
        // follow the same rule. The null check must be an ASSERT because the next line
        // dereferences the pointer, and it ends the whole test, not just this item.
        if (item.MatID != 0) {
            const Equipment* mat = EquipmentManager::GetEquipmentDataByID(item.MatID);
            ASSERT_NE(mat, nullptr) << "upgrade material " << item.MatID;
            EXPECT_EQ(mat->itemType, ItemsType::装备碎片);
        }
        if (item.TargetID != 0) {
            const Equipment* target = EquipmentManager::GetEquipmentDataByID(item.TargetID);
            ASSERT_NE(target, nullptr) << "compose target " << item.TargetID;
            EXPECT_TRUE(IsEquipment(*target));
        }
        if (item.skillID != 0) {
            EXPECT_NE(SkillMessage::GetSkillByID(item.skillID), nullptr) << "skill " << item.skillID;
        }
        // Guards the two index accesses below.
        ASSERT_GE(item.name.size(), 2u);
        EXPECT_FALSE(item.name[0].empty());
        EXPECT_FALSE(item.name[1].empty());
        // The checks above apply to every item in the table, those below to equipment alone.
        if (!IsEquipment(item)) continue;
        EXPECT_EQ(item.qualityValue(), QualityOfId(id)) << "the last digit is the quality";
        EXPECT_NE(item.MatID, 0) << "equipment is upgraded with a material";
        // Three equal items compose into the next id, up to black.
        if (item.quality != EquipmentQuality::黑) {
            EXPECT_NE(EquipmentManager::GetEquipmentDataByID(id + 1), nullptr);
        }
    }
}

TEST_F(ContentItemReferencesTest, EveryFamilyTheDropsDrawExistsInEveryQuality) {
    // Drops, chests, boxes and the roulette draw weapons, clothes and rings (families 2 to 4) and
    // pets (5) by variant and quality.
    std::set<int> variants;
    // Integer division drops the last two digits, so 20103 becomes 20100. All qualities of a
    // variant thus collapse into one base id.
    for (const auto& [id, item] : EquipmentManager::EquipmentDic())
        if (IsEquipment(item)) variants.insert(id / 100 * 100);
    // Family 2 needs base 20000, family 3 needs 30000, and so on up to 50000 for pets.
    for (int family = 2; family <= 5; ++family)
        EXPECT_TRUE(variants.count(family * 10000)) << "family " << family << " has no variant 0";
    // Covers every variant found, not just families 2 to 5. Base 20100, for example, needs each id
    // from 20100 to 20106, so a single missing quality fails.
    for (int base : variants)
        for (int quality = 0; quality <= 6; ++quality)
            EXPECT_NE(EquipmentManager::GetEquipmentDataByID(base + quality), nullptr) << base + quality;
    // These ids are looked up whatever their item type, whereas the loops above start from
    // equipment only.
    for (int id : {10001, 10002, 10003, 10004, 20000})
        EXPECT_NE(EquipmentManager::GetEquipmentDataByID(id), nullptr) << id;
}

TEST_F(ContentItemReferencesTest, EveryNameKeyHasTextsInEnglishAndChinese) {
    for (const Attribute& a : EquipmentManager::attributes()) {
        SCOPED_TRACE(a.id);
        // Checked before the lookup, so that a bad key ends the test with its number instead of
        // reaching at() with a key that may be absent.
        ASSERT_TRUE(IsLanguageKey(a.nameID)) << "name key " << a.nameID;
        const std::vector<std::string>& texts = LanguageManager::LanguageDic().at(a.nameID);
        ASSERT_GE(texts.size(), 2u);
        EXPECT_FALSE(texts[0].empty());
        EXPECT_FALSE(texts[1].empty());
    }
    // Skills carry their names in their own record, not through a language key, so the texts are
    // checked directly.
    for (const SkillData& skill : SkillMessage::listData.skillDatas) {
        SCOPED_TRACE(skill.skillID);
        ASSERT_GE(skill.skillNames.size(), 2u);
        EXPECT_FALSE(skill.skillNames[0].empty());
        EXPECT_FALSE(skill.skillNames[1].empty());
    }
}

}  // namespace
}  // namespace kaltor
