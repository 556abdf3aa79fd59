#pragma once
// Which monsters exist and how each behaves (the monster catalogue), which spawn points each room has
// and how fast its monsters come back (the room spawn table), and where the map tool put the rooms
// (the map layout). The room unlock list is progress/room_data.h.

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/enemy_types.h"
#include "platform/json/json_records.h"
#include "platform/math.h"
#include "platform/numbers/saturating.h"

namespace kaltor {

inline constexpr std::string_view kEnemyCataloguePath = "Data/Enemies";
inline constexpr std::string_view kRoomTablePath = "Data/RoomMessage";
inline constexpr std::string_view kRoomUnlockListPath = "Data/unlockData";

// Resource folders of a catalogue record's model and weapons.
inline constexpr std::string_view kEnemyModelFolder = "Enemy/Models/";
inline constexpr std::string_view kEnemyWeaponFolder = "Enemy/Weapon/";

inline constexpr std::array<std::string_view, 18> kEnemyModelNames{
    "Orc",           "RatAssassin", "CrabMonster", "Werewolf", "Specter",     "BlackKnight",
    "LizardWarrior", "Slime",       "FlyingDemon", "Dragon",   "Bat",         "EvilMage",
    "WormMonster",   "Golem",       "Spider",      "Skeleton", "TurtleShell", "MonsterPlant"};

// In the order the catalogue editor numbers its weapon slots (slot value = position + 1).
inline constexpr std::array<std::string_view, 18> kEnemyWeaponNames{
    "Near_1",   "Near_2",   "Near_3",   "Boss_1",   "Boss_2",   "Boss_3",
    "Boss_4",   "Boss_5",   "Remote_1", "Remote_2", "Remote_3", "Remote_4",
    "Remote_5", "Remote_6", "Remote_7", "Remote_8", "Remote_9", "Remote_10"};

// Melee weapons that only the model tool hands out; the catalogue editor cannot choose them.
inline constexpr std::array<std::string_view, 2> kExtraMeleeWeaponNames{"Near_4", "Near_5"};

bool IsEnemyModelName(std::string_view name);
// Any weapon the templates may be asked for: the editor's list and the model tool's extra ones.
bool IsEnemyWeaponName(std::string_view name);
// A monster holding such a weapon plays the melee attack sound.
bool IsMeleeWeaponName(std::string_view name);

// A position or an angle triple as the tables store it: {"x":..,"y":..,"z":..}.
struct Vec3Record {
    float x = 0;
    float y = 0;
    float z = 0;

