/*
 * Checks how the monster catalogue, the room spawn table and the map layout are read, and the
 * small helpers for drop ids and resource names. The Parse functions return a value together with
 * an error for the caller to inspect, while the Load functions log the trouble and return an empty
 * result. Results belong to the caller here, so there is no shared table to clear between tests.
 */
#include "data/room_tables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "support/captured_log.h"

namespace kaltor {
namespace {

using platform::LogLevel;
using platform::testing::CapturedLog;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(MonsterCatalogue, RecordStartsFromItsDeclaredDefaults) {
    // The record gives its id alone, so the other values below are defaults. Tables that leave a
    // key out depend on them: changing a default changes each such record.
    auto parsed = ParseEnemyMsgs(R"({"enemies": [{"enemyID": 1004}]})", "Data/Enemies.json");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ASSERT_EQ(parsed.value.enemies.size(), 1u);
    const EnemyMessage& e = parsed.value.enemies[0];
    EXPECT_EQ(e.enemyID, 1004);
    EXPECT_EQ(e.enemyLevel, 1);
    EXPECT_EQ(e.enemyType, EnemyType::def);
    EXPECT_EQ(e.attackType, EnemyAttackType::combat);
    EXPECT_EQ(e.moveType, EnemyMoveType::ground);
    EXPECT_EQ(e.modelName, "Bat");
    EXPECT_THAT(e.weaponName, ElementsAre("Near_1"));
    EXPECT_FLOAT_EQ(e.track_Distance, 10);
    EXPECT_FLOAT_EQ(e.attack_Distance, 6);
    EXPECT_EQ(e.bulletPath, "");
    EXPECT_FLOAT_EQ(e.bulletHeight, 1);
    EXPECT_FLOAT_EQ(e.bulletDistance, 1);
    EXPECT_FLOAT_EQ(e.attackWait, 0.3f);
    EXPECT_FLOAT_EQ(e.attackRate, 1);
    EXPECT_FLOAT_EQ(e.moveSpeed, 3);
    EXPECT_EQ(e.drop_Coin, 10);
    EXPECT_EQ(e.drop_Gem, 0);
    EXPECT_EQ(e.drop_Stone, 0);
    EXPECT_EQ(e.split_ID, 0);
}

TEST(MonsterCatalogue, KeysOverwriteDefaultsAndEnumsAreIntegers) {
    auto parsed = ParseEnemyMsgs(R"({"enemies": [{"enemyID": 1031, "enemyType": 2, "attackType": 1,
        "moveType": 1, "weaponName": ["Remote_8", "Boss_2"], "attackRate": 2}]})",
                                 "Data/Enemies.json");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const EnemyMessage& e = parsed.value.enemies[0];
    // Tables store the enum's number, so the enumerator values are part of the file format: 2 has
    // to stay boss, and 1 has to stay range for attackType and flying for moveType.
    EXPECT_EQ(e.enemyType, EnemyType::boss);
    EXPECT_EQ(e.attackType, EnemyAttackType::range);
    EXPECT_EQ(e.moveType, EnemyMoveType::flying);
    EXPECT_THAT(e.weaponName, ElementsAre("Remote_8", "Boss_2"));  // the default "Near_1" is replaced
    EXPECT_FLOAT_EQ(e.attackRate, 2);
}

class CatalogueIndexTest : public ::testing::Test {
protected:
    CapturedLog log;
};

TEST_F(CatalogueIndexTest, RepeatedEnemyIdKeepsTheFirstRecordAndSaysWhichFileAndId) {
    EnemyIndex index = LoadEnemyIndex(R"({"enemies": [
        {"enemyID": 1000, "modelName": "Slime"},
        {"enemyID": 1001, "modelName": "Bat"},
        {"enemyID": 1000, "modelName": "Golem"}
    ]})",
                                      "Data/Enemies.json");
    // Three records give two entries, since the second 1000 is dropped and not merged. The warning
    // calls it record 2 because records count from 0.
    ASSERT_EQ(index.size(), 2u);
    EXPECT_EQ(FindEnemy(index, 1000)->modelName, "Slime");
    EXPECT_THAT(log.Texts(LogLevel::Warning),
                ElementsAre(AllOf(HasSubstr("Data/Enemies.json"), HasSubstr("1000"), HasSubstr("record 2"))));
}

