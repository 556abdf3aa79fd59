/*
 * Checks how equipment attributes grow with upgrades, how bag items and compose candidates are
 * ordered, how records pass to and from JSON, and what an item id alone determines. In the growth
 * tests, Base builds a table record and Walk steps a copy of it through GrowAttribute, so a test
 * can compare the whole curve with expected values. The table record is input only and has to come
 * out of the upgrades unchanged. The ordering tests build their bag with Item, which takes the
 * quality from the id so that the two cannot disagree.
 */
#include "data/equipment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/equipment_ids.h"
#include "platform/json/json_records.h"

namespace kaltor {
namespace {

// The id and the type are the same in every record; only the growth type and its two numbers vary
// between cases.
Attribute Base(GrowthType growth, float value, float percent) {
    Attribute a;
    a.id = 7;
    a.value = value;
    a.percent = percent;
    a.growthType = growth;
    a.type = AttributeType::暴击;
    return a;
}

// The value an instance reads at each level from 1 to `top`, stepping it one upgrade at a time.
std::vector<float> Walk(const Attribute& base, int top) {
    // The list opens with the untouched level 1 value, so the value at level n sits at index n -
    // 1.
    Attribute instance = base.Copy();
    instance.type = AttributeType::攻击力;  // the upgrade takes the table's type
    std::vector<float> values{instance.value};
    // GrowAttribute receives the level being left, not the one reached: with a top of 3 it is
    // called for levels 1 and 2, and three values come back.
    for (int level = 1; level < top; ++level) {
        GrowAttribute(instance, base, level);
        EXPECT_EQ(instance.type, base.type);
        values.push_back(instance.value);
    }
    return values;
}

TEST(AttributeGrowth, EachUpgradeStepsTheValueByItsGrowthType) {
    // From value 10 and percent 0.1, multiplyCurry compounds (10 x 1.1 = 11, then 11 x 1.1 =
    // 12.1), multiply adds a tenth of the table value each time (11, then 12), and add uses the
    // percent as a plain amount (10.1, then 10.2).
    struct Case {
        GrowthType growth;
        float level2, level3;
    } const cases[] = {
        {GrowthType::multiplyCurry, 11.0f, 12.1f},
        {GrowthType::multiply, 11.0f, 12.0f},
        {GrowthType::add, 10.1f, 10.2f},
        {GrowthType::none, 10.0f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.growth));
        const Attribute table = Base(c.growth, 10.0f, 0.1f);
        const Attribute before = table;
        const std::vector<float> values = Walk(table, 3);
        EXPECT_FLOAT_EQ(values[1], c.level2);
        EXPECT_FLOAT_EQ(values[2], c.level3);
        EXPECT_EQ(table, before);  // the table record is never the instance
    }
}

TEST(AttributeGrowth, SteppingFollowsTheClosedFormsOverManyLevels) {
    const float v = 7.5f, p = 0.07f;
    // The level 1 value needs no growth, hence the l - 1 in each formula: level 40 has had 39
    // upgrades.
    struct Case {
        GrowthType growth;
        double (*closed)(double v, double p, int level);
    } const cases[] = {
        {GrowthType::add, [](double v, double p, int l) { return v + (l - 1) * p; }},
        {GrowthType::multiply, [](double v, double p, int l) { return v * (1 + (l - 1) * p); }},
        {GrowthType::multiplyCurry, [](double v, double p, int l) { return v * std::pow(1 + p, l - 1); }},
        {GrowthType::none, [](double v, double, int) { return v; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.growth));
        const std::vector<float> values = Walk(Base(c.growth, v, p), 40);
        for (int level = 1; level <= 40; ++level) {
            const double expected = c.closed(v, p, level);
            // The tolerance is relative because the stepped floats gather rounding error while the
            // closed forms are worked out in double; at 7.5 it allows 0.00075.
            EXPECT_NEAR(values[static_cast<std::size_t>(level - 1)], expected, 1e-4 * expected) << level;
        }
    }
}

TEST(AttributeGrowth, TheFirstUpgradeStartsFromTheTableValue) {
    // A saved instance whose value drifted from its curve is put back on it by its first upgrade.
    const Attribute table = Base(GrowthType::multiplyCurry, 10.0f, 0.1f);
    Attribute instance = table;
    instance.value = 500.0f;
    // Leaving level 1 gives 10 x 1.1 = 11; growing from the drifted value would give 550.
    GrowAttribute(instance, table, 1);
    EXPECT_FLOAT_EQ(instance.value, 11.0f);
}

TEST(AttributeGrowth, ThePreviewOfTheNextUpgrade) {
    Attribute shown = Base(GrowthType::add, 12.0f, 0.5f);
    // The shown value differs from the table's 12 so that the results tell which of the two was
    // used: 12 x 0.5 = 6 for multiply, 20 x 0.5 = 10 for multiplyCurry. The shown attribute stays
    // on add throughout, so it is the table's growth type that picks the rule.
    shown.value = 20.0f;
    struct Case {
        GrowthType growth;
        float expected;
    } const cases[] = {
        {GrowthType::add, 0.5f},             // the table percent
        {GrowthType::multiply, 6.0f},        // table value x percent
        {GrowthType::multiplyCurry, 10.0f},  // shown value x percent
        {GrowthType::none, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(NextGrowth(shown, Base(c.growth, 12.0f, 0.5f)), c.expected)
            << static_cast<int>(c.growth);
}

Equipment Item(int id, int level) {
    Equipment e;
    e.id = id;
    e.level = level;
    e.quality = static_cast<EquipmentQuality>(QualityOfId(id));
    return e;
}

TEST(EquipmentOrder, HigherQualityThenLowerIdThenHigherLevel) {
    // 30202 has quality 2 and leads despite the highest id. The others share quality 1, so the
    // lower id 30001 goes before 30101, and its two copies are settled by level, 5 before 2.
    std::vector<Equipment> bag = {Item(30101, 1), Item(30001, 2), Item(30001, 5), Item(30202, 1)};
    SortItems(bag);
    std::vector<std::pair<int, int>> order;
    for (const Equipment& e : bag) order.emplace_back(e.id, e.level);
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{30202, 1}, {30001, 5}, {30001, 2}, {30101, 1}}));