    platform::Vec3 ToVec3() const { return {x, y, z}; }
    static Vec3Record From(const platform::Vec3& v) { return {v.x, v.y, v.z}; }
    friend bool operator==(const Vec3Record&, const Vec3Record&) = default;
};

template <class V>
void VisitFields(V& v, Vec3Record& r) {
    v("x", r.x);
    v("y", r.y);
    v("z", r.z);
}

// One monster kind of the catalogue. The spawn points that name the same enemyID share one record:
// each writes its own level and type into it when it is set up.
struct EnemyMessage {
    int enemyID = 10000;
    int enemyLevel = 1;
    EnemyType enemyType = EnemyType::def;
    EnemyAttackType attackType = EnemyAttackType::combat;
    EnemyMoveType moveType = EnemyMoveType::ground;
    std::string modelName = "Bat";
    std::vector<std::string> weaponName{"Near_1"};  // attached in order; the last one stays
    float track_Distance = 10;
    float attack_Distance = 6;
    std::string bulletPath;  // shorter than 10 characters: the weapon keeps its own projectile
    float bulletHeight = 1;
    float bulletDistance = 1;
    float attackWait = 0.3f;  // seconds from the attack animation to the blow landing
    float attackRate = 1;     // seconds per attack cycle before the level factor
    float moveSpeed = 3;      // units per second
    int drop_Coin = 10;       // the drop amounts here are not used: spawn points compute their own
    int drop_Gem = 0;
    int drop_Stone = 0;
    int split_ID = 0;  // enemyID of a split monster; 0 for none
};

template <class V>
void VisitFields(V& v, EnemyMessage& e) {
    v("enemyID", e.enemyID);
    v("enemyLevel", e.enemyLevel);
    v("enemyType", e.enemyType);
    v("attackType", e.attackType);
    v("moveType", e.moveType);
    v("modelName", e.modelName);
    v("weaponName", e.weaponName);
    v("track_Distance", e.track_Distance);
    v("attack_Distance", e.attack_Distance);
    v("bulletPath", e.bulletPath);
    v("bulletHeight", e.bulletHeight);
    v("bulletDistance", e.bulletDistance);
    v("attackWait", e.attackWait);
    v("attackRate", e.attackRate);
    v("moveSpeed", e.moveSpeed);
    v("drop_Coin", e.drop_Coin);
    v("drop_Gem", e.drop_Gem);
    v("drop_Stone", e.drop_Stone);
    v("split_ID", e.split_ID);
}

struct EnemyMsgs {
    std::vector<EnemyMessage> enemies;
};

template <class V>
void VisitFields(V& v, EnemyMsgs& m) {
    v("enemies", m.enemies);
}

struct MonsterPoints {
    int monsterID = 1000;  // enemyID of the catalogue record
    int monsterLevel = 1;
    EnemyType monsterType = EnemyType::def;  // also picks the respawn time
    bool dropCoin = true;
    bool dropGem = true;
    bool dropStone = true;
    Vec3Record spwanPosition;  // relative to the room
};

template <class V>
void VisitFields(V& v, MonsterPoints& p) {
    v("monsterID", p.monsterID);
    v("monsterLevel", p.monsterLevel);
    v("monsterType", p.monsterType);
    v("dropCoin", p.dropCoin);
    v("dropGem", p.dropGem);
    v("dropStone", p.dropStone);
    v("spwanPosition", p.spwanPosition);
}

struct RoomMessage {
    int room_ID = 0;
    int unlock_Level = 0;  // the room's level
    Vec3Record room_Pos;
    std::vector<MonsterPoints> points;
    float relife_def = 30;  // respawn seconds by point type
    float relife_elite = 60;
    float relife_boss = 300;
    float relife_def_exBoss = 30;  // not used
};

template <class V>
void VisitFields(V& v, RoomMessage& r) {
    v("room_ID", r.room_ID);
    v("unlock_Level", r.unlock_Level);
    v("room_Pos", r.room_Pos);
    v("points", r.points);
    v("relife_def", r.relife_def);
    v("relife_elite", r.relife_elite);
    v("relife_boss", r.relife_boss);
    v("relife_def_exBoss", r.relife_def_exBoss);
}

// Entry i configures room i + 1; the hub (room 0) has none.
struct Rooms {
    std::vector<RoomMessage> roomMessages;
};

template <class V>
void VisitFields(V& v, Rooms& r) {
    v("roomMessages", r.roomMessages);
}

// The map tool's layout: one record per room, the hub first.
struct room {
    int id = 0;
    int rootid = 0;  // build index; -1 for the hub
    Vec3Record position;
    Vec3Record bridgePos;
    Vec3Record bridgeRota;  // Euler angles
    std::string mapname;    // ground resource name
};

template <class V>
void VisitFields(V& v, room& r) {
    v("id", r.id);
    v("rootid", r.rootid);
    v("position", r.position);
    v("bridgePos", r.bridgePos);
    v("bridgeRota", r.bridgeRota);
    v("mapname", r.mapname);
}

struct rooms {
    std::vector<kaltor::room> room;
};

template <class V>
void VisitFields(V& v, rooms& r) {
    v("room", r.room);
}

platform::Parsed<EnemyMsgs> ParseEnemyMsgs(std::string_view text, std::string_view fileName);
platform::Parsed<Rooms> ParseRooms(std::string_view text, std::string_view fileName);
platform::Parsed<rooms> ParseMapLayout(std::string_view text, std::string_view fileName);

// The catalogue by enemyID. Records live in the map, so a pointer to one stays valid (and shared by
// every spawn point that names it) as long as the index does.
using EnemyIndex = std::map<int, EnemyMessage>;

// A repeated enemyID keeps the first record and is reported with `fileName`.
EnemyIndex IndexEnemies(const std::vector<EnemyMessage>& enemies, std::string_view fileName);
// Parses and indexes the catalogue; a text that does not parse is reported and gives an empty index.
EnemyIndex LoadEnemyIndex(std::string_view text, std::string_view fileName = kEnemyCataloguePath);
// The record with that enemyID, or nullptr.
EnemyMessage* FindEnemy(EnemyIndex& index, int enemyID);

// Parses the room spawn table; a text that does not parse is reported and gives no rooms.
Rooms LoadRooms(std::string_view text, std::string_view fileName = kRoomTablePath);

// The identity of a spawn point in timers, boss drops, tasks and story triggers.
inline constexpr int kDropIDRoomFactor = 100000;
// Saturates rather than wrapping for ids far outside the tables' range.
inline int DropIDOf(int enemyID, int roomID) {
    return platform::SaturatingAdd(enemyID, platform::SaturatingMul(roomID, kDropIDRoomFactor));
}

}  // namespace kaltor
