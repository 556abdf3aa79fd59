#pragma once
// The skill tables loaded at boot and the rules of the eleven coin skills: when each can be bought,
// what the next level costs, what currency pays for it, where it tops out and what a level adds to
// the hero's base stat.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "progress/skill_data.h"
#include "progress/skilltype.h"

namespace kaltor {

inline constexpr std::string_view kSkillTablePath = "Data/Skills";
inline constexpr std::string_view kSkillListPath = "Data/SkillList";

// The list text starts with one record per coin skill, in CoinSkills() order; the records after
// them name and describe the talents, which the skill and main screens do not list.
inline constexpr std::size_t kCoinSkillCount = 11;
inline constexpr std::size_t kTalentRecordsFirst = kCoinSkillCount;
inline constexpr std::size_t kTalentRecordCount = 9;

class SkillMessage {
public:
    // Replaces both tables. A text that does not parse is reported (file, record, field) and leaves
    // its table empty; a list text that breaks the layout above is reported but kept. Returns
    // whether both texts parsed. The file names only label the messages.
    static bool Init(std::string_view skillText, std::string_view listText,
                     std::string_view skillFile = kSkillTablePath,
                     std::string_view listFile = kSkillListPath);

    // The list records without the talent records (positions 11 to 19), in list order.
    static std::vector<SkillData> GetListSkill();
    // The first list record with that skillID, or nullptr. Valid until the next Init.
    static const SkillData* GetSkillByID(int id);

    // The coin skills in the order the skill screen lists them.
    static const std::array<Skilltype, kCoinSkillCount>& CoinSkills();
    static bool IsCoinSkill(Skilltype type);
    // The zero-based player level from which the skill can be bought; 0 for other types.
    static int GetUnlockLevel(Skilltype type);
    // The price of the next level when `lv` levels are owned; 0 for types that are not coin skills.
    // Exact in 64 bits (the doubling prices leave the int range from level 23), stopping at the
    // int64 maximum. What a purchase compares with the purse.
    static std::int64_t GetPrice(Skilltype type, int lv);
    // GetPrice for a text or an int field: a price beyond the int range reads as the int maximum.
    // Never compare it with a purse, which may hold exactly that many.
    static int GetCoin(Skilltype type, int lv);
    // Instant kill and dodge are bought with gems, every other coin skill with coins.
    static bool IsPaidInGems(Skilltype type);
    // The level from which the skill shows as complete and cannot be bought; none when it has no top.
    static std::optional<int> GetTopLevel(Skilltype type);
    // What reaching level `levelReached` (1 for the first purchase) adds to the skill's base stat;
    // integer stats take it truncated. 0 below level 1 and for types that are not coin skills.
    static float GetLevelGain(Skilltype type, int levelReached);

    static inline SkillLibrary datas;     // the skill text; nothing in play reads it
    static inline SkillLibrary listData;  // the skill list text
};

}  // namespace kaltor