    std::vector<ComposeData> candidates = {{30101, 1, "", 1, 0, true},
                                           {30001, 2, "", 1, 1, true},
                                           {30001, 5, "", 1, 0, false},
                                           {30202, 1, "", 2, 3, true}};
    SortItems(candidates);
    // Index 0 occurs twice: first for 30001 at level 5, last for 30101. The index travels with its
    // candidate and takes no part in the order.
    std::vector<int> indexes;
    for (const ComposeData& c : candidates) indexes.push_back(c.index);
    EXPECT_EQ(indexes, (std::vector<int>{3, 0, 1, 0}));
    // Items alike in quality, id and level compare as equal, so neither ranks before the other.
    EXPECT_EQ(Item(30001, 2).CompareTo(Item(30001, 2)), 0);
}

TEST(EquipmentRecord, KeysAbsentFromTheTextKeepTheirDeclaredDefaults) {
    auto parsed =
        platform::ParseRecord<EquipmentList>(R"({"data":[{"id":20001,"Attri":[{"id":3}]}]})", "test");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ASSERT_EQ(parsed.value.data.size(), 1u);
    const Equipment& e = parsed.value.data[0];
    Equipment expected;
    expected.id = 20001;
    Attribute attribute;
    attribute.id = 3;
    expected.Attri = {attribute};
    EXPECT_EQ(e, expected);
    // The expected record is built from the same defaults and would follow any change to them, so
    // the important ones are also pinned as literal numbers.
    EXPECT_EQ(e.level, 1);
    EXPECT_EQ(e.size, 1);
    EXPECT_FLOAT_EQ(e.percent, 0.04f);
    EXPECT_EQ(e.CompoundCount, 5);
    EXPECT_EQ(e.Attri[0].growthType, GrowthType::multiply);
    EXPECT_FLOAT_EQ(e.Attri[0].percent, 0.1f);
    EXPECT_EQ(Equipment{}.id, -1);
    EXPECT_EQ(ComposeData{}.index, -1);
}

