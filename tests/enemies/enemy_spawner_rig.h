#pragma once
// A headless engine with spawn points placed by the real enemy manager from small tables: the monster
// and boss templates from content/, a test model and recording weapons, a stand-in hero, the object
// pool and a wall clock the test moves. The drop rules' hooks only note what a kill leaves.
//
// Restart() ends the engine and starts a fresh one on the same preference store, as when the game
// is closed and opened again.

#include "enemies/enemy_manager.h"
#include "enemies/enemy_rig.h"
#include "enemies/enemy_spawner.h"
#include "loot/drop_manager.h"

#include "platform/time/wall_clock.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

namespace kaltor::enemy_tests {

struct PointSpec {
    int monsterID = 1007;
    int level = 5;
    EnemyType type = EnemyType::def;
    bool dropStone = true;
};

struct RoomSpec {
    int roomID = 3;
    int unlockLevel = 1;
    std::vector<PointSpec> points{{}};
    float relifeDef = 30;
    float relifeElite = 60;
    float relifeBoss = 300;
};

// One monster kind that builds, one whose model is missing and one whose weapon is missing.
inline std::string SpawnCatalogue() {
    return R"({"enemies": [
        {"enemyID": 1007, "modelName": "TestModel", "weaponName": ["Near_1"], "track_Distance": 1,
         "attack_Distance": 1},
        {"enemyID": 1008, "modelName": "NoSuchModel", "weaponName": ["Near_1"]},
        {"enemyID": 1009, "modelName": "TestModel", "weaponName": ["Near_1", "NoSuchWeapon"]}]})";
}

inline std::string RoomTable(const RoomSpec& r) {
    std::string points;
    for (size_t i = 0; i < r.points.size(); ++i) {
        const PointSpec& p = r.points[i];
        points += fmt::format(
            R"({}{{"monsterID": {}, "monsterLevel": {}, "monsterType": {}, "dropStone": {},
                "spwanPosition": {{"x": {}, "y": 0, "z": 0}}}})",
            i ? "," : "", p.monsterID, p.level, static_cast<int>(p.type), p.dropStone ? "true" : "false",
            static_cast<int>(i) * 4);
    }
    return fmt::format(
        R"({{"roomMessages": [{{"room_ID": {}, "unlock_Level": {}, "room_Pos": {{"x": 0, "y": 0,
        "z": 0}}, "points": [{}], "relife_def": {}, "relife_elite": {}, "relife_boss": {}}}]}})",
        r.roomID, r.unlockLevel, points, r.relifeDef, r.relifeElite, r.relifeBoss);
}

inline std::string UnlockList(int unlockedRooms) {
    std::string rooms;
    for (int id = 1; id <= 6; ++id)
        rooms += fmt::format(R"({}{{"id": {}, "curry": {}, "need": 100}})", id > 1 ? "," : "", id,
                             id <= unlockedRooms ? 100 : 0);
    return fmt::format(R"({{"roomDatas": [{}]}})", rooms);
}

class SpawnerTest : public SetInfoTest {
protected:
    SpawnerTest() { StartEngine(*platform::DateTime::ParseIso("2026-12-23T12:00:00", 0)); }
    ~SpawnerTest() override { StopEngine(); }

    // Places the room with the manager and waits for the placement to end.
    void PlaceRooms(const RoomSpec& room, int unlockedRooms = 1) {
        lastRoom = room;
        lastUnlocked = unlockedRooms;
        platform::GameObject& go = engine->scene().CreateObject("EnemyManager");
        manager = &go.AddComponent<EnemyManager>();
        manager->Enemies = SpawnCatalogue();
        manager->RoomMessage = RoomTable(room);
        manager->unlockData = UnlockList(unlockedRooms);
        manager->Init();
        for (int i = 0; i < 10 && !manager->placementDone(); ++i) engine->Frame();
        ASSERT_TRUE(manager->placementDone());
    }

    EnemySpwaner* Point(size_t index = 0) {
        if (!manager || manager->placed.empty()) return nullptr;
        const auto& points = manager->placed.front().points;
        return index < points.size() ? points[index].get() : nullptr;
    }

    // Kills the point's monster and lets the kill reach the point.
    void Kill(EnemySpwaner& p) {
        Enemy* e = p.enemy.get();
        ASSERT_NE(e, nullptr);
        e->SecKill();
        engine->Frame();
    }

    // The game is closed, the wall clock moves on by `seconds`, and the game starts again with the
    // same room table on the same store.
    void Restart(double seconds) {
        const platform::DateTime now = clock->Now().AddSeconds(seconds);
        StopEngine();
        SetInfo::Bind(store.get());
        StartEngine(now);
        PlaceRooms(lastRoom, lastUnlocked);
    }

    int CoinsDropped() const {
        int sum = 0;
        for (const DropEntry& e : dropped)
            if (e.kind == DropKind::coin) sum += e.count;
        return sum;
    }

    void Seconds(double s) { game->Seconds(s); }

    std::optional<SceneRig> game;        // the run of the game now
    platform::Engine* engine = nullptr;  // the run's
    platform::ManualWallClock* clock = nullptr;
    FakeHero* hero = nullptr;
    GameObjectPool* pool = nullptr;
    EnemyManager* manager = nullptr;
    std::vector<DropEntry> dropped;
    std::vector<bool> chests;  // boss flag of each chest shown
    RoomSpec lastRoom;
    int lastUnlocked = 1;

private:
    void StartEngine(const platform::DateTime& start) {
        game.emplace(testing::SceneOptions{.manualClockAt = start});
        engine = &game->engine;
        clock = game->clock;
        DropManager::ResetRun();
        DropManager::hooks.placePickup = [this](const DropEntry& e) { dropped.push_back(e); };
        DropManager::hooks.showChest = [this](const platform::Vec3&, int, int, int, bool boss) {
            chests.push_back(boss);
        };
        AddMonsterKinds(*game, {"Near_1"});
        hero = &AddMonsterSurroundings(*game, {0, 0, -20});  // in sight, out of reach
        pool = game->pool;
        engine->Frame();
    }

    void StopEngine() {
        manager = nullptr;
        DropManager::hooks = {};
        DropManager::ResetRun();
        MonsterInfo::MonsterDic.clear();
        game.reset();
        engine = nullptr;
        clock = nullptr;
    }
};

}  // namespace kaltor::enemy_tests
