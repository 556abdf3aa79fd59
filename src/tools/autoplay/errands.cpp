/*
 * Gathers the characters worth a walk from the running game and picks one to head for.
 * GameErrandOffers lists them by preference, and Choose takes the first that is neither resting,
 * already reached nor outside the map's rooms, so the order of the list is the priority. The
 * chooser remembers reached spots between calls, which is why one instance has to live through the
 * run and be given a clock that moves forward.
 */
#include "tools/autoplay/errands.h"

#include <algorithm>

#include "progress/equipment_manager.h"
#include "progress/roulette_rules.h"
#include "progress/set_info.h"
#include "progress/talent_rules.h"
#include "screens/gift_panel.h"
#include "story/npc_roster_state.h"
#include "story/offline_earners_query.h"
#include "story/task_chain.h"
#include "story/task_tool.h"
#include "tools/autoplay/flat_geometry.h"
#include "tools/autoplay/room_graph.h"

namespace kaltor::autoplay {

namespace {

// The keys of the small and middle boxes and the small box's gem price, as the box table ships them.
constexpr int kSmallBoxKey = 10003;
constexpr int kMiddleBoxKey = 10004;
constexpr int64_t kSmallBoxGems = 10;

}  // namespace

// Rests are matched by place, not by identity: two characters closer together than the reach
// distance share one rest.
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
            // Arrival starts the rest and the search moves on, so the same call can already return
            // the next offer. Reached at second 50, the spot is passed over until second 170.
            resting_.push_back({offer.at, now + kErrandRestSeconds});
            continue;
        }
        const int room = RoomAt(graph, offer.at);
        if (room < 0) continue;  // off the map as the player reads it
        return Errand{offer.at, room};
    }
    return std::nullopt;
}

// False as well when no chain is active or it has no current task, so callers need no check of
// their own.
bool TaskAsksFor(TaskType type) {
    const TaskChain* tasks = ActiveTaskChain();
    return tasks && tasks->task() && !tasks->needUnlock() && tasks->task()->taskType == type;
}

std::vector<ErrandOffer> GameErrandOffers() {
    std::vector<ErrandOffer> offers;
    for (const OfflineEarnerView& earner : OfflinePayoutsWorthWalkingTo(kLeastOfflineErrand))
        offers.push_back({earner.position});
    const bool drawAffordable = TalentDrawAffordable();
    const bool spinWaits =
        GiftPanel::FreeRollReady() || (TaskAsksFor(TaskType::开启转盘) && RouletteRollAffordable());
    const bool keysHeld =
        EquipmentManager::GetMatSize(kSmallBoxKey) + EquipmentManager::GetMatSize(kMiddleBoxKey) > 0;
    // A key of either kind is enough without any task; gems count only while the task asks for a
    // box, and exactly the small box's price suffices.
    const bool boxWaits =
        keysHeld || (TaskAsksFor(TaskType::开启宝箱) && SetInfo::Gem_Count() >= kSmallBoxGems);
    for (const NpcPlace& place : UnlockedNpcPlaces())
        if ((place.type == NPCType::Random_Skill && drawAffordable) ||
            (place.type == NPCType::Gift && spinWaits) || (place.type == NPCType::Box && boxWaits))
            offers.push_back({place.position});
    return offers;
}

}  // namespace kaltor::autoplay
