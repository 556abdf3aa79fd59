/*
 * Gives the built rooms their behaviour and leaves two hooks in the enemy manager, through which
 * the rest happens as the manager places its rooms. A placed room's row is copied into its
 * RoomModel, whose Init then claims the doors and picks the first state. Rooms, models and doors
 * share one numbering, the map index with home at 0, and the room id is kept apart from it. The
 * map manager receives the same models, so its list follows that numbering too.
 */
#include "world/room_wiring.h"

#include "enemies/enemy_manager.h"
#include "enemies/enemy_spawner.h"
#include "world/door.h"
#include "world/home_re_hp.h"
#include "world/map_manager.h"
#include "world/room_model.h"
#include "world/room_records.h"

#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

#include <vector>

namespace kaltor {

namespace {

RoomModel* ModelOf(platform::GameObject& room) {
    // A model already on the object is kept along with the fields set on it, such as its text
    // label.
    if (RoomModel* model = room.GetComponent<RoomModel>()) return model;
    return &room.AddComponent<RoomModel>();
}

// A door is listed for both rooms it joins: with mapA 0 and mapB 3 it is in the lists of rooms 0
// and 3, so each model can claim its own side in Init.
std::vector<platform::Ref<Door>> DoorsOf(const BuiltWorld& world, int mapIndex) {
    std::vector<platform::Ref<Door>> doors;
    for (const WorldDoor& d : world.doors) {
        if (!d.object || (d.mapA != mapIndex && d.mapB != mapIndex)) continue;
        if (Door* door = d.object->GetComponent<Door>())
            doors.emplace_back(door);
        else
            platform::LogWarning(
                "The door \"{}\" between rooms {} and {} has no Door component, so it never opens; "
                "make it from the template World/Door",
                d.object->name(), d.mapA, d.mapB);
    }
    return doors;
}

void TakeRow(RoomModel& model, const PlacedRoom& placed, const EnemyManager& manager) {
    model.id = placed.mapIndex == 0 ? 0 : placed.room_ID;
    model.unlockLevel = placed.unlock_Level;
    // Needs the id set above. A result of -1 makes RoomModel::Init treat the room as open.
    model.newID = RoomRecordIndex(manager.unlockMsg, model.id);
    // Cleared first, so placing a room again replaces its points instead of adding to them.
    model.enemyPos.clear();
    for (const platform::Ref<EnemySpwaner>& p : placed.points)
        if (p.get()) model.enemyPos.push_back(p);
}

}  // namespace

void ConnectRooms(const BuiltWorld& world, EnemyManager& manager) {
    // Full size from the start: a null room leaves an empty entry and the later indexes still
    // match.
    std::vector<platform::Ref<RoomModel>> models(world.rooms.size());
    for (size_t i = 0; i < world.rooms.size(); ++i) {
        platform::GameObject* room = world.rooms[i];
        if (!room) continue;
        RoomModel* model = ModelOf(*room);
        // Home takes no row here, so map room 3 reads row 2, and an index equal to the row count
        // is still valid.
        const int mapIndex = static_cast<int>(i);
        // Known now when the manager has read its tables already; the placement hook sets them anyway.
        if (mapIndex == 0)
            model->id = 0;
        else if (static_cast<size_t>(mapIndex) <= manager.rooms.roomMessages.size())
            model->id = manager.rooms.roomMessages[i - 1].room_ID;
        model->newID = RoomRecordIndex(manager.unlockMsg, model->id);
        model->doors = DoorsOf(world, mapIndex);
        models[i] = model;
    }

    // The hooks run after this function returns, so they hold copies of the lists. These are plain
    // pointers: the room objects must live as long as the hook is used.
    std::vector<platform::GameObject*> rooms = world.rooms;
    manager.hooks.roomObject = [rooms](int mapIndex) -> platform::GameObject* {
        if (mapIndex < 0 || static_cast<size_t>(mapIndex) >= rooms.size()) return nullptr;
        return rooms[static_cast<size_t>(mapIndex)];
    };
    manager.hooks.roomPlaced = [models, &manager](int mapIndex, PlacedRoom& placed) {
        if (mapIndex < 0 || static_cast<size_t>(mapIndex) >= models.size()) {
            platform::LogWarning(
                "The room table has a row for map room {}, but the world has only {} rooms; its spawn "
                "points stay without a room behaviour; rebuild the world from the same table",
                mapIndex, models.size());
            return;
        }
        RoomModel* model = models[static_cast<size_t>(mapIndex)].get();
        if (!model) return;
        // Must come before Init, which reads the id, the record position and the spawn points.
        TakeRow(*model, placed, manager);
        model->Init();
    };

    platform::Scene& scene = manager.scene();
    platform::Transform* parent = world.root ? &world.root->transform() : nullptr;
    MapManager& map = scene.CreateObject("MapManager", parent).AddComponent<MapManager>();
    map.rooms = models;
    for (platform::GameObject* bridge : world.bridges)
        if (bridge) map.Bridges.emplace_back(bridge);
    if (platform::GameObject* hero = FindHero(scene)) map.player = hero;

    if (!world.healZone || !world.healZone->GetComponentInChildren<HomeReHp>(true))
        platform::LogWarning(
            "The world has no heal zone with a HomeReHp, so standing at home heals nothing; make the "
            "heal zone from the template World/HealZone");
}

}  // namespace kaltor