TEST_F(CatalogueIndexTest, PointsNamingOneIdShareOneRecord) {
    EnemyIndex index = LoadEnemyIndex(R"({"enemies": [{"enemyID": 1017}]})");
    EnemyMessage* first = FindEnemy(index, 1017);
    EnemyMessage* second = FindEnemy(index, 1017);
    ASSERT_NE(first, nullptr);
    // Both lookups give the address of one record, so a level or type set for one spawn point also
    // shows at other points that name the same id.
    first->enemyLevel = 3;
    first->enemyType = EnemyType::elite;
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->enemyLevel, 3);
    EXPECT_EQ(FindEnemy(index, 1018), nullptr);
}

TEST_F(CatalogueIndexTest, BrokenCatalogueNamesFileAndFieldAndGivesNoRecords) {
    // A true is not read as the number 1. One bad field costs the whole catalogue, including the
    // valid record 1000 before it.
    EnemyIndex index = LoadEnemyIndex(
        R"({"enemies": [{"enemyID": 1000}, {"enemyID": 1001, "moveSpeed": true}]})", "Data/Enemies.json");
    EXPECT_THAT(index, IsEmpty());
    EXPECT_THAT(log.Texts(LogLevel::Error),
                ElementsAre(AllOf(HasSubstr("Data/Enemies.json"), HasSubstr("enemies[1].moveSpeed"))));
}

TEST(RoomSpawnTable, RoomsAndPointsStartFromTheirDefaults) {
    // The first point sets some keys and the second is an empty object, so that a partly filled
    // and a wholly default point are checked in the same room.
    auto parsed = ParseRooms(R"({"roomMessages": [
        {"room_ID": 7, "unlock_Level": 7, "room_Pos": {"x": 30.5, "z": 95}, "points": [
            {"monsterID": 1031, "monsterType": 2, "dropGem": false, "spwanPosition": {"x": 1, "y": 2, "z": 3}},
            {}
        ]}
    ]})",
                             "Data/RoomMessage.json");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ASSERT_EQ(parsed.value.roomMessages.size(), 1u);
    const RoomMessage& room = parsed.value.roomMessages[0];
    EXPECT_EQ(room.room_ID, 7);
    // The table leaves y out, and a missing part of a position stays 0.
    EXPECT_EQ(room.room_Pos, (Vec3Record{30.5f, 0, 95}));
    EXPECT_FLOAT_EQ(room.relife_def, 30);
    EXPECT_FLOAT_EQ(room.relife_elite, 60);
    EXPECT_FLOAT_EQ(room.relife_boss, 300);
    EXPECT_FLOAT_EQ(room.relife_def_exBoss, 30);
    ASSERT_EQ(room.points.size(), 2u);

    const MonsterPoints& boss = room.points[0];
    EXPECT_EQ(boss.monsterType, EnemyType::boss);
    EXPECT_FALSE(boss.dropGem);
    EXPECT_TRUE(boss.dropCoin);
    EXPECT_TRUE(boss.dropStone);
    EXPECT_EQ(boss.spwanPosition.ToVec3(), platform::Vec3(1, 2, 3));

    const MonsterPoints& blank = room.points[1];
    EXPECT_EQ(blank.monsterID, 1000);
    EXPECT_EQ(blank.monsterLevel, 1);
    EXPECT_EQ(blank.monsterType, EnemyType::def);
    EXPECT_EQ(blank.spwanPosition, Vec3Record{});
}

TEST(RoomSpawnTable, BrokenTableNamesFileAndFieldAndGivesNoRooms) {
    CapturedLog log;
    // The number 1 is not read as true either. The path in the message goes through both nested
    // lists, down to the point that holds the bad value.
    Rooms rooms = LoadRooms(R"({"roomMessages": [{"room_ID": 1, "points": [{"dropCoin": 1}]}]})",
                            "Data/RoomMessage.json");
    EXPECT_THAT(rooms.roomMessages, IsEmpty());
    EXPECT_THAT(log.Texts(LogLevel::Error),
                ElementsAre(AllOf(HasSubstr("Data/RoomMessage.json"),
                                  HasSubstr("roomMessages[0].points[0].dropCoin"))));
}

