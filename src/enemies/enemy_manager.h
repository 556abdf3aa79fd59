#pragma once
// Turns the room spawn table and the monster catalogue into the spawn points of the map at start-up,
// one room per frame so the first frames stay smooth, and keeps the catalogue for lookups.
//
// The map's rooms belong to the room behaviour; until it hands its room objects in (roomObject),
// the manager makes a plain object per room at the room's position. Spawn points come from the
// template "Enemy/Room/spwan_0" when it exists, else a bare object with an EnemySpwaner and its
// label is made (reported once).

#include "data/room_tables.h"
#include "progress/room_data.h"

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class GameObject;
}

namespace kaltor {

class EnemySpwaner;

inline constexpr std::string_view kSpawnPointTemplate = "Enemy/Room/spwan_0";

// A room with the spawn points placed in it; entry i of the spawn table is map room i + 1.
struct PlacedRoom {
    int mapIndex = 0;
    int room_ID = 0;
    int unlock_Level = 0;
    platform::Vec3 room_Pos{0.0f};
    platform::ObjectRef root;
    std::vector<platform::Ref<EnemySpwaner>> points;  // by point index; empty for a skipped point
};

// How the room behaviour joins in; empty hooks are skipped.
struct EnemyManagerHooks {
    // The map room object of that index (0 = hub), or null to have the manager make one.
    std::function<platform::GameObject*(int mapIndex)> roomObject;
    // The room's points are placed: it may create the monsters of a room near the hero. Called for
    // the hub (index 0, no points) after the last room.
    std::function<void(int mapIndex, PlacedRoom& room)> roomPlaced;
};

class EnemyManager : public platform::Component {
public:
    static inline platform::Ref<EnemyManager> _instance;
    static EnemyManager* Instance() { return _instance.get(); }

    // The table texts; an empty one is read from the resources at Init.
    std::string Enemies;
    std::string RoomMessage;
    std::string unlockData;
    EnemyIndex enemyData;
    std::vector<RoomData> unlockMsg;
    float GameTimer = 0;  // not used
    Rooms rooms;
    std::vector<PlacedRoom> placed;
    EnemyManagerHooks hooks;

    // Once, at start-up: the unlock list, the newest room, the catalogue, then the placement routine.
    void Init();
    // The catalogue record with that enemyID, or nullptr.
    EnemyMessage* GetEnemyByID(int id);
    // Every room of the table has been placed.
    bool placementDone() const { return placementDone_; }
    // Every placed spawn point, room by room.
    std::vector<EnemySpwaner*> AllPoints() const;

    // The newest unlocked room as the unlock list shows it (the highest unlocked room id), never
    // below what was saved: a restart must not take back a room the doors counted.
    static int DerivedNewRoomID(const std::vector<RoomData>& list, int saved);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Routine Place();
    void PlaceRoom(int index);
    EnemySpwaner* MakePoint(platform::GameObject& room, int pointIndex);
    std::string TableText(const std::string& field, std::string_view path);

    bool placementDone_ = false;
};

}  // namespace kaltor
