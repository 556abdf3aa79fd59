#pragma once
// The place the game is played in, added to the scene once at start-up: the map (hub, rooms,
// bridges, doors and the heal zone) with the room logic joined to it, the hero at his start with his
// weapons wired, the follow camera, the monsters' physics layer and the enemy manager that will
// fill the rooms when the boot reaches it (PlayWorld::StartSpawning).
//
// The hero is made here, before the boot has read the tables; he reads them at his first frame.

#include "world/world_layout.h"

namespace platform {
class Scene;
}

namespace kaltor {

class EnemyManager;
class PlayerController;

struct PlayWorld {
    BuiltWorld map;
    PlayerController* hero = nullptr;
    EnemyManager* enemies = nullptr;
    platform::GameObject* camera = nullptr;
};

inline constexpr const char* kHeroTemplate = "Hero/Player";

PlayWorld AddPlayWorld(platform::Scene& scene);
// The boot's step that fills the rooms: the enemy manager reads the saved room list and places
// the spawn points, one room per frame. A missing manager is reported.
void StartSpawning();
// A hero whose weapon slot is empty (a fresh profile) or holds no weapon gets the first white
// weapon, so he can fight from the first room on; a worn weapon is kept.
inline constexpr int kStarterWeaponId = 20000;
void GiveStarterWeapon();

}  // namespace kaltor