TEST(RoomSpawnTable, WrittenTableReadsBackTheSame) {
    Rooms rooms;
    RoomMessage room;
    room.room_ID = 11;
    room.room_Pos = Vec3Record::From(platform::Vec3(30.9017f, 0, -95.1057f));
    MonsterPoints point;
    point.monsterID = 1010;
    point.monsterType = EnemyType::boss;
    point.spwanPosition = {-7, 0, 5};
    // Two equal points are allowed: unlike catalogue records, they are not dropped as repeats.
    room.points = {point, point};
    rooms.roomMessages = {room};

    std::string text = platform::WriteRecord(rooms);
    auto back = ParseRooms(text, "written");
    ASSERT_TRUE(back.ok()) << back.error;
    // Getting the same text again shows that fractions such as 30.9017 survive writing and reading
    // without drifting.
    EXPECT_EQ(platform::WriteRecord(back.value), text);
    // Pins the spelling of the key. If the field were renamed, the round trip above would still
    // pass, because writing and reading would change together, but tables that use this key would
    // lose their positions.
    EXPECT_THAT(text, HasSubstr("\"spwanPosition\":{\"x\":-7"));
}

TEST(MapLayout, ReadsTheToolsLayoutWithTheHubFirst) {
    auto parsed = ParseMapLayout(R"({"room": [
        {"id": 0, "rootid": -1, "mapname": "Ground/Ground_0"},
        {"id": 7, "rootid": 6, "position": {"x": 30.9, "y": 0, "z": 95.1}, "bridgeRota": {"y": 18},
         "mapname": "Ground_1/Ground_0"}
    ]})",
                                 "MapPos.txt");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ASSERT_EQ(parsed.value.room.size(), 2u);
    // Entries keep the order of the file, so the hub, whose rootid is -1, stays at index 0.
    EXPECT_EQ(parsed.value.room[0].rootid, -1);
    EXPECT_EQ(parsed.value.room[1].mapname, "Ground_1/Ground_0");
    EXPECT_FLOAT_EQ(parsed.value.room[1].bridgeRota.y, 18);
    EXPECT_FLOAT_EQ(parsed.value.room[1].position.z, 95.1f);
}

TEST(DropIdentity, CombinesMonsterAndRoom) {
    // The id is room × 100000 + monster: 2 × 100000 + 1017 = 201017. Monster ids must stay below
    // 100000 to keep pairs apart, since 101017 in room 0 would equal 1017 in room 1.
    EXPECT_EQ(DropIDOf(1017, 2), 201017);
    EXPECT_EQ(DropIDOf(1029, 16), 1601029);
    EXPECT_EQ(DropIDOf(1000, 0), 1000);
    // 30000 × 100000 + 1000 = 3000001000 is above the highest int, 2147483647, so the result stops
    // there.
    EXPECT_EQ(DropIDOf(1000, 30000), std::numeric_limits<int>::max());  // no wrap-around into a real id
}

TEST(ResourceVocabulary, NamesTheModelsAndWeaponsTheTemplatesProvide) {
    EXPECT_TRUE(IsEnemyModelName("RatAssassin"));
    // Names must match whole and in the same case, so neither a numbered variant nor a lower-case
    // form counts.
    EXPECT_FALSE(IsEnemyModelName("Orc_2"));
    EXPECT_FALSE(IsEnemyModelName("orc"));
    EXPECT_TRUE(IsEnemyWeaponName("Remote_10"));
    EXPECT_TRUE(IsEnemyWeaponName("Near_5"));
    EXPECT_FALSE(IsEnemyWeaponName("Remote_11"));
    EXPECT_FALSE(IsEnemyWeaponName(""));
    // Places count from 0, so index 15 is slot 16. The order of the list matters as well as its
    // names: a weapon inserted before this one would shift the slot.
    EXPECT_EQ(kEnemyWeaponNames[15], "Remote_8");  // the editor's slot 16

    // Melee is a narrower group than the weapon names as a whole: a Near weapon belongs to it,
    // while the Boss and Remote ones here do not.
    EXPECT_TRUE(IsMeleeWeaponName("Near_4"));
    EXPECT_FALSE(IsMeleeWeaponName("Boss_1"));
    EXPECT_FALSE(IsMeleeWeaponName("Remote_1"));
}

}  // namespace
}  // namespace kaltor
