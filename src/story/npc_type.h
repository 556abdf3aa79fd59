#pragma once
// The kinds of hub character. A kind's member name is also the name part of its saved keys, so the
// names below are part of the saved format and stay letter for letter as they are.

#include <array>
#include <optional>
#include <string_view>

#include "core/ui_panel_type.h"

namespace kaltor {

enum class NPCType {
    Skill_All = 0,
    Skill_Range = 1,
    Skill_Crit = 2,
    Skill_AttackSpeed = 3,
    Random_Skill = 4,
    Test_Equipment = 5,
    TestSetting = 6,
    Gift = 7,
    Box = 8,
    Shop = 9,
    Compose = 10,
};

inline constexpr int kNpcTypeCount = 11;

inline constexpr std::array<std::string_view, kNpcTypeCount> kNpcTypeNames = {
    "Skill_All",    "Skill_Range",    "Skill_Crit",  "Skill_AttackSpeed",
    "Random_Skill", "Test_Equipment", "TestSetting", "Gift",
    "Box",          "Shop",           "Compose"};

constexpr std::string_view NameOf(NPCType type) {
    const auto i = static_cast<int>(type);
    return i >= 0 && i < kNpcTypeCount ? kNpcTypeNames[static_cast<std::size_t>(i)] : std::string_view();
}

// The screen a character of that kind opens on contact; none for the kinds without a screen.
constexpr std::optional<UIPanelType> ScreenOf(NPCType type) {
    switch (type) {
        case NPCType::Skill_All:
            return UIPanelType::SkillPanel;
        case NPCType::Random_Skill:
            return UIPanelType::RandomPanel;
        case NPCType::Test_Equipment:
            return UIPanelType::TestEquipment;
        case NPCType::TestSetting:
            return UIPanelType::TestSetting;
        case NPCType::Gift:
            return UIPanelType::GiftPanel;
        case NPCType::Box:
            return UIPanelType::BoxPanel;
        case NPCType::Compose:
            return UIPanelType::ComposePanel;
        default:
            return std::nullopt;
    }
}

// A character's name text is LanguageKey 28 + its kind (主页_28 to 主页_38).
inline constexpr int kNpcNameKeyBase = 28;
// The greeting a hub character gives at its first contact, in the dialogue table.
inline constexpr int kNpcGreetingBase = 100;

}  // namespace kaltor
