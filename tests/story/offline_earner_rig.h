#pragma once
// One run of the game for the offline-earning characters: the bars over a camera that follows, a game
// manager, a hero with a body that sets off triggers, the characters' templates from content/, and a
// wall clock the test moves. The save outlives the run (OfflineEarnerTest keeps it), so a second run
// on the same save is a restart of the game.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "combat/camera_follow.h"
#include "progress/set_info_fixture.h"
#include "story/npc_off_line_coin.h"
#include "ui/bar_rig.h"
#include "ui/bars/offline_bar.h"

#include "platform/physics/shape_colliders.h"
#include "platform/scene/transform.h"
#include "platform/time/wall_clock.h"
#include "platform/ui/text.h"

namespace kaltor::testing {

// 2026-12-24T09:00:00 in UTC, as `--clock` sets it.
inline platform::DateTime OfflineClockStart() {
    return {platform::DateTime::TicksFromCivil(2026, 12, 24, 9, 0, 0), 0};
}

inline const platform::Vec3 kEarnerAt{4, 0, 4};
inline const platform::Vec3 kHeroAway{-12, 0, -12};

struct OfflineRun : SceneRig, BarScene {
    // `following`: the clock runs on with game time and the test shifts it as the console's `clock
    // +S` does; otherwise it stands still between the test's moves.
    OfflineRun(platform::DateTime start, bool following)
        : SceneRig({.manualClockAt = following ? std::nullopt : std::optional<platform::DateTime>(start)}),
          BarScene(AddBarScene(*this, {0, 10, -10})) {
        if (following) {
            auto moving = std::make_unique<platform::GameFollowingWallClock>(start, engine.time());
            console = moving.get();
            engine.SetWallClock(std::move(moving));
        }
        const platform::ContentLoadReport report =
            LoadTemplates({ContentTemplate("Npc/Prospector"), ContentTemplate("Npc/Scribe")});
        EXPECT_TRUE(report.ok()) << (report.problems.empty() ? "" : report.problems.front());
        AddGameManager();
        hero = &AddHeroObject("Player", kHeroAway);
        hero->AddComponent<platform::SphereCollider>().radius = 0.5f;
        gm->player = hero;
        camera = &cameraObject->AddComponent<CameraFllow>();
        camera->player = hero;
        engine.Frame();
    }

    NPCOffLineCoin& AddEarner(OfflieType type, int boss, float perHour = 0, int unlockLevel = 0,
                              platform::Vec3 at = kEarnerAt) {
        const char* model = type == OfflieType::coin ? "Npc/Prospector" : "Npc/Scribe";
        platform::GameObject* o = engine.scene().Instantiate(model, at, platform::kIdentityRotation);
        EXPECT_NE(o, nullptr) << model;
        auto& npc = o->AddComponent<NPCOffLineCoin>();
        npc.mtype = type;
        npc.bossID = boss;
        npc.earnings_Size = perHour;
        npc.unlockLevel = unlockLevel;
        npc.namePoint = 2.6f;
        return npc;
    }

    // Moves the wall clock, then lets the next tick come.
    void Later(double seconds) {
        if (clock) clock->Advance(seconds);
        if (console) console->Shift(seconds);
        Seconds(NPCOffLineCoin::kTickSeconds);
    }

    // The hero walks into the character and out again.
    void WalkInto(const NPCOffLineCoin& npc) {
        hero->transform().SetPosition(npc.transform().position());
        Frames(3);
        hero->transform().SetPosition(kHeroAway);
        Frames(3);
    }

    static OfflineBar* PanelOf(const NPCOffLineCoin& npc) { return dynamic_cast<OfflineBar*>(npc.bar.get()); }
    static std::string Earnings(const NPCOffLineCoin& npc) {
        OfflineBar* panel = PanelOf(npc);
        return panel && panel->text_Earnings ? panel->text_Earnings->text : "(no panel)";
    }
    static std::string Timer(const NPCOffLineCoin& npc) {
        OfflineBar* panel = PanelOf(npc);
        return panel && panel->text_Timer ? panel->text_Timer->text : "(no panel)";
    }

    platform::GameFollowingWallClock* console = nullptr;
    platform::GameObject* hero = nullptr;
    CameraFllow* camera = nullptr;
};

class OfflineEarnerTest : public SetInfoTest {
protected:
    OfflineRun& Open(platform::DateTime start = OfflineClockStart(), bool following = false) {
        run.reset();
        run.emplace(start, following);
        return *run;
    }
    // The saved flag that an earlier kill of its boss would have left.
    static void Unlocked(OfflieType type, int boss) {
        SetInfo::Store().SetInt(save_keys::OfflineEarningUnlocked(OfflineKindName(type), boss), 1);
    }
    static std::string SavedStart(OfflieType type, int boss) {
        return SetInfo::Store().GetString(save_keys::OfflineEarningStart(OfflineKindName(type), boss));
    }

    std::optional<OfflineRun> run;
};

}  // namespace kaltor::testing
