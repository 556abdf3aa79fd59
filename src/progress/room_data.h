#pragma once
// How far each door-locked room has been paid for. The default list comes with the game's tables;
// the player's list is saved as the JSON text of a RoomList (see SetInfo::GetRoom).

#include <vector>

#include "platform/json/json_records.h"

namespace kaltor {

struct RoomData {
    int id = 0;     // room number
    int curry = 0;  // coins paid into the room's door so far
    int need = 0;   // coins the door needs
    bool isunlocked() const { return curry >= need; }
    friend bool operator==(const RoomData&, const RoomData&) = default;
};

template <class V>
void VisitFields(V& v, RoomData& r) {
    v("id", r.id);
    v("curry", r.curry);
    v("need", r.need);
}

// One record per door-locked room, in the order of the default list.
struct RoomList {
    std::vector<RoomData> roomDatas;
    friend bool operator==(const RoomList&, const RoomList&) = default;
};

template <class V>
void VisitFields(V& v, RoomList& l) {
    v("roomDatas", l.roomDatas);
}

}  // namespace kaltor
