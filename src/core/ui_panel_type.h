#pragma once
// Every full-screen window of the game; the template of each is "UIPanel/" + its name.

#include <array>
#include <string_view>

namespace kaltor {

enum class UIPanelType {
    GamePanel = 0,
    LostPanel,
    PausePanel,
    SkillPanel,
    EquPanel,
    PetPanel,
    EquiMsgPanel,
    MatMsgPanel,
    TestEquipment,
    TestSetting,
    RandomPanel,
    GiftPanel,
    BoxPanel,
    SetPanel,
    ComposePanel,
    GameOver,
    ChestPanel,
    RevivePanel,
    SplitPanel,
    HomeGiftPanel,
    // The shop: every other screen has its kind, and a kind is what keeps a panel from being pushed
    // twice and what `state` names.
    ShopPanel,
    End,  // count of panel kinds; no panel
};

inline constexpr std::array<std::string_view, static_cast<size_t>(UIPanelType::End)> kUIPanelTypeNames = {
    "GamePanel",    "LostPanel",     "PausePanel",    "SkillPanel",  "EquPanel",    "PetPanel",
    "EquiMsgPanel", "MatMsgPanel",   "TestEquipment", "TestSetting", "RandomPanel", "GiftPanel",
    "BoxPanel",     "SetPanel",      "ComposePanel",  "GameOver",    "ChestPanel",  "RevivePanel",
    "SplitPanel",   "HomeGiftPanel", "ShopPanel"};

inline std::string_view NameOf(UIPanelType type) {
    auto i = static_cast<size_t>(type);
    return i < kUIPanelTypeNames.size() ? kUIPanelTypeNames[i] : std::string_view("End");
}

}  // namespace kaltor
