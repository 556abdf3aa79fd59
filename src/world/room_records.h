#pragma once
// Reading and paying the room records for rooms and doors. The payments go into the saved room
// list (SetInfo), which the enemy manager copied when it started; after each payment the manager's
// copy is brought up to date, so every door and room reading it sees the payment at once.
//
// A record is named by its position in the list (a room's newID), never by its room id: the two
// differ as soon as the list does not start at room 1 or skips a room.

#include <optional>
#include <string_view>
#include <vector>

#include "progress/room_data.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace kaltor {

inline constexpr std::string_view kHeroTag = "Player";

// The position of room `roomId`'s record in `list`, or -1 when it has none (the hub).
int RoomRecordIndex(const std::vector<RoomData>& list, int roomId);

// The record at list position `index` as the enemy manager holds it; nothing when there is no
// manager or no such position.
std::optional<RoomData> RoomRecordAt(int index);

// Adds `coins` (above 0) to the record at list position `index` and saves the list. False, with the
// reason in the log and nothing written, when the list has no such position: the caller must then
// keep the coins it meant to pay.
bool PayIntoRoom(int index, int coins);

// The hero's object: the player controller's, else the game manager's player, else the first
// object tagged "Player"; null when there is none yet.
platform::GameObject* FindHero(platform::Scene& scene);

}  // namespace kaltor
