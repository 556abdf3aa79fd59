/*
 * Gives the text name of a video reason by using its number as an index into a fixed table.
 */
#include "services/video_ad_enum.h"

#include <array>

namespace kaltor {

std::string_view VideoAdName(VideoAdEnum reason) {
    // Each name sits at its enum value, so a new reason needs its name at the same position and a
    // larger array size. HomeGiftReason(2), for example, is 23 and reads "FREE_HOME_Key_Min".
    static constexpr std::array<std::string_view, 33> kNames = {
        "RELOAD_SKILL",
        "TAKEALL_SKILL",
        "REVIVAL",
        "DOUBLE_COIN",
        "BUFF_Attack",
        "BUFF_Coin",
        "BUFF_Magnet",
        "UPDATE_SKILL_Attack",
        "UPDATE_SKILL_Attack_Speed",
        "UPDATE_SKILL_Move_Speed",
        "UPDATE_SKILL_Kaltor_Size",
        "UPDATE_SKILL_Crit",
        "UPDATE_SKILL_Ice_Size",
        "UPDATE_SKILL_Ice_Time",
        "UPDATE_SKILL_Poison_Size",
        "UPDATE_SKILL_Poison_Hurt",
        "UPDATE_SKILL_Life",
        "FREE_Coin",
        "FREE_Roll",
        "FREE_BOX_Min",
        "FREE_BOX_Plus",
        "FREE_HOME_Coin",
        "FREE_HOME_Gem",
        "FREE_HOME_Key_Min",
        "FREE_HOME_Key_Max",
        "FREE_HOME_Mat_Weapon",
        "FREE_HOME_Mat_Cloth",
        "FREE_HOME_Mat_Ring",
        "FREE_HOME_Mat_Pet",
        "FREE_HOME_Exp",
        "FREE_Exp",
        "BOSS_Box",
        "FREE_Double_EXP",
    };
    const auto index = static_cast<std::size_t>(reason);
    // Negative values wrap to large indices and also end as "unknown".
    return index < kNames.size() ? kNames[index] : "unknown";
}

}  // namespace kaltor
