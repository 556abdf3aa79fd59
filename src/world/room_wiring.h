#pragma once
// Joins the built world to the room logic: a RoomModel on every room object, the doors of each room,
// the enemy manager's placement hooks, the map manager and the heal zone.
//
// Call it before EnemyManager::Init: the manager places the first room inside Init and asks the
// hooks for the room objects as it goes. Each room takes its room id and unlock level from the
// table row the manager placed in it, its record position (newID) from the manager's unlock list,
// and is initialised right after its spawn points are made; the hub last, as the manager does.

#include "world/world_layout.h"

namespace kaltor {

class EnemyManager;

void ConnectRooms(const BuiltWorld& world, EnemyManager& manager);

}  // namespace kaltor
