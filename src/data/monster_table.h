#pragma once
// The monster table: the base strength of each monster kind and how it grows with the monster's
// level. Every monster that spawns takes its life, attack and experience from the record of its kind
// (10000 for normal monsters, 10001 for bosses), scaled to its level.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/json_records.h"

namespace kaltor {

inline constexpr std::string_view kMonsterTablePath = "Data/Monsters";

inline constexpr int kNormalMonsterID = 10000;
inline constexpr int kBossMonsterID = 10001;

// The outputs (Hp, Exp, Move_Speed, Coin_Count, Attack, Percent_Hp, Percent_Attack) hold the values
// of the last SetLevel. The record is shared by every monster of its kind, so they are the values of
// the monster that spawned last; a monster copies what it needs at once.
struct Monster {
    int ID = 0;
    int type = 0;
    int Hp = 0;
    int Exp = 0;
    int Move_Speed = 0;
    int Coin_Count = 0;
    int Attack = 0;
    float Coin_Percent = 0;
    float Model_Scal = 0;
    float Percent_Hp = 0;
    float Percent_Exp = 1.2f;
    float Percent_Move_Speed = 1.08f;
    float Percent_Coin_Count = 1.5f;
    float Percent_Attack = 0;
    float Percent_Attack2 = 1.85f;
    int default_Hp = 600;
    int default_Exp = 10;
    float default_Move_Speed = 1.5f;
    int default_Coin_Count = 1;
    int level = 1;
    int default_Attack = 18;
    std::string modelName;  // the model resource the kind was authored with; play does not read it

    int Level() const { return level; }
    // Recomputes the outputs for `newLevel`, growing the level-1 values step by step. Results beyond
    // the int range (very high levels) saturate at its ends.
    void SetLevel(int newLevel);
};

template <class V>
void VisitFields(V& v, Monster& m) {
    v("ID", m.ID);
    v("type", m.type);
    v("Hp", m.Hp);
    v("Exp", m.Exp);
    v("Move_Speed", m.Move_Speed);
    v("Coin_Count", m.Coin_Count);
    v("Attack", m.Attack);
    v("Coin_Percent", m.Coin_Percent);
    v("Model_Scal", m.Model_Scal);
    v("Percent_Hp", m.Percent_Hp);
    v("Percent_Exp", m.Percent_Exp);
    v("Percent_Move_Speed", m.Percent_Move_Speed);
    v("Percent_Coin_Count", m.Percent_Coin_Count);
    v("Percent_Attack", m.Percent_Attack);
    v("Percent_Attack2", m.Percent_Attack2);
    v("default_Hp", m.default_Hp);
    v("default_Exp", m.default_Exp);
    v("default_Move_Speed", m.default_Move_Speed);
    v("default_Coin_Count", m.default_Coin_Count);
    v("level", m.level);
    v("default_Attack", m.default_Attack);
    v("modelName", m.modelName);
}

// The text's top level: {"monsters": [ ... ]}.
struct MonsterTable {
    std::vector<Monster> monsters;
};

template <class V>
void VisitFields(V& v, MonsterTable& t) {
    v("monsters", t.monsters);
}

class MonsterInfo {
public:
    // Replaces MonsterDic with the records of `text`. A repeated ID keeps the first record and is
    // reported; a text that does not parse is reported (file, record, field) and leaves the table
    // empty. Returns whether the text parsed. `fileName` names the text in messages.
    static bool Init(std::string_view text, std::string_view fileName = kMonsterTablePath);
    // The record, or nullptr when no record has that ID. Pointers stay valid until the next Init.
    static Monster* GetMonsterByID(int id);

    static inline std::map<int, Monster> MonsterDic;
};

}  // namespace kaltor
