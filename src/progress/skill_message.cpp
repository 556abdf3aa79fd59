#include "progress/skill_message.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include "platform/log.h"
#include "platform/numbers/saturating.h"

namespace kaltor {

namespace {

// One coin skill. The linear price is (pricePerTen × a + pricePerLevel) × lv + priceFirst with
// a = lv / 10; a doubling price is doublingBase × 2^lv. Level L adds
// gainPerTen × ((L − 1) / 10) + gainFirst.
struct CoinSkillRule {
    Skilltype type;
    int unlockLevel;
    // Empty means the skill has no top.
    std::optional<int> topLevel;
    bool paidInGems;
    std::int64_t pricePerTen;
    std::int64_t pricePerLevel;
    std::int64_t priceFirst;
    // A value above 0 makes GetCoin use the doubling price and ignore the three linear columns; 0
    // selects the linear price.
    double doublingBase;
    double gainPerTen;
    float gainFirst;
};

using enum Skilltype;

// In the order the skill screen lists them, which is also the order of the list text.
constexpr std::array<CoinSkillRule, kCoinSkillCount> kRules{{
    {攻击力, 0, std::nullopt, false, 10, 20, 10, 0, 10, 50},
    {生命上限, 0, std::nullopt, false, 10, 20, 10, 0, 80, 100},
    {生命回复, 3, std::nullopt, false, 30, 60, 30, 0, 6, 16},
    {攻击速度加成, 11, 20, false, 0, 0, 0, 300, 0, 0.1f},
    {暴击率, 15, 55, false, 0, 3000, 3000, 0, 0, 0.01f},
    {暴击伤害, 7, std::nullopt, false, 20, 40, 20, 0, 0, 0.01f},
    {攻击距离, 9, std::nullopt, false, 0, 5000, 5000, 0, 0, 0.05f},
    {伤害减免, 5, std::nullopt, false, 30, 30, 60, 0, 15, 30},
    {秒杀, 15, 20, true, 0, 0, 0, 10, 0, 0.01f},
    {躲避, 14, 20, true, 0, 0, 0, 2, 0, 0.01f},
    {移动速度, 13, 100, false, 40, 40, 40, 0, 0, 0.01f},
}};

// Built from kRules at compile time, so the order given out by CoinSkills and the order the layout
// check expects cannot differ from the rules.
constexpr std::array<Skilltype, kCoinSkillCount> kCoinSkills = [] {
    std::array<Skilltype, kCoinSkillCount> types{};
    for (std::size_t i = 0; i < kRules.size(); ++i) types[i] = kRules[i].type;
    return types;
}();

// Every price passes any purse long before this level (the int range by level 50,000), so capping
// the level here refuses nothing that could be paid and keeps the 64-bit arithmetic far from
// overflowing.
constexpr int kLevelPastEveryPrice = 1'000'000;

// The pointer leads into the constant table and stays valid for the whole run. Null is how the
// callers recognise a type that is no coin skill.
const CoinSkillRule* FindRule(Skilltype type) {
    auto it =
        std::find_if(kRules.begin(), kRules.end(), [type](const CoinSkillRule& r) { return r.type == type; });
    return it == kRules.end() ? nullptr : &*it;
}

// Gives for example "暴击率 (type 12)".
std::string Describe(Skilltype type) {
    return SkilltypeName(type) + " (type " + std::to_string(static_cast<int>(type)) + ")";
}

// The consequence is put straight after "is left empty" in the message, so it has to bring its own
// leading space or punctuation.
bool Load(std::string_view text, std::string_view file, std::string_view what, std::string_view consequence,
          SkillLibrary& table) {
    auto parsed = platform::ParseRecord<SkillLibrary>(text, file);
    if (!parsed.ok()) {
        // Emptied on failure so that a second Init with a broken text does not leave the records
        // of the earlier one in play.
        table = {};
        platform::LogError("{}; the {} is left empty{} until the text is fixed", parsed.error, what,
                           consequence);
        return false;
    }
    table = std::move(parsed.value);
    return true;
}

// The screens rely on positions in the list text; a text that breaks them still loads, but the
// author is told what will look wrong.
void CheckListLayout(const std::vector<SkillData>& records, std::string_view file) {
    for (std::size_t i = 0; i < kCoinSkillCount; ++i) {
        if (i >= records.size()) {
            platform::LogWarning(
                "{}: the list holds only {} records; its first {} must be the coin skills, so the skill "
                "screen will miss some of them",
                file, records.size(), kCoinSkillCount);
            // A list that ends inside the coin skills gets no further checks, the one for repeated
            // ids included.
            return;
        }
        if (records[i].type != kCoinSkills[i]) {
            platform::LogWarning(
                "{}: record {} is {} but the coin skill {} belongs there; the coin skills must come first, "
                "in the skill screen's order",
                file, i, Describe(records[i].type), Describe(kCoinSkills[i]));
            // One record too many or too few shifts the ones behind it, so the first mismatch is
            // reported and the rest of the coin skills are not compared.
            break;
        }
    }
    constexpr std::size_t kTalentRecordsEnd = kTalentRecordsFirst + kTalentRecordCount;
    if (records.size() < kTalentRecordsEnd) {
        platform::LogWarning(
            "{}: the list holds {} records; positions {} to {} are the talent records, so some talents "
            "have no name or description",
            file, records.size(), kTalentRecordsFirst, kTalentRecordsEnd - 1);
    }
    // GetListSkill passes on the records from position 20 (11 + 9), and for a type without a rule
    // GetCoin and GetLevelGain both return 0.
    for (std::size_t i = kTalentRecordsEnd; i < records.size(); ++i) {
        if (!FindRule(records[i].type)) {
            platform::LogWarning(
                "{}: record {} ({}) is listed on the skill screen but is no coin skill: it would offer a "
                "free level that adds nothing",
                file, i, Describe(records[i].type));
        }
    }
    std::map<int, std::size_t> firstWithID;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // 0 is the field's default, so records that share it are not reported as repeats.
        if (records[i].skillID == 0) continue;
        // emplace keeps the first position stored for an id, which is also the record GetSkillByID
        // returns; a third repeat is therefore still reported against the first.
        auto [it, added] = firstWithID.emplace(records[i].skillID, i);
        if (!added) {
            platform::LogWarning(
                "{}: record {} repeats the skillID {} of record {}; a lookup by that id finds record {}, "
                "give this one an id of its own",
                file, i, records[i].skillID, it->second, it->second);
        }
    }
}

}  // namespace

