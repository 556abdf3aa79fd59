// The tables that come with the game, read from the source content folder: each loads cleanly, and
// they agree with each other, with the resources the templates provide, and with the ids that the
// story, the tasks and the drop rules name.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "data/level_table.h"
#include "data/monster_table.h"
#include "data/room_tables.h"
#include "progress/room_data.h"
#include "support/captured_log.h"
#include "support/content_files.h"

namespace kaltor {
namespace {

using platform::testing::CapturedLog;
using ::testing::IsEmpty;

// The tables are named without their ".json", as the game's resources name them.
std::string ReadContent(std::string_view path) {
    return testing::ReadContentFile(std::string(path) + ".json");
}

const RoomMessage* FindRoom(const Rooms& rooms, int roomID) {
    for (const auto& room : rooms.roomMessages)
        if (room.room_ID == roomID) return &room;
    return nullptr;
}

class ContentTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        monstersLoaded = MonsterInfo::Init(ReadContent(kMonsterTablePath), kMonsterTablePath);
        levelsLoaded = GameData::Init(ReadContent(kLevelTablePath), kLevelTablePath);
        catalogue = LoadEnemyIndex(ReadContent(kEnemyCataloguePath));
        rooms = LoadRooms(ReadContent(kRoomTablePath));
        auto parsed = platform::ParseRecord<RoomList>(ReadContent(kRoomUnlockListPath), kRoomUnlockListPath);
        unlockListError = parsed.error;
        unlockList = std::move(parsed.value);
    }
    ~ContentTablesTest() override {
        MonsterInfo::MonsterDic.clear();
        GameData::levels.clear();
    }

    CapturedLog log;
    bool monstersLoaded = false;
    bool levelsLoaded = false;
    EnemyIndex catalogue;
    Rooms rooms;
    RoomList unlockList;
    std::string unlockListError;
};

TEST_F(ContentTablesTest, EveryTableLoadsWithoutAComplaint) {
    EXPECT_TRUE(monstersLoaded);
    EXPECT_TRUE(levelsLoaded);
    EXPECT_EQ(unlockListError, "");
    EXPECT_THAT(log.Lines(), IsEmpty()) << log.Lines().front().text;
    EXPECT_NE(MonsterInfo::GetMonsterByID(kNormalMonsterID), nullptr);
    EXPECT_NE(MonsterInfo::GetMonsterByID(kBossMonsterID), nullptr);
    EXPECT_EQ(GameData::levels.size(), 16u);
    EXPECT_FALSE(catalogue.empty());
}

TEST_F(ContentTablesTest, RoomsOneToSixteenInOrderOnTheMapRings) {
    ASSERT_EQ(rooms.roomMessages.size(), 16u);
    // The map tool's layout: a ring of 6 rooms 50 units from the hub and a ring of 10 at 100, the
    // first room of each ring at 0 and 18 degrees from the hub's forward axis.
    const int ringSize[] = {6, 10};
    const float firstAngle[] = {0, 18};
    int index = 0;
    for (int ring = 0; ring < 2; ++ring) {
        for (int k = 0; k < ringSize[ring]; ++k, ++index) {
            const RoomMessage& room = rooms.roomMessages[index];
            EXPECT_EQ(room.room_ID, index + 1);
            float degrees =
                360.0f / static_cast<float>(ringSize[ring]) * static_cast<float>(k) + firstAngle[ring];
            float radians = degrees * 3.14159265f / 180.0f;
            float distance = 50.0f * static_cast<float>(ring + 1);
            SCOPED_TRACE(room.room_ID);
            EXPECT_NEAR(room.room_Pos.x, std::sin(radians) * distance, 1e-3);
            EXPECT_EQ(room.room_Pos.y, 0);
            EXPECT_NEAR(room.room_Pos.z, std::cos(radians) * distance, 1e-3);
            EXPECT_FALSE(room.points.empty());
        }
    }
}

TEST_F(ContentTablesTest, EverySpawnPointNamesACatalogueRecord) {
    for (const auto& room : rooms.roomMessages) {
        for (std::size_t i = 0; i < room.points.size(); ++i) {
            const MonsterPoints& point = room.points[i];
            EXPECT_NE(FindEnemy(catalogue, point.monsterID), nullptr)
                << "room " << room.room_ID << " point " << i << " names monster " << point.monsterID;
            EXPECT_GE(point.monsterLevel, 1);
            // Points stay well inside the leash around the room centre.
            EXPECT_LT(std::hypot(point.spwanPosition.x, point.spwanPosition.z), 20.0f);
        }
    }
}

TEST_F(ContentTablesTest, CatalogueUsesOnlyModelsAndWeaponsTheTemplatesProvide) {
    for (const auto& [id, enemy] : catalogue) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(IsEnemyModelName(enemy.modelName)) << enemy.modelName;
        ASSERT_FALSE(enemy.weaponName.empty());
        for (const auto& weapon : enemy.weaponName) {
            EXPECT_NE(std::find(kEnemyWeaponNames.begin(), kEnemyWeaponNames.end(), weapon),
                      kEnemyWeaponNames.end())
                << weapon;
        }
        EXPECT_GT(enemy.attackRate, 0);
        EXPECT_GT(enemy.attack_Distance, 0);
        EXPECT_GE(enemy.track_Distance, enemy.attack_Distance);
    }
}

