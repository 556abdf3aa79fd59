/*
 * Checks enemy model and weapon names against fixed lists and turns the monster, room and map
 * layout texts into typed records. The catalogue passes through parsing, then indexing by enemyID,
 * and lookups hand out pointers into that index. Text that fails to parse in the two Load
 * functions is logged and becomes an empty result, so their callers get no error to handle.
 */
#include "data/room_tables.h"

#include <algorithm>

#include "data/repeated_ids.h"
#include "platform/log.h"

namespace kaltor {

namespace {

// The match is exact and case-sensitive; N lets the 18-name lists and the 2-name list share one
// search.
template <std::size_t N>
bool IsOneOf(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

bool IsEnemyModelName(std::string_view name) {
    return IsOneOf(kEnemyModelNames, name);
}

bool IsEnemyWeaponName(std::string_view name) {
    return IsOneOf(kEnemyWeaponNames, name) || IsOneOf(kExtraMeleeWeaponNames, name);
}

// Looks for the marker, not for list membership: "Near_4" passes and "Boss_1" does not, but so
// would an unlisted name containing "Near_".
bool IsMeleeWeaponName(std::string_view name) {
    return name.find("Near_") != std::string_view::npos;
}

platform::Parsed<EnemyMsgs> ParseEnemyMsgs(std::string_view text, std::string_view fileName) {
    return platform::ParseRecord<EnemyMsgs>(text, fileName);
}

platform::Parsed<Rooms> ParseRooms(std::string_view text, std::string_view fileName) {
    return platform::ParseRecord<Rooms>(text, fileName);
}

platform::Parsed<rooms> ParseMapLayout(std::string_view text, std::string_view fileName) {
    return platform::ParseRecord<rooms>(text, fileName);
}

EnemyIndex IndexEnemies(const std::vector<EnemyMessage>& enemies, std::string_view fileName) {
    EnemyIndex index;
    std::vector<RepeatedId> repeats;
    // emplace leaves an existing key alone, which is what keeps the first record. With enemyIDs 7,
    // 9, 7 the index holds records 0 and 1, and repeats gets {2, 7}.
    for (std::size_t i = 0; i < enemies.size(); ++i)
        if (!index.emplace(enemies[i].enemyID, enemies[i]).second) repeats.push_back({i, enemies[i].enemyID});
    LogRepeatedIds(platform::LogLevel::Warning, repeats,
                   [&](const RepeatedId& r) {
                       return fmt::format(
                           "{}: monster record {} repeats the enemyID {}; the first record with that enemyID "
                           "is kept and "
                           "this one is ignored; give it an enemyID of its own",
                           fileName, r.record, r.id);
                   },
                   {fileName, "enemyID", "ignored"});
    return index;
}

EnemyIndex LoadEnemyIndex(std::string_view text, std::string_view fileName) {
    auto parsed = ParseEnemyMsgs(text, fileName);
    if (!parsed.ok()) {
        platform::LogError("{}; the monster catalogue is left empty and no spawn point can make its monster",
                           parsed.error);
        return {};
    }
    // Text that parsed but lists nothing is only a warning and still goes through indexing, which
    // yields an empty map.
    if (parsed.value.enemies.empty())
        platform::LogWarning(
            "{}: the monster catalogue holds no monsters (its \"enemies\" list is missing or empty), so no "
            "spawn point can make its monster and the rooms stay empty; list the monsters under \"enemies\"",
            fileName);
    return IndexEnemies(parsed.value.enemies, fileName);
}

EnemyMessage* FindEnemy(EnemyIndex& index, int enemyID) {
    // find is used because operator[] would add a default record for an unknown enemyID.
    auto it = index.find(enemyID);
    return it == index.end() ? nullptr : &it->second;
}

Rooms LoadRooms(std::string_view text, std::string_view fileName) {
    auto parsed = ParseRooms(text, fileName);
    if (!parsed.ok()) {
        platform::LogError("{}; the room spawn table is left empty and the rooms get no spawn points",
                           parsed.error);
        return {};
    }
    // The value is a member of a local, so without the move the whole room list would be copied.
    return std::move(parsed.value);
}

}  // namespace kaltor
