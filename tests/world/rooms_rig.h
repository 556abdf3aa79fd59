#pragma once
// A small map for rooms and doors: the hub at the origin and rooms along +z, 50 apart, each joined
// to the previous one by a door made from the content template "World/Door", placed as the world
// builder places it (in the wall of the room farther from the hub, facing back along the bridge).
// The real enemy manager places the rooms' spawn points from a table written here, and
// ConnectRooms joins it all. The hero is the spawner rig's stand-in with a solid body; the toast,
// the coin flight and the free-coin offer are recorded.

#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/language_manager.h"
#include "enemies/enemy_spawner_rig.h"
#include "world/door.h"
#include "world/map_manager.h"
#include "world/room_hooks.h"
#include "world/room_model.h"
#include "world/room_wiring.h"

#include "platform/physics/shape_colliders.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/transform.h"

namespace kaltor::world_tests {

inline constexpr float kRoomSpacing = 50;
inline constexpr float kDoorInset = 10;  // from the farther room's centre towards the hub

struct MapRoom {
    int roomID = 1;
    int points = 0;  // normal monsters of the test catalogue
    int curry = 0;
    int need = 0;
};

class RoomsTest : public enemy_tests::SpawnerTest {
protected:
    RoomsTest() {
        platform::ContentLoadReport report = game->LoadTemplates(
            {testing::ContentTemplate("World/Door"), testing::ContentTemplate("World/HealZone")});
        EXPECT_TRUE(report.ok()) << report.problems.front();
        LanguageManager::Init(testing::ReadContentFile("Data/Language.json"), "Language.json");

        auto& body = hero->gameObject().AddComponent<platform::SphereCollider>();
        body.radius = 0.5f;
        roomHooks() = {};
        roomHooks().showToast = [this](std::string_view text) { toasts.emplace_back(text); };
        roomHooks().showCoin = [this](platform::Transform&) { ++coinFlights; };
        roomHooks().offerFreeCoins = [this] { ++freeCoinOffers; };
        coinChanges =
            SetInfo::OnCoinChanged.AddScoped([this](int, int written) { coinsWritten.push_back(written); });
    }
    ~RoomsTest() override {
        roomHooks() = {};
        LanguageManager::Reset();
    }

    // Builds the map and lets the manager place it. `extraRecords` follow the rooms' own records in
    // the unlock list (rooms the map does not have).
    void BuildMap(const std::vector<MapRoom>& rooms, const std::vector<MapRoom>& extraRecords = {}) {
        platform::Scene& scene = engine->scene();
        world.root = &scene.CreateObject("World");
        world.rooms.push_back(&scene.CreateObject("Room_0", &world.root->transform()));
        std::string rows;
        std::string records;
        for (size_t i = 0; i < rooms.size(); ++i) {
            const MapRoom& r = rooms[i];
            const int map = static_cast<int>(i) + 1;
            const float z = kRoomSpacing * static_cast<float>(map);
            platform::GameObject& room =
                scene.CreateObject(fmt::format("Room_{}", map), &world.root->transform());
            room.transform().SetPosition({0, 0, z});
            world.rooms.push_back(&room);
            platform::GameObject& bridge =
                scene.CreateObject(fmt::format("Bridge_{}", map), &world.root->transform());
            bridge.transform().SetPosition({0, 0, z - kRoomSpacing / 2});
            world.bridges.push_back(&bridge);
            platform::GameObject* door =
                scene.Instantiate("World/Door", {0, 0, z - kDoorInset}, platform::YawRotation(180));
            EXPECT_NE(door, nullptr);
            if (door) world.doors.push_back({door, map, map - 1});

            std::string points;
            for (int p = 0; p < r.points; ++p)
                points += fmt::format(R"({}{{"monsterID": 1007, "monsterLevel": 5, "monsterType": 0,
                    "spwanPosition": {{"x": {}, "y": 0, "z": 0}}}})",
                                      p ? "," : "", p * 3);
            rows += fmt::format(R"({}{{"room_ID": {}, "unlock_Level": {}, "room_Pos": {{"x": 0, "y": 0,
                "z": {}}}, "points": [{}], "relife_def": 30, "relife_elite": 60, "relife_boss": 300}})",
                                i ? "," : "", r.roomID, 10 + map, z, points);
            records += fmt::format(R"({}{{"id": {}, "curry": {}, "need": {}}})", i ? "," : "", r.roomID,
                                   r.curry, r.need);
        }
        for (const MapRoom& r : extraRecords)
            records += fmt::format(R"(,{{"id": {}, "curry": {}, "need": {}}})", r.roomID, r.curry, r.need);

        platform::GameObject& go = scene.CreateObject("EnemyManager");
        manager = &go.AddComponent<EnemyManager>();
        manager->Enemies = enemy_tests::SpawnCatalogue();
        manager->RoomMessage = fmt::format(R"({{"roomMessages": [{}]}})", rows);
        manager->unlockData = fmt::format(R"({{"roomDatas": [{}]}})", records);
        ConnectRooms(world, *manager);
        manager->Init();
        for (int i = 0; i < 20 && !manager->placementDone(); ++i) engine->Frame();
        ASSERT_TRUE(manager->placementDone());
    }

    RoomModel* Room(size_t mapIndex) {
        return mapIndex < world.rooms.size() ? world.rooms[mapIndex]->GetComponent<RoomModel>() : nullptr;
    }
    // The door between map room `map` and the one before it.
    Door* DoorTo(size_t map) {
        return map >= 1 && map <= world.doors.size() ? world.doors[map - 1].object->GetComponent<Door>()
                                                     : nullptr;
    }
    platform::Vec3 DoorPosition(size_t map) { return world.doors[map - 1].object->transform().position(); }

    void HeroAt(const platform::Vec3& at) { hero->transform().SetPosition(at); }
    // Puts the hero in the door to map room `map`, on the side of the room before it (so he pays
    // into `map`), and lets a fixed step report it.
    void StepIntoDoor(size_t map) {
        HeroAt(DoorPosition(map) - platform::Vec3(0, 0, 1.5f));
        Seconds(0.03);
    }
    void StepOut(size_t map) {
        HeroAt(DoorPosition(map) - platform::Vec3(0, 0, 8));
        Seconds(0.03);
    }

    const RoomData& Saved(size_t index) { return SetInfo::GetRoom(manager->unlockData).at(index); }
    std::string PriceText(Door& d, int side) { return d.sides[static_cast<size_t>(side)].text_price->text; }
    std::string PercentText(Door& d, int side) {
        return d.sides[static_cast<size_t>(side)].text_percent->text;
    }

    BuiltWorld world;
    std::vector<std::string> toasts;
    std::vector<int> coinsWritten;
    int coinFlights = 0;
    int freeCoinOffers = 0;

private:
    platform::Connection coinChanges;
};

}  // namespace kaltor::world_tests
