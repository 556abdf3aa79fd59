#pragma once
// The records of the two skill texts: {"skillDatas": [ ... ]}. The skill list text describes the
// coin skills, the talents' names and descriptions, and the skills that items point at by id.

#include <string>
#include <vector>

#include "platform/json/json_records.h"
#include "progress/skilltype.h"

namespace kaltor {

struct SkillData {
    Skilltype type = Skilltype::攻击力;
    // Items (Equipment.skillID) and talent slots refer to a record by this id.
    int skillID = 0;
    // Sprite name under "Skill/List/".
    std::string iconName;
    int coinbyLevel = 1500;  // authoring value; play prices come from SkillMessage::GetCoin
    int coinAdd = 500;       // authoring value
    float percent = 0;       // authoring value
    float coolTime = 0;      // authoring value
    int level = 0;           // the level a list row shows before the saved level is read
    // One entry per language column; an empty entry falls back to column 0.
    std::vector<std::string> skillNames;
    // A "&" splits the text into the part before the value and the part after it.
    std::vector<std::string> describe;
    std::vector<std::string> describe2;
};

template <class V>
void VisitFields(V& v, SkillData& s) {
    v("type", s.type);
    v("skillID", s.skillID);
    v("iconName", s.iconName);
    v("coinbyLevel", s.coinbyLevel);
    v("coinAdd", s.coinAdd);
    v("percent", s.percent);
    v("coolTime", s.coolTime);
    v("level", s.level);
    v("skillNames", s.skillNames);
    v("describe", s.describe);
    v("describe2", s.describe2);
}

struct SkillLibrary {
    std::vector<SkillData> skillDatas;
};

template <class V>
void VisitFields(V& v, SkillLibrary& library) {
    v("skillDatas", library.skillDatas);
}

}  // namespace kaltor
