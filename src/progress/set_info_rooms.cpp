// The saved room list: how much has been paid into each room's door.

#include <string>

#include "platform/json/json_records.h"
#include "platform/log.h"
#include "platform/numbers/saturating.h"
#include "progress/kept_aside.h"
#include "progress/set_info.h"

namespace kaltor {

namespace {

// Default records are appended only to lists of up to this many records: a longer list comes from
// a build whose table already held every room, and is taken as it is.
constexpr std::size_t kLongestListToExtend = 32;

RoomList ParseDefaultTable(std::string_view text) {
    auto parsed = platform::ParseRecord<RoomList>(text, "the default room table");
    if (!parsed.ok()) {
        platform::LogError(
            "{}; the room unlock list that comes with the game is broken and must be fixed; until then "
            "the rooms missing from the saved list cannot be paid for",
            parsed.error);
    }
    return std::move(parsed.value);
}

}  // namespace

const std::vector<RoomData>& SetInfo::GetRoom(std::string_view defaultTableText) {
    if (roomList_) return roomList_->roomDatas;

    platform::PrefStore& store = Store();
    std::optional<RoomList> saved;
    if (store.KindOf(save_keys::kRoomList) == platform::PrefKind::String) {
        std::string text = store.GetString(save_keys::kRoomList);
        auto parsed = platform::ParseRecord<RoomList>(text, save_keys::kRoomList);
        if (parsed.ok()) {
            saved = std::move(parsed.value);
        } else {
            // The payments in it can still be recovered by hand from there.
            const std::string keptAs = KeepAside(store, save_keys::kRoomListUnreadable, text).key;
            platform::LogWarning(
                "the saved room list could not be read ({}); it was kept as \"{}\" and the doors start "
                "from the default prices; the next payment into a door saves a new list",
                parsed.error, keptAs);
        }
    }

    if (!saved) {
        roomList_ = ParseDefaultTable(defaultTableText);
    } else {
        if (saved->roomDatas.size() <= kLongestListToExtend) {
            RoomList defaults = ParseDefaultTable(defaultTableText);
            for (std::size_t i = saved->roomDatas.size(); i < defaults.roomDatas.size(); ++i)
                saved->roomDatas.push_back(defaults.roomDatas[i]);
        }
        roomList_ = std::move(saved);
    }
    return roomList_->roomDatas;
}

void SetInfo::AddRoomCoin(int index, int coin) {
    if (!roomList_) {
        platform::LogError(
            "{} coins were paid into room list position {} before the room list was read; call "
            "SetInfo::GetRoom at boot first; this payment is not saved",
            coin, index);
        return;
    }
    std::vector<RoomData>& rooms = roomList_->roomDatas;
    if (index < 0 || static_cast<std::size_t>(index) >= rooms.size()) {
        platform::LogError(
            "{} coins were paid into room list position {}, but the list holds {} rooms; pass the "
            "position of a record from SetInfo::GetRoom; this payment is not saved",
            coin, index, rooms.size());
        return;
    }
    RoomData& room = rooms[static_cast<std::size_t>(index)];
    room.curry = platform::SaturatingAdd(room.curry, coin);
    Store().SetString(save_keys::kRoomList, platform::WriteRecord(*roomList_));
}

}  // namespace kaltor
