#pragma once
// The events the game reports. A trailing "_" in a name marks an event that carries a number.

#include <string_view>

namespace kaltor {

enum class UploadType {
    video_start = 0,
    video_success = 1,
    skill_item_show = 2,
    skill_item_choose = 3,
    gq_join = 4,
    gq_death = 5,
    gq_success = 6,
    lv_up_ = 7,
    gq_unlock_ = 8,
    video_gift_key_1_s = 9,
    video_gift_key_1_c = 10,
    video_gift_key_2_s = 11,
    video_gift_key_2_c = 12,
    video_gift_coin_s = 13,
    video_gift_coin_c = 14,
    video_gift_sj_s = 15,
    video_gift_sj_c = 16,
    video_gift_sp_s = 17,
    video_gift_sp_c = 18,
    video_box_1_s = 19,
    video_box_2_s = 20,
    video_zb_c = 21,
    video_shop_coin_c = 22,
    video_boss_box_s = 23,
    video_boss_box_c = 24,
    video_enemy_box_s = 25,
    video_enemy_box_c = 26,
    video_shop_exp_c = 27,
    video_gift_exp_s = 28,
    video_gift_exp_c = 29,
    video_lv_s_ = 30,
    video_gq_s_ = 31,
    death_lv_ = 32,
    death_gq_ = 33,
    video_Revive_s = 34,
    video_Revive_c = 35,
    video_double_exp_c = 36,
    unlock_gq_ = 37,
    n_video_ = 38,
    a_video_ = 39,
    video_click = 40,
    video_unlock_gq_ = 41,
    skill_release_ = 42,
};

inline constexpr int kUploadTypeCount = 43;

// The member's name ("lv_up_"); "unknown" outside the list.
std::string_view UploadTypeName(UploadType type);
// The member of that name into `type`; false (and `type` untouched) for any other text.
bool UploadTypeFromName(std::string_view name, UploadType& type);

}  // namespace kaltor
