#pragma once
// The level table: monster groups, drops and coin lists per game level. It is loaded and kept with
// the other tables; play does not read it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/json_records.h"

namespace kaltor {

inline constexpr std::string_view kLevelTablePath = "Data/Levels";

// A monster or a prop of a level, with its chance among the others of its list.
struct LevelMonster {
    int ID = 0;
    int level = 1;
    int weight = 1;
};

struct LevelProp {
    int ID = 0;
    int level = 1;
    int weight = 1;
};

template <class V>
void VisitFields(V& v, LevelMonster& m) {
    v("ID", m.ID);
    v("level", m.level);
    v("weight", m.weight);
}

template <class V>
void VisitFields(V& v, LevelProp& p) {
    v("ID", p.ID);
    v("level", p.level);
    v("weight", p.weight);
}

// Coin lists can be edited as text: whole numbers separated by "," or the full-width "，".
// Nullopt when a piece is not a whole number; blank text is an empty list.
std::optional<std::vector<int>> ParseCoinList(std::string_view text);
std::string JoinCoinList(const std::vector<int>& coins);

struct MonsterGroup {
    int Monster_Count = 50;
    float Monster_Build_Cycle = 2;
    int Monster_Build_Range_Min = 1;
    int Monster_Build_Range_Max = 1;
    std::vector<LevelMonster> Monsters;
    int Monster_Drop_Count = 0;
    std::vector<int> Monster_Coins{-1, 0, 0, 1, 1};
    std::vector<LevelProp> Monster_Props;
    LevelMonster Boss;  // ID 0 when the group has no boss
    int Boos_Drop_Count = 0;
    std::vector<int> Boss_Coins{-1, 0, 0, 1, 1};
    std::vector<LevelProp> Boss_Props;

    // Each Set replaces the list and returns true, or reports the bad piece, keeps the list and
    // returns false.
    bool SetMonsterCoins(std::string_view text);
    bool SetBossCoins(std::string_view text);
    std::string GetMonsterCoins() const { return JoinCoinList(Monster_Coins); }
    std::string GetBossCoins() const { return JoinCoinList(Boss_Coins); }
};

template <class V>
void VisitFields(V& v, MonsterGroup& g) {
    v("Monster_Count", g.Monster_Count);
    v("Monster_Build_Cycle", g.Monster_Build_Cycle);
    v("Monster_Build_Range_Min", g.Monster_Build_Range_Min);
    v("Monster_Build_Range_Max", g.Monster_Build_Range_Max);
    v("Monsters", g.Monsters);
    v("Monster_Drop_Count", g.Monster_Drop_Count);
    v("Monster_Coins", g.Monster_Coins);
    v("Monster_Props", g.Monster_Props);
    v("Boss", g.Boss);
    v("Boos_Drop_Count", g.Boos_Drop_Count);
    v("Boss_Coins", g.Boss_Coins);
    v("Boss_Props", g.Boss_Props);
}

struct LevelData {
    int LevelID = 0;
    std::vector<MonsterGroup> monsters;
    std::vector<int> Level_Coins{-1, 0, 0, 1, 1};
    std::vector<LevelProp> Level_Props;

    bool SetLevelCoins(std::string_view text);
    std::string GetLevelCoins() const { return JoinCoinList(Level_Coins); }
};

template <class V>
void VisitFields(V& v, LevelData& l) {
    v("LevelID", l.LevelID);
    v("monsters", l.monsters);
    v("Level_Coins", l.Level_Coins);
    v("Level_Props", l.Level_Props);
}

// The text's top level: {"levels": [ ... ]}.
struct LevelTable {
    std::vector<LevelData> levels;
};

template <class V>
void VisitFields(V& v, LevelTable& t) {
    v("levels", t.levels);
}

class GameData {
public:
    // Replaces `levels` with the records of `text`. A text that does not parse is reported (file,
    // record, field) and leaves the list empty. Returns whether the text parsed.
    static bool Init(std::string_view text, std::string_view fileName = kLevelTablePath);

    static inline std::vector<LevelData> levels;
};

}  // namespace kaltor
