#pragma once
// Where the offline-earning characters stand and what each earns (content/Data/OfflineEarners): the
// values set on each character's scene object. Positions are at home, in world units.
//
// A character is known by its kind and boss drop id, which also name its saved keys; two entries with
// the same pair would share one purse, so the second is left out. So is an entry without a template
// or a boss, or whose position is not a finite point.

#include <string>
#include <string_view>
#include <vector>

#include "data/room_tables.h"
#include "story/offline_earning_rules.h"

#include "platform/json/json_records.h"

namespace kaltor {

inline constexpr std::string_view kOfflineEarnerTablePath = "Data/OfflineEarners";

struct OfflineEarnerEntry {
    std::string templatePath;  // the character's model and trigger volume
    Vec3Record position;
    float yaw = 0;  // degrees about the vertical axis
    OfflieType mtype = OfflieType::coin;
    int bossID = 0;
    int unlockLevel = 0;
    float earnings_Size = 0;  // per hour, for a coin character
    int maxTimeLength = kDefaultOfflineCapSeconds;
    float namePoint = 2.6f;
};

template <class V>
void VisitFields(V& v, OfflineEarnerEntry& e) {
    v("template", e.templatePath);
    v("position", e.position);
    v("yaw", e.yaw);
    v("mtype", e.mtype);
    v("bossID", e.bossID);
    v("unlockLevel", e.unlockLevel);
    v("earnings_Size", e.earnings_Size);
    v("maxTimeLength", e.maxTimeLength);
    v("namePoint", e.namePoint);
}

struct OfflineEarnerTable {
    std::vector<OfflineEarnerEntry> earners;
};

template <class V>
void VisitFields(V& v, OfflineEarnerTable& t) {
    v("earners", t.earners);
}

struct OfflineEarnerPlan {
    std::vector<OfflineEarnerEntry> earners;  // the usable entries, in table order
    std::vector<std::string> problems;        // one line for each entry left out, or the parse error
};

// The usable entries of the table text; a text that does not parse gives none and says why.
OfflineEarnerPlan PlanOfflineEarners(std::string_view text,
                                     std::string_view fileName = kOfflineEarnerTablePath);

}  // namespace kaltor
