#pragma once
// Why a rewarded video was asked for. The ad service hands the reason back with every event, and each
// screen pays only for its own reasons.

#include <string_view>

namespace kaltor {

enum class VideoAdEnum {
    RELOAD_SKILL = 0,  // held after initialisation, before any screen asks
    TAKEALL_SKILL = 1,
    REVIVAL = 2,
    DOUBLE_COIN = 3,
    BUFF_Attack = 4,
    BUFF_Coin = 5,
    BUFF_Magnet = 6,
    UPDATE_SKILL_Attack = 7,
    UPDATE_SKILL_Attack_Speed = 8,
    UPDATE_SKILL_Move_Speed = 9,
    UPDATE_SKILL_Kaltor_Size = 10,
    UPDATE_SKILL_Crit = 11,
    UPDATE_SKILL_Ice_Size = 12,
    UPDATE_SKILL_Ice_Time = 13,
    UPDATE_SKILL_Poison_Size = 14,
    UPDATE_SKILL_Poison_Hurt = 15,
    UPDATE_SKILL_Life = 16,
    FREE_Coin = 17,
    FREE_Roll = 18,
    FREE_BOX_Min = 19,
    FREE_BOX_Plus = 20,
    FREE_HOME_Coin = 21,
    FREE_HOME_Gem = 22,
    FREE_HOME_Key_Min = 23,
    FREE_HOME_Key_Max = 24,
    FREE_HOME_Mat_Weapon = 25,
    FREE_HOME_Mat_Cloth = 26,
    FREE_HOME_Mat_Ring = 27,
    FREE_HOME_Mat_Pet = 28,
    FREE_HOME_Exp = 29,
    FREE_Exp = 30,
    BOSS_Box = 31,
    FREE_Double_EXP = 32,
};

// The home gift offers are numbered from coin (0) to exp (8); their videos follow on from 21.
constexpr VideoAdEnum HomeGiftReason(int randomType) {
    return static_cast<VideoAdEnum>(static_cast<int>(VideoAdEnum::FREE_HOME_Coin) + randomType);
}

// The member's name ("FREE_Coin"); "unknown" for a value outside the list.
std::string_view VideoAdName(VideoAdEnum reason);

}  // namespace kaltor
