#include "tools/autoplay/errands.h"

#include <algorithm>

#include "progress/talent_rules.h"
#include "story/npc_roster_state.h"
#include "story/offline_earners_query.h"
#include "tools/autoplay/flat_geometry.h"
#include "tools/autoplay/room_graph.h"

namespace kaltor::autoplay {

bool ErrandChooser::Resting(const platform::Vec3& at, double now) const {
    return std::any_of(resting_.begin(), resting_.end(), [&](const Rest& r) {
        return r.until > now && FlatDistance(r.at, at) < kErrandReached;
    });
}

std::optional<Errand> ErrandChooser::Choose(const std::vector<ErrandOffer>& offers, const RoomGraph& graph,
                                            const platform::Vec3& hero, double now) {
    std::erase_if(resting_, [now](const Rest& r) { return r.until <= now; });
    for (const ErrandOffer& offer : offers) {
        if (Resting(offer.at, now)) continue;
        if (FlatDistance(hero, offer.at) < kErrandReached) {
            resting_.push_back({offer.at, now + kErrandRestSeconds});
            continue;
        }
        const int room = RoomAt(graph, offer.at);
        if (room < 0) continue;  // off the map as the player reads it
        return Errand{offer.at, room};
    }
    return std::nullopt;
}

std::vector<ErrandOffer> GameErrandOffers() {
    std::vector<ErrandOffer> offers;
    for (const OfflineEarnerView& earner : OfflinePayoutsWorthWalkingTo(kLeastOfflineErrand))
        offers.push_back({earner.position});
    if (TalentDrawAffordable())
        for (const NpcPlace& place : UnlockedNpcPlaces())
            if (place.type == NPCType::Random_Skill) offers.push_back({place.position});
    return offers;
}

}  // namespace kaltor::autoplay