// A shared record ends up with the level of the point set up last, and that level picks the attack
// rate factor of every monster made from it; keeping each record within one band keeps that harmless.
TEST_F(ContentTablesTest, EachRecordIsUsedWithinOneAttackRateBand) {
    std::map<int, std::set<int>> bands;
    for (const auto& room : rooms.roomMessages)
        for (const auto& point : room.points)
            bands[point.monsterID].insert(point.monsterLevel < 10 ? 0 : point.monsterLevel <= 18 ? 1 : 2);
    for (const auto& [id, used] : bands) EXPECT_EQ(used.size(), 1u) << "monster " << id;
}

TEST_F(ContentTablesTest, ThirteenBossPointsEachWithItsOwnDropId) {
    std::set<int> bossDropIDs;
    int points = 0;
    for (const auto& room : rooms.roomMessages) {
        for (const auto& point : room.points) {
            ++points;
            if (point.monsterType != EnemyType::boss) continue;
            // Boss timers and first-kill rewards are kept per drop id.
            EXPECT_TRUE(bossDropIDs.insert(DropIDOf(point.monsterID, room.room_ID)).second)
                << "two bosses share the drop id " << DropIDOf(point.monsterID, room.room_ID);
        }
    }
    EXPECT_EQ(bossDropIDs.size(), 13u);
    EXPECT_GE(points, 180);
    EXPECT_LE(points, 240);
}

TEST_F(ContentTablesTest, StoryAndTaskTargetsExist) {
    std::map<int, EnemyType> dropIDs;
    for (const auto& room : rooms.roomMessages)
        for (const auto& point : room.points)
            dropIDs.emplace(DropIDOf(point.monsterID, room.room_ID), point.monsterType);
    EXPECT_TRUE(dropIDs.contains(201017));
    ASSERT_TRUE(dropIDs.contains(601019));
    EXPECT_EQ(dropIDs[601019], EnemyType::boss);  // its death also unlocks an offline-earnings character

    const RoomMessage* seven = FindRoom(rooms, 7);
    ASSERT_NE(seven, nullptr);
    EXPECT_FALSE(seven->points.empty());

    // The end character waits for the monsters of the first two points of room 11: its two bosses.
    const RoomMessage* eleven = FindRoom(rooms, 11);
    ASSERT_NE(eleven, nullptr);
    ASSERT_GE(eleven->points.size(), 2u);
    EXPECT_EQ(DropIDOf(eleven->points[0].monsterID, 11), 1101010);
    EXPECT_EQ(DropIDOf(eleven->points[1].monsterID, 11), 1101016);
    EXPECT_EQ(eleven->points[0].monsterType, EnemyType::boss);
    EXPECT_EQ(eleven->points[1].monsterType, EnemyType::boss);

    // The compose scene shows the monster of room 16's first point and waits for its death.
    const RoomMessage* sixteen = FindRoom(rooms, 16);
    ASSERT_NE(sixteen, nullptr);
    ASSERT_FALSE(sixteen->points.empty());
    EXPECT_EQ(DropIDOf(sixteen->points[0].monsterID, 16), 1601029);
    EXPECT_EQ(sixteen->points[0].monsterType, EnemyType::boss);
}

TEST_F(ContentTablesTest, UnlockListHasEveryRoomWithPayablePrices) {
    ASSERT_EQ(unlockList.roomDatas.size(), 16u);
    int previousNeed = -1;
    for (std::size_t i = 0; i < unlockList.roomDatas.size(); ++i) {
        const RoomData& data = unlockList.roomDatas[i];
        SCOPED_TRACE(data.id);
        EXPECT_EQ(data.id, static_cast<int>(i) + 1);
        EXPECT_EQ(data.curry, 0);
        // Doors take payments in slices of a twelfth: a price below 12 could never be paid.
        EXPECT_TRUE(data.need == 0 || data.need >= 12);
        EXPECT_GT(data.need, previousNeed);
        previousNeed = data.need;
    }
    EXPECT_TRUE(unlockList.roomDatas[0].isunlocked());
    EXPECT_FALSE(unlockList.roomDatas[1].isunlocked());
}

// Coins a spawn point drops per kill.
int CoinsPerKill(const MonsterPoints& point) {
    int level = point.monsterLevel;
    int coins = point.monsterType == EnemyType::boss    ? level * 1500 + level / 10 * 100
                : point.monsterType == EnemyType::elite ? level * 50 + level / 10 * 20
                                                        : level * 10 + level / 10 * 10;
    if (level >= 10 && !point.dropStone) coins = coins * 5 / 2;
    return point.dropCoin ? coins : 0;
}

// A new hero hits for about 100 once a second. The first room has to be over in a few minutes and pay
// for the second door.
TEST_F(ContentTablesTest, FirstRoomIsQuickAndPaysForTheSecondDoor) {
    const RoomMessage* first = FindRoom(rooms, 1);
    ASSERT_NE(first, nullptr);
    int coins = 0;
    int swings = 0;
    for (const auto& point : first->points) {
        coins += CoinsPerKill(point);
        Monster* kind = MonsterInfo::GetMonsterByID(point.monsterType == EnemyType::def ? kNormalMonsterID
                                                                                        : kBossMonsterID);
        ASSERT_NE(kind, nullptr);
        kind->SetLevel(point.monsterLevel);
        swings += (kind->Hp + 99) / 100;
        EXPECT_LE(kind->Attack, 20) << "a first-room monster must not overwhelm a 600-life hero";
    }
    EXPECT_LE(swings, 90);
    EXPECT_GE(coins, unlockList.roomDatas.at(1).need);
}

}  // namespace
}  // namespace kaltor
