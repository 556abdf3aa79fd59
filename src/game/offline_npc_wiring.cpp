/*
 * Stands the offline-earning characters of the content table in the world and connects their
 * payouts to the main screen's reward shower. AddOfflineEarners sets the payout hook, reads the
 * table into a plan, logs the plan's problems, then makes one character for each entry whose
 * template exists. PlayOnMainScreen runs later, whenever a payout calls the hook, and looks the
 * main screen up afresh each time.
 */
#include "game/offline_npc_wiring.h"

#include <optional>
#include <string>

#include <fmt/format.h>

#include "core/ui_manager.h"
#include "loot/coin_ui_drop.h"
#include "screens/game_panel.h"
#include "story/npc_off_line_coin.h"
#include "story/offline_earner_table.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources/resource_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"

namespace kaltor {

namespace {

// The shower sets off from where the payout asks and flies into the main screen's counters; under a
// covering panel nobody would see it, and the amount is credited all the same.
void PlayOnMainScreen(RewardIcon kind, platform::Vec2 canvasPoint, int icons) {
    // The cast of a null panel is null too, so the next test covers a main screen that is absent
    // as well as one of another type.
    auto* panel = dynamic_cast<GamePanel*>(UIManager::Instance().PanelOf(UIPanelType::GamePanel));
    if (!panel || !panel->Shown() || !panel->dropAnim) return;
    CoinUIDrop& shower = *panel->dropAnim;
    auto* from = shower.gameObject().GetComponent<platform::RectTransform>();
    if (!from) return;
    // The shower is moved before the icons are added, so that they set out from the payout's point
    // and not from the last one.
    MoveCentreTo(*from, canvasPoint);
    if (kind == RewardIcon::coin)
        shower.AddCoin(icons);
    else
        shower.AddExp(icons);
}

// A table that cannot be read comes back as a plan with one problem and no earners, so the caller
// reports every failure in the same way.
OfflineEarnerPlan ReadTable(platform::Engine& engine) {
    auto* resources = engine.system<platform::ResourceRegistry>();
    std::optional<std::string> text = resources ? resources->LoadText(kOfflineEarnerTablePath) : std::nullopt;
    if (!text) {
        OfflineEarnerPlan none;
        none.problems.push_back(fmt::format(
            "The offline earner table \"{}\" could not be read, so no offline-earning character stands "
            "in the world; check the content folder",
            kOfflineEarnerTablePath));
        return none;
    }
    return PlanOfflineEarners(*text);
}

}  // namespace

void AddOfflineEarners(platform::Scene& scene, const BuiltWorld& map) {
    // Set ahead of the early return below, so the hook is in place even when the table yields no
    // characters.
    NPCOffLineCoin::hooks.playPayout = &PlayOnMainScreen;
    const OfflineEarnerPlan plan = ReadTable(scene.engine());
    for (const std::string& problem : plan.problems) platform::LogError("{}", problem);
    if (plan.earners.empty()) return;

    platform::Transform* home = map.rooms.empty() ? nullptr : &map.rooms.front()->transform();
    platform::Transform& parent = scene.CreateObject("OfflineEarners", home).transform();
    for (const OfflineEarnerEntry& e : plan.earners) {
        if (!scene.HasTemplate(e.templatePath)) {
            platform::LogError(
                "The offline earner template \"{}\" is missing, so the {} character of boss {} does not "
                "stand in the world; add content/Templates/{}.json",
                e.templatePath, OfflineKindName(e.mtype), e.bossID, e.templatePath);
            // Only this entry is dropped; the characters after it still get their turn.
            continue;
        }
        platform::GameObject* o =
            scene.Instantiate(e.templatePath, e.position.ToVec3(), platform::YawRotation(e.yaw), &parent);
        if (!o) continue;
        o->SetName(fmt::format("OfflineEarner_{}_{}", OfflineKindName(e.mtype), e.bossID));
        auto& npc = o->AddComponent<NPCOffLineCoin>();
        // The entry's values arrive after AddComponent has returned, so the component must not
        // count on them while it is being added.
        npc.mtype = e.mtype;
        npc.bossID = e.bossID;
        npc.unlockLevel = e.unlockLevel;
        npc.earnings_Size = e.earnings_Size;
        npc.maxTimeLength = e.maxTimeLength;
        npc.namePoint = e.namePoint;
    }
}

}  // namespace kaltor
