// An unlock list with no rooms in it still parses, so nothing else would tell the author that every
// door of the world has become one that can never be paid.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "enemies/enemy_spawner_rig.h"

namespace kaltor {
namespace {

class EmptyUnlockListTest : public enemy_tests::SpawnerTest,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(EmptyUnlockListTest, SaysThatNoRoomCanBeOpened) {
    platform::GameObject& go = engine->scene().CreateObject("EnemyManager");
    EnemyManager& manager = go.AddComponent<EnemyManager>();
    manager.Enemies = enemy_tests::SpawnCatalogue();
    manager.RoomMessage = enemy_tests::RoomTable({});
    manager.unlockData = GetParam();
    manager.Init();
    EXPECT_TRUE(manager.unlockMsg.empty());
    const auto said = std::count_if(logged.begin(), logged.end(), [](const std::string& line) {
        return line.find("room unlock list") != std::string::npos &&
               line.find("no room can be opened") != std::string::npos;
    });
    EXPECT_EQ(said, 1) << ::testing::PrintToString(logged);
}

INSTANTIATE_TEST_SUITE_P(NoRecords, EmptyUnlockListTest,
                         ::testing::Values("{}", R"({"roomDatas": []})", R"({"roomData": [{"id": 1}]})"));

}  // namespace
}  // namespace kaltor