bool SkillMessage::Init(std::string_view skillText, std::string_view listText, std::string_view skillFile,
                        std::string_view listFile) {
    // Both texts are loaded before the results are combined, so an error in the first does not
    // hide one in the second. Layout warnings do not change the returned value.
    bool skillsOk = Load(skillText, skillFile, "skill table", " (play does not read it)", datas);
    bool listOk = Load(listText, listFile, "skill list", "; no skill can be shown or bought", listData);
    if (listOk) CheckListLayout(listData.skillDatas, listFile);
    return skillsOk && listOk;
}

// Talent records are left out by position, not by type, so a misplaced record is shown or hidden
// according to where it stands. The result is a copy and outlives the next Init.
std::vector<SkillData> SkillMessage::GetListSkill() {
    std::vector<SkillData> listed;
    const auto& records = listData.skillDatas;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i >= kTalentRecordsFirst && i < kTalentRecordsFirst + kTalentRecordCount) continue;
        listed.push_back(records[i]);
    }
    return listed;
}

// Searching for 0 finds the first record that kept the default id, if there is one.
const SkillData* SkillMessage::GetSkillByID(int id) {
    const auto& records = listData.skillDatas;
    auto it =
        std::find_if(records.begin(), records.end(), [id](const SkillData& s) { return s.skillID == id; });
    return it == records.end() ? nullptr : &*it;
}

const std::array<Skilltype, kCoinSkillCount>& SkillMessage::CoinSkills() {
    return kCoinSkills;
}

bool SkillMessage::IsCoinSkill(Skilltype type) {
    return FindRule(type) != nullptr;
}

// Some coin skills unlock at 0 as well, so 0 does not tell whether the type has a rule;
// IsCoinSkill does.
int SkillMessage::GetUnlockLevel(Skilltype type) {
    const CoinSkillRule* rule = FindRule(type);
    return rule ? rule->unlockLevel : 0;
}

std::int64_t SkillMessage::GetPrice(Skilltype type, int lv) {
    const CoinSkillRule* rule = FindRule(type);
    if (!rule) return 0;
    // A negative count can only come from a damaged store; it is priced as no level owned rather
    // than as a negative price.
    lv = std::clamp(lv, 0, kLevelPastEveryPrice);
    if (rule->doublingBase > 0) {
        // 2^lv is a power of two, so the product is exact in a double as long as it fits at all.
        const double price = std::ldexp(1.0, lv) * rule->doublingBase;
        constexpr double kPastInt64 = 9223372036854775808.0;  // 2^63
        return price >= kPastInt64 ? std::numeric_limits<std::int64_t>::max()
                                   : static_cast<std::int64_t>(price);
    }
    std::int64_t a = lv / 10;
    return (rule->pricePerTen * a + rule->pricePerLevel) * lv + rule->priceFirst;
}

int SkillMessage::GetCoin(Skilltype type, int lv) {
    return platform::SaturateToInt(GetPrice(type, lv));
}

bool SkillMessage::IsPaidInGems(Skilltype type) {
    const CoinSkillRule* rule = FindRule(type);
    return rule && rule->paidInGems;
}

// None can mean either a skill without a top or a type without a rule.
std::optional<int> SkillMessage::GetTopLevel(Skilltype type) {
    const CoinSkillRule* rule = FindRule(type);
    return rule ? rule->topLevel : std::nullopt;
}

float SkillMessage::GetLevelGain(Skilltype type, int levelReached) {
    const CoinSkillRule* rule = FindRule(type);
    if (!rule || levelReached < 1) return 0;
    // Divided as integers before it becomes a double, so levels 1 to 10 give 0 and 11 to 20 give
    // 1. For 生命回复, level 10 adds 16 and level 11 adds 6 + 16 = 22. The step comes at the same
    // purchase as in GetCoin, whose lv is levelReached − 1.
    double steps = (levelReached - 1) / 10;
    return static_cast<float>(rule->gainPerTen * steps + rule->gainFirst);
}

}  // namespace kaltor
