/*
 * Translates between report types and their text through one table indexed by the enum's value.
 */
#include "services/upload_type.h"

#include <array>

namespace kaltor {

namespace {

// The order must match UploadType, since position is the only link. One name too many fails to
// compile, but one too few leaves an empty name at the end.
constexpr std::array<std::string_view, kUploadTypeCount> kNames = {
    "video_start",
    "video_success",
    "skill_item_show",
    "skill_item_choose",
    "gq_join",
    "gq_death",
    "gq_success",
    "lv_up_",
    "gq_unlock_",
    "video_gift_key_1_s",
    "video_gift_key_1_c",
    "video_gift_key_2_s",
    "video_gift_key_2_c",
    "video_gift_coin_s",
    "video_gift_coin_c",
    "video_gift_sj_s",
    "video_gift_sj_c",
    "video_gift_sp_s",
    "video_gift_sp_c",
    "video_box_1_s",
    "video_box_2_s",
    "video_zb_c",
    "video_shop_coin_c",
    "video_boss_box_s",
    "video_boss_box_c",
    "video_enemy_box_s",
    "video_enemy_box_c",
    "video_shop_exp_c",
    "video_gift_exp_s",
    "video_gift_exp_c",
    "video_lv_s_",
    "video_gq_s_",
    "death_lv_",
    "death_gq_",
    "video_Revive_s",
    "video_Revive_c",
    "video_double_exp_c",
    "unlock_gq_",
    "n_video_",
    "a_video_",
    "video_click",
    "video_unlock_gq_",
    "skill_release_",
};

}  // namespace

// A negative value becomes a huge unsigned index, so the single comparison covers both ends of the
// range.
std::string_view UploadTypeName(UploadType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kNames.size() ? kNames[index] : "unknown";
}

// The match is exact, case included: "video_Revive_s" is found, "video_revive_s" is not.
bool UploadTypeFromName(std::string_view name, UploadType& type) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            type = static_cast<UploadType>(i);
            return true;
        }
    }
    return false;
}

}  // namespace kaltor
