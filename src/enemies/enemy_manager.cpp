/*
 * Loads the unlock list, the monster catalogue and the spawn table, then builds rooms and spawn
 * points from them. Init runs the loads in order and starts Place, which calls PlaceRoom once per
 * table entry; PlaceRoom takes each point from MakePoint, fills it in and ends with the point's
 * own Init. The catalogue has to be loaded before placement, because points are handed pointers to
 * its records and keep them. For the same reason enemyData must not be reloaded or resized while
 * placed points are in use.
 */
#include "enemies/enemy_manager.h"

#include "core/game_context.h"
#include "enemies/enemy_spawner.h"
#include "progress/set_info.h"

#include "platform/log.h"
#include "platform/render/text_mesh.h"
#include "platform/resources/resource_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

namespace kaltor {

// The manager that woke last is the one Instance() returns.
void EnemyManager::Awake() {
    _instance = this;
}

void EnemyManager::OnDestroy() {
    // Cleared only while it still names this manager, so destroying an old one does not unregister
    // its successor.
    if (_instance.get() == this) _instance = {};
}

// Takes the highest unlocked id, not the first gap: with saved 3, unlocked rooms 1, 2 and 5 give
// 5, while 1 and 2 alone give 3. An empty list gives saved back.
int EnemyManager::DerivedNewRoomID(const std::vector<RoomData>& list, int saved) {
    int newest = saved;
    for (const RoomData& r : list)
        if (r.isunlocked()) newest = std::max(newest, r.id);
    return newest;
}

// Text already in the field wins over the resource at path. A failed read is logged and gives an
// empty string, with which Init carries on. Init stores the result back in the field, so a second
// Init reuses the text.
std::string EnemyManager::TableText(const std::string& field, std::string_view path) {
    if (!field.empty()) return field;
    if (auto* resources = GameContext::system<platform::ResourceRegistry>())
        if (std::optional<std::string> text = resources->LoadText(path)) return *text;
    platform::LogWarning(
        "The table \"{}\" could not be read, so the rooms get no monsters from it; check the "
        "content folder",
        path);
    return {};
}

void EnemyManager::Init() {
    unlockData = TableText(unlockData, kRoomUnlockListPath);
    unlockMsg = SetInfo::GetRoom(unlockData);
    if (unlockMsg.empty())
        platform::LogWarning(
            "The room unlock list \"{}\" holds no rooms (its \"roomDatas\" list is missing or empty), so no "
            "door can be paid and no room can be opened; list the rooms under \"roomDatas\"",
            kRoomUnlockListPath);
    const int saved = SetInfo::NewRoomID();
    // Saved only when the list shows a newer room, which spares a write on an ordinary start.
    if (const int newest = DerivedNewRoomID(unlockMsg, saved); newest != saved)
        SetInfo::NewRoomID.Set(newest);

    Enemies = TableText(Enemies, kEnemyCataloguePath);
    enemyData = LoadEnemyIndex(Enemies);
    RoomMessage = TableText(RoomMessage, kRoomTablePath);
    placementDone_ = false;
    // An inactive manager leaves here with the lists loaded but no room placed, and
    // placementDone() stays false.
    if (!gameObject().activeInHierarchy()) {
        platform::LogWarning(
            "The enemy manager \"{}\" is inactive, so it cannot place the rooms' spawn points; "
            "activate it before Init",
            gameObject().name());
        return;
    }
    StartRoutine(Place());
}

EnemyMessage* EnemyManager::GetEnemyByID(int id) {
    return FindEnemy(enemyData, id);
}

// Skipped points and points destroyed since are left out. While Place is still running this holds
// only the rooms placed so far.
std::vector<EnemySpwaner*> EnemyManager::AllPoints() const {
    std::vector<EnemySpwaner*> all;
    for (const PlacedRoom& r : placed)
        for (const platform::Ref<EnemySpwaner>& p : r.points)
            if (EnemySpwaner* point = p.get()) all.push_back(point);
    return all;
}

platform::Routine EnemyManager::Place() {
    rooms = LoadRooms(RoomMessage);
    placed.clear();
    // Room for all entries is reserved up front, so adding a room does not move the earlier ones
    // and a PlacedRoom reference given to the roomPlaced hook stays valid as placement goes on.
    placed.reserve(rooms.roomMessages.size());
    for (size_t i = 0; i < rooms.roomMessages.size(); ++i) {
        PlaceRoom(static_cast<int>(i));
        co_await platform::NextFrame();
    }
    // The hub is a local that is not added to placed, so its hook must not keep the reference.
    // placementDone_ turns true only after that hook has returned.
    PlacedRoom hub;
    if (hooks.roomObject) hub.root = hooks.roomObject(0);
    if (hooks.roomPlaced) hooks.roomPlaced(0, hub);
    placementDone_ = true;
}

void EnemyManager::PlaceRoom(int index) {
    const kaltor::RoomMessage& table = rooms.roomMessages[static_cast<size_t>(index)];
    PlacedRoom& room = placed.emplace_back();
    room.mapIndex = index + 1;
    room.room_ID = table.room_ID;
    room.unlock_Level = table.unlock_Level;
    room.room_Pos = table.room_Pos.ToVec3();
    platform::GameObject* root = hooks.roomObject ? hooks.roomObject(room.mapIndex) : nullptr;
    // A room object made here is set to the table's position; one supplied by the hook keeps its
    // own.
    if (!root) {
        root = &scene().CreateObject(fmt::format("Room_{}", room.mapIndex), &transform());
        root->transform().SetPosition(room.room_Pos);
    }
    room.root = root;
    // Sized before the loop so that points[d] matches table entry d; a point that could not be
    // made leaves its entry empty and does not shift the others.
    room.points.resize(table.points.size());

    for (size_t d = 0; d < table.points.size(); ++d) {
        const MonsterPoints& p = table.points[d];
        EnemySpwaner* point = MakePoint(*root, static_cast<int>(d));
        if (!point) continue;
        // Position and drop switches must be set before the point's Init, which stores the
        // position as the place its monsters appear and works out the drop amounts from the
        // switches.
        point->transform().SetLocalPosition(p.spwanPosition.ToVec3());
        point->dropCoin = p.dropCoin;
        point->dropGem = p.dropGem;
        point->dropStone = p.dropStone;
        // An unknown monsterID gives null, and the point is still initialised with it: it then
        // reports the problem and makes no monster. A found record gets this point's level and
        // type just before Init copies them.
        EnemyMessage* record = GetEnemyByID(p.monsterID);
        if (record) {
            // The record is shared: it ends up holding the level and type of the last point set up
            // with it, which the monster's attack pace reads.
            record->enemyLevel = p.monsterLevel;
            record->enemyType = p.monsterType;
        }
        const float relife = p.monsterType == EnemyType::boss    ? table.relife_boss
                             : p.monsterType == EnemyType::elite ? table.relife_elite
                                                                 : table.relife_def;
        // Whole seconds within int range: 90.7 becomes 90, a negative value 0, and NaN or infinity
        // 0. The upper limit of 2.0e9 stays below the largest int, so the cast is defined.
        point->reLifeTimer = std::isfinite(relife) ? static_cast<int>(std::clamp(relife, 0.0f, 2.0e9f)) : 0;
        point->roomLevel = table.unlock_Level;
        point->roompos = room.room_Pos;
        point->Init(record, table.room_ID);
        room.points[d] = point;
    }
    if (hooks.roomPlaced) hooks.roomPlaced(room.mapIndex, room);
}

// Returns null when the template gives no object or has no EnemySpwaner on its root, and PlaceRoom
// then skips the point.
EnemySpwaner* EnemyManager::MakePoint(platform::GameObject& room, int pointIndex) {
    platform::Scene& s = scene();
    platform::GameObject* go = nullptr;
    if (s.HasTemplate(kSpawnPointTemplate)) {
        go = s.Instantiate(kSpawnPointTemplate, &room.transform());
    } else {
        platform::LogOnce(
            platform::LogLevel::Warning, "enemy-manager:no-point-template",
            fmt::format("The spawn point template \"{}\" is missing; plain spawn points are made "
                        "instead. Add it to the content templates",
                        kSpawnPointTemplate));
        go = &s.CreateObject("spwan_0", &room.transform());
        go->AddComponent<EnemySpwaner>();
        // The label is a child of the point, 4 units above it, and starts hidden; only a boss
        // point keeps it, for its countdown.
        platform::GameObject& label = s.CreateObject("meshText", &go->transform());
        label.transform().SetLocalPosition({0, 4, 0});
        go->GetComponent<EnemySpwaner>()->meshText = &label.AddComponent<platform::TextMesh>();
        label.SetActive(false);
    }
    if (!go) return nullptr;
    go->SetName(fmt::format("Spwaner_{}", pointIndex));
    EnemySpwaner* point = go->GetComponent<EnemySpwaner>();
    if (!point)
        platform::LogOnce(platform::LogLevel::Warning, "enemy-manager:point-template-empty",
                          fmt::format("The spawn point template \"{}\" has no EnemySpwaner; its rooms get no "
                                      "monsters until one is added",
                                      kSpawnPointTemplate));
    return point;
}

}  // namespace kaltor
