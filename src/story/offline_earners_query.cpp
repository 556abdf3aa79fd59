/*
 * Copies the characters' values into plain views, so callers hold no pointers into the scene.
 * OfflineEarners() walks the live list, and the filter and the JSON text both build on its result.
 * Each call gives a fresh snapshot.
 */
#include "story/offline_earners_query.h"

#include <algorithm>

#include <fmt/format.h>

#include "story/npc_off_line_coin.h"

#include "platform/scene/transform.h"

namespace kaltor {

std::vector<OfflineEarnerView> OfflineEarners() {
    std::vector<OfflineEarnerView> views;
    for (const NPCOffLineCoin* npc : NPCOffLineCoin::All()) {
        OfflineEarnerView v;
        v.type = npc->mtype;
        v.bossID = npc->bossID;
        v.unlocked = npc->unlocked();
        v.earning = npc->earning();
        // Amount and seconds date from the last tick; a character not yet earning reports 0 for
        // both.
        v.amount = npc->earning() ? npc->earnings_Curry : 0;
        v.seconds = npc->earning() ? npc->timeSpan : 0;
        v.position = npc->transform().position();
        views.push_back(v);
    }
    return views;
}

std::vector<OfflineEarnerView> OfflinePayoutsWorthWalkingTo(int atLeast) {
    // A contact pays only above kLeastOfflinePayout, so a lower `atLeast`, even a negative one, is
    // raised to the first amount that pays.
    const int least = std::max(atLeast, kLeastOfflinePayout + 1);
    std::vector<OfflineEarnerView> worth = OfflineEarners();
    std::erase_if(worth, [least](const OfflineEarnerView& v) { return !v.earning || v.amount < least; });
    return worth;
}

std::string OfflineEarnersJson() {
    std::string json = "[";
    for (const OfflineEarnerView& v : OfflineEarners()) {
        if (json.size() > 1) json += ",";
        json +=
            fmt::format(R"({{"type":"{}","boss":{},"unlocked":{},"earning":{},"amount":{},"seconds":{}}})",
                        OfflineKindName(v.type), v.bossID, v.unlocked, v.earning, v.amount, v.seconds);
    }
    return json + "]";
}

}  // namespace kaltor