TEST(EquipmentRecord, IsWrittenUnderItsExactKeysAndReadsBackTheSame) {
    Equipment e;
    e.id = 40003;
    e.level = 7;
    e.icon_Name = "ring";
    e.name = {"Ring", "戒指"};
    e.itemType = ItemsType::装备;
    e.equipmentType = EquipmentType::戒指;
    e.quality = EquipmentQuality::紫;
    e.attributes = {4};
    // The values run in the order id, value, type, nameID, growthType, percent, the same order in
    // which the keys are written below.
    e.Attri = {Attribute{4, 0.11f, AttributeType::暴击, 104, GrowthType::add, 0.01f}};
    e.buffids = {9};
    e.Addition = {Attribute{9, 12.1f, AttributeType::攻击力, 0, GrowthType::multiplyCurry, 0.1f}};
    const std::string text = platform::WriteRecord(e);
    // The order of the keys, the empty list and the enums as numbers are all part of the expected
    // text, so renumbering an enum changes the format. The float 0.04f has to appear as 0.04, not
    // with the extra digits it gets when widened to double.
    EXPECT_EQ(
        text.substr(0, text.find("\"attributes\"")),
        R"({"id":40003,"level":7,"size":1,"icon_Name":"ring","name":["Ring","戒指"],"describes":[],)"
        R"("percent":0.04,"itemType":0,"TargetID":0,"CompoundCount":5,"MatID":0,"MatSize":0,"CoinSize":0,)"
        R"("equipmentType":4,"quality":3,"weaponType":0,)");
    EXPECT_NE(
        text.find(R"("Attri":[{"id":4,"value":0.11,"type":2,"nameID":104,"growthType":0,"percent":0.01}])"),
        std::string::npos);
    // Only the start of the Addition list is looked for here; its contents are covered by the
    // comparison after reading back.
    EXPECT_NE(text.find(R"("buffids":[9],"skillID":0,"Addition":[)"), std::string::npos);
    EXPECT_NE(text.find(R"("maxLevel":0,"inbag":false})"), std::string::npos);
    auto back = platform::ParseRecord<Equipment>(text, "test");
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(back.value, e);
}

TEST(EquipmentRecord, ACloneIsACopyOfItsOwn) {
    Equipment source;
    source.id = 20001;
    source.Attri = {Attribute{1, 50, AttributeType::攻击力, 0, GrowthType::add, 10}};
    Equipment clone = source.Clone();
    EXPECT_EQ(clone, source);
    // The clone must own its attribute list: with a shared one, this write would also change the
    // source's 50.
    clone.Attri[0].value = 99;
    EXPECT_FLOAT_EQ(source.Attri[0].value, 50);
}

TEST(ItemIds, QualityComposeTargetAndWeaponKindFollowTheId) {
    EXPECT_EQ(QualityOfId(30101), 1);
    EXPECT_EQ(QualityOfId(50006), 6);
    // The sign of an id does not matter for its quality.
    EXPECT_EQ(QualityOfId(-20003), 3);
    EXPECT_EQ(ComposeTargetId(40001), 40002);
    // The target is the next id up, which does not exist for the largest int, so the result is
    // empty instead of an overflow.
    EXPECT_EQ(ComposeTargetId(std::numeric_limits<int>::max()), std::nullopt);
    // The pairs 20099/20100 and 20199/20200 sit on both sides of each change of kind; 20306 shows
    // that Cycle goes on past its first hundred.
    struct Case {
        int id;
        WeaponType kind;
    } const cases[] = {
        {20001, WeaponType::Light},  {20099, WeaponType::Light}, {20100, WeaponType::Weight},
        {20199, WeaponType::Weight}, {20200, WeaponType::Cycle}, {20306, WeaponType::Cycle},
    };
    for (const Case& c : cases) EXPECT_EQ(WeaponTypeOfId(c.id), c.kind) << c.id;
    EXPECT_STREQ(WeaponTypeName(WeaponType::Weight), "Weight");
}

}  // namespace
}  // namespace kaltor
