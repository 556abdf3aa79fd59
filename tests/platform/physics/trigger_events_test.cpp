/*
 * Checks when trigger reports are sent, to whom and in what order, by letting spheres overlap and
 * comparing the journal their TriggerLogs fill. New pairs are found in fixed steps. Outside a
 * callback, disabling or deactivating a collider reports its exits at once, while destroying one
 * reports them at the next step or the end-of-frame teardown, whichever comes first. Within a pair
 * the trigger's side hears before the solid's. Two frames of 1/60 s hold at least one step of 0.02
 * s, so tests run two frames after a change to have it noticed.
 */
#include "platform/log.h"
#include "platform/physics/physics_test_scene.h"
#include "support/captured_log.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace platform {
namespace {

using testing::Journal;
using testing::PhysicsScene;
using testing::TriggerLog;

// Frame 7 of a fresh engine is one without a fixed step (steps at 0.02 s, frames of 1/60 s): 5 steps
// fall into the first 6 frames, and the 6th step comes at frame 8.
constexpr int kFramesBeforeAStepFreeFrame = 6;

TEST(TriggerEvents, MovingOntoAndAwayReportsToBothSidesAtFixedStepsOnly) {
    PhysicsScene s;
    GameObject& hero = s.Sphere("hero", {0, 0, 0}, 0.5f, false);
    GameObject& zone = s.Sphere("zone", {10, 0, 0}, 1.0f, true);
    s.engine.RunFrames(kFramesBeforeAStepFreeFrame);
    EXPECT_TRUE(s.journal.empty());

    // The radii add up to 1.5, so the pair touches at distance 0.5, and the later move of the hero
    // to x = 3 parts it with 2.5 between the centres.
    zone.transform().SetPosition({0.5f, 0, 0});
    s.engine.Frame();
    EXPECT_TRUE(s.journal.empty()) << "no fixed step in this frame, so nothing is reported";
    s.engine.Frame();
    EXPECT_EQ(s.Take(), (Journal{"zone.Enter(hero)", "hero.Enter(zone)"}));

    s.engine.RunFrames(10);
    EXPECT_TRUE(s.journal.empty()) << "a pair that stays reports nothing more";

    hero.transform().SetPosition({3, 0, 0});
    s.engine.RunFrames(2);
    EXPECT_EQ(s.Take(), (Journal{"zone.Exit(hero)", "hero.Exit(zone)"}));
    s.engine.RunFrames(5);
    EXPECT_TRUE(s.journal.empty());
}

TEST(TriggerEvents, NothingIsReportedBeforeTheFirstFixedStep) {
    PhysicsScene s;
    s.Sphere("hero", {0, 0, 0}, 0.5f, false);
    s.Sphere("zone", {0, 0, 0}, 1.0f, true);
    // One frame of 1/60 s is shorter than a step of 0.02 s; the second frame brings the time to
    // 0.033 s and with it the first step.
    s.engine.Frame();
    EXPECT_TRUE(s.journal.empty());
    s.engine.Frame();
    EXPECT_EQ(s.Take(), (Journal{"zone.Enter(hero)", "hero.Enter(zone)"}));
}

TEST(TriggerEvents, EveryActiveEnabledComponentOfBothObjectsHearsIt) {
    PhysicsScene s;
    GameObject& hero = s.Sphere("hero", {0, 0, 0}, 0.5f, false);
    GameObject& zone = s.Sphere("zone", {0, 0, 0}, 1.0f, true);
    zone.AddComponent<TriggerLog>(s.journal, "zone2");
    // Logs on one object hear in the order they were added, so zone comes before zone2, and both
    // come before the hero's side. This third one would follow zone2 if being disabled did not
    // silence it.
    zone.AddComponent<TriggerLog>(s.journal, "zone3").SetEnabled(false);
    GameObject& child = s.scene().CreateObject("sword", &hero.transform());
    child.AddComponent<TriggerLog>(s.journal, "sword");
    s.engine.RunFrames(2);
    EXPECT_EQ(s.Take(), (Journal{"zone.Enter(hero)", "zone2.Enter(hero)", "hero.Enter(zone)"}))
        << "disabled components and other objects (children too) hear nothing";
}

TEST(TriggerEvents, EnablingATriggerOnTopReportsEnterAtTheNextStepAndDisablingReportsExitAtOnce) {
    PhysicsScene s;
    s.Sphere("hero", {0, 0, 0}, 0.5f, false);
    GameObject& zone = s.Sphere("zone", {0, 0, 0}, 1.0f, true);
    auto* trigger = zone.GetComponent<SphereCollider>();
    trigger->SetEnabled(false);
    s.engine.RunFrames(kFramesBeforeAStepFreeFrame);
    EXPECT_TRUE(s.journal.empty());

    // Six frames have passed, so the next one has no step and the enter must wait for the frame
    // after it. No frame runs between the disabling below and its check, so those exits come from
    // within SetEnabled itself.
    trigger->SetEnabled(true);
    s.engine.Frame();
    EXPECT_TRUE(s.journal.empty());
    s.engine.Frame();
    EXPECT_EQ(s.Take(), (Journal{"zone.Enter(hero)", "hero.Enter(zone)"}));

    trigger->SetEnabled(false);
    EXPECT_EQ(s.Take(), (Journal{"zone.Exit(hero)", "hero.Exit(zone)"}))
        << "exit comes from the collider's OnDisable; the zone's own scripts are still active and hear it";
    s.engine.RunFrames(5);
    EXPECT_TRUE(s.journal.empty());
}

TEST(TriggerEvents, DeactivatingEitherObjectReportsExitAtOnceToTheSideStillActive) {
    PhysicsScene s;
    GameObject& hero = s.Sphere("hero", {0, 0, 0}, 0.5f, false);
    GameObject& zone = s.Sphere("zone", {0, 0, 0}, 1.0f, true);
    s.engine.RunFrames(2);
    s.Take();

    // Deactivating an object silences its scripts along with its collider, so only the partner is
    // told. Disabling just the collider leaves the scripts on both sides listening.
    hero.SetActive(false);
    EXPECT_EQ(s.Take(), Journal{"zone.Exit(hero)"}) << "the inactive hero's own components hear nothing";
    hero.SetActive(true);
    EXPECT_TRUE(s.journal.empty());
    s.engine.RunFrames(2);
    EXPECT_EQ(s.Take(), (Journal{"zone.Enter(hero)", "hero.Enter(zone)"}));

    zone.SetActive(false);
    EXPECT_EQ(s.Take(), Journal{"hero.Exit(zone)"});

    // Through a parent: the collider's object goes inactive in the hierarchy.
    zone.SetActive(true);
    GameObject& room = s.scene().CreateObject("room");
    hero.transform().SetParent(&room.transform());
    s.engine.RunFrames(2);
    EXPECT_EQ(s.Take(), (Journal{"zone.Enter(hero)", "hero.Enter(zone)"}));
    room.SetActive(false);
    EXPECT_EQ(s.Take(), Journal{"zone.Exit(hero)"});
}

TEST(TriggerEvents, DestroyingTheOtherReportsExitToThePartnerOnceAndForgetsIt) {
    struct Case {
        const char* name;
        bool destroyTrigger;
        bool componentOnly;
        int framesBefore;  // decides whether a fixed step comes before the end-of-frame teardown
    };
    // After 6 frames the next one has no step, so the exit must come from the teardown. After 2
    // frames, frame 3 reaches 0.05 s and its step meets the destroyed object before the teardown
    // does. Either way the partner must hear exactly one exit.
    const Case cases[] = {
        {"solid object, torn down at the end of a frame without a step", false, false,
         kFramesBeforeAStepFreeFrame},
        {"solid object, seen as gone at the next step", false, false, 2},
        {"trigger object", true, false, 2},
        {"trigger collider component only", true, true, kFramesBeforeAStepFreeFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        GameObject& hero = s.Sphere("hero", {0, 0, 0}, 0.5f, false);
        GameObject& zone = s.Sphere("zone", {0, 0, 0}, 1.0f, true);
        s.engine.RunFrames(c.framesBefore);
        ASSERT_EQ(s.Take(), (Journal{"zone.Enter(hero)", "hero.Enter(zone)"}));

        GameObject& doomed = c.destroyTrigger ? zone : hero;
        if (c.componentOnly)
            s.scene().Destroy(*doomed.GetComponent<Collider>());
        else
            s.scene().Destroy(doomed);
        EXPECT_TRUE(s.journal.empty()) << "the teardown waits for the end of the frame";
        s.engine.Frame();
        Journal expected;
        if (c.componentOnly) {
            // The object stays, so its scripts hear the end too.
            expected = {"zone.Exit(hero)", "hero.Exit(zone, destroyed)"};
        } else {
            expected = {c.destroyTrigger ? "hero.Exit(zone, destroyed)" : "zone.Exit(hero, destroyed)"};
        }
        EXPECT_EQ(s.Take(), expected);
        EXPECT_EQ(s.world.triggerPairCount(), 0u);

        // A new collider in the freed slots is a stranger: it enters on its own, nothing old comes back.
        s.Sphere(c.destroyTrigger ? "zone2" : "hero2", {0, 0, 0}, c.destroyTrigger ? 1.0f : 0.5f,
                 c.destroyTrigger);
        s.engine.RunFrames(3);
        Journal after = s.Take();
        // The zone object is still there with its log but has no collider left, so only zone2
        // pairs with the hero.
        if (c.componentOnly) {
            EXPECT_EQ(after, (Journal{"zone2.Enter(hero)", "hero.Enter(zone2)"}));
        } else if (c.destroyTrigger) {
            EXPECT_EQ(after, (Journal{"zone2.Enter(hero)", "hero.Enter(zone2)"}));
        } else {
            EXPECT_EQ(after, (Journal{"zone.Enter(hero2)", "hero2.Enter(zone)"}));
        }
    }
}

TEST(TriggerEvents, TwoTriggersNeverReportEachOther) {
    PhysicsScene s;
    s.Sphere("zoneA", {0, 0, 0}, 1.0f, true);
    s.Sphere("zoneB", {0.5f, 0, 0}, 1.0f, true);
    s.engine.RunFrames(5);
    EXPECT_TRUE(s.journal.empty());
    // The hero touches both triggers, which makes two pairs. zoneA was created first, so both
    // sides of its pair are told before either side of zoneB's.
    s.Sphere("hero", {0.25f, 0, 0}, 0.5f, false);
    s.engine.RunFrames(2);
    EXPECT_EQ(s.Take(),
              (Journal{"zoneA.Enter(hero)", "hero.Enter(zoneA)", "zoneB.Enter(hero)", "hero.Enter(zoneB)"}));
}

TEST(TriggerEvents, TurningTheTriggerFlagOffEndsItsPairsAtTheNextStep) {
    PhysicsScene s;
    s.Sphere("hero", {0, 0, 0}, 0.5f, false);
    GameObject& zone = s.Sphere("zone", {0, 0, 0}, 1.0f, true);
    s.engine.RunFrames(2);
    s.Take();
    // The spheres still overlap and both stay enabled, so the exits below can only come from the
    // zone no longer being a trigger.
    zone.GetComponent<SphereCollider>()->isTrigger = false;
    s.engine.RunFrames(2);
    EXPECT_EQ(s.Take(), (Journal{"zone.Exit(hero)", "hero.Exit(zone)"})) << "two solids do not report";
}

TEST(TriggerEvents, CollidersOfOneObjectDoNotPairButIgnoredLayersAreLeftOut) {
    PhysicsScene s;
    GameObject& monster = s.Sphere("monster", {0, 0, 0}, 0.5f, false);
    // The monster has a solid body of radius 0.5 and a trigger of radius 3 on one object, with a
    // single log. A hero at distance 2 is out of the body's reach (0.5 + 0.5) but within the
    // trigger's (3 + 0.5).
    auto& aggro = monster.AddComponent<SphereCollider>();
    aggro.radius = 3;
    aggro.isTrigger = true;
    s.engine.RunFrames(3);
    EXPECT_TRUE(s.journal.empty()) << "a monster's own range does not see its body";

    GameObject& hero = s.Sphere("hero", {2, 0, 0}, 0.5f, false);
    hero.SetLayer(8);
    monster.SetLayer(9);
    s.world.IgnoreLayerCollision(8, 9);
    s.engine.RunFrames(3);
    EXPECT_TRUE(s.journal.empty());
    // The layers were ignored before the hero's first step, so no pair had begun. Lifting that
    // brings an enter although nothing has moved.
    s.world.IgnoreLayerCollision(8, 9, false);
    s.engine.RunFrames(2);
    EXPECT_EQ(s.Take(), (Journal{"monster.Enter(hero)", "hero.Enter(monster)"}));
}

TEST(TriggerEvents, ReportsFollowColliderCreationOrderNotPlace) {
    PhysicsScene s(PhysicsSettings{.cellSize = 1.0f});
    // Made right to left, in different cells.
    s.Sphere("c", {2.5f, 0, 0}, 0.3f, false);
    s.Sphere("a", {-2.5f, 0, 0}, 0.3f, false);
    s.Sphere("b", {0, 0, 0}, 0.3f, false);
    // Creation order c, a, b is neither the order along x nor the order of names, and wide2 is
    // made before wide1, so sorting by place or name would fail the check. With radius 3, both
    // triggers reach the spheres at x = 2.5 and x = -2.5.
    s.Sphere("wide2", {0, 0, 0}, 3.0f, true);
    s.Sphere("wide1", {0, 0, 0.5f}, 3.0f, true);
    // Far-away crowd, so the triggers are looked up cell by cell rather than against everything.
    for (int i = 0; i < 60; ++i) s.Sphere("far", {100.0f + float(i), 0, 0}, 0.3f, false);
    s.engine.RunFrames(2);
    Journal triggerSide;
    for (const std::string& e : s.Take())
        if (e.rfind("wide", 0) == 0) triggerSide.push_back(e);
    EXPECT_EQ(triggerSide, (Journal{"wide2.Enter(c)", "wide2.Enter(a)", "wide2.Enter(b)", "wide1.Enter(c)",
                                    "wide1.Enter(a)", "wide1.Enter(b)"}));
}

TEST(TriggerEvents, ACallbackDestroyingOrDeactivatingOthersMidDispatchIsSafe) {
    PhysicsScene s;
    GameObject& zone = s.Sphere("zone", {0, 0, 0}, 2.0f, true);
    s.Sphere("a", {0, 0, 0}, 0.5f, false);
    GameObject& b = s.Sphere("b", {0.5f, 0, 0}, 0.5f, false);
    GameObject& c = s.Sphere("c", {-0.5f, 0, 0}, 0.5f, false);
    ObjectRef bRef = b.ref();
    // All three solids begin to touch the zone in the same step. a was made first, so its enter
    // runs this callback while the reports for b and c are still to come.
    zone.GetComponent<TriggerLog>()->onEnter = [&](Collider& other) {
        if (other.gameObject().name() != "a") return;
        if (bRef) s.scene().Destroy(*bRef);
        c.SetActive(false);
    };
    s.engine.RunFrames(2);
    EXPECT_EQ(s.Take(), (Journal{"zone.Enter(a)", "a.Enter(zone)"}))
        << "b reads as destroyed and c went inactive before their turn: neither is introduced, so neither "
           "reports an exit later";
    EXPECT_FALSE(bRef);
    s.engine.RunFrames(5);
    EXPECT_TRUE(s.journal.empty());

    // With the callback gone, c enters as a new partner once it is active again, while a never
    // left and so reports nothing more.
    zone.GetComponent<TriggerLog>()->onEnter = nullptr;
    c.SetActive(true);
    s.engine.RunFrames(2);
    EXPECT_EQ(s.Take(), (Journal{"zone.Enter(c)", "c.Enter(zone)"}));
}

TEST(TriggerEvents, ACallbackDestroyingTheTriggerItselfEndsItsOtherReports) {
    PhysicsScene s;
    GameObject& zone = s.Sphere("zone", {0, 0, 0}, 2.0f, true);
    GameObject& a = s.Sphere("a", {0, 0, 0}, 0.5f, false);
    s.Sphere("b", {0.5f, 0, 0}, 0.5f, false);
    ObjectRef zoneRef = zone.ref();
    // This runs when both sides of a's pair have been told, so b's pair is the one dropped. The
    // teardown at the end of the same frame then sends a its exit, while the destroyed zone's own
    // log writes none.
    a.GetComponent<TriggerLog>()->onEnter = [&](Collider& other) { s.scene().Destroy(other.gameObject()); };
    s.engine.RunFrames(2);
    EXPECT_EQ(s.Take(), (Journal{"zone.Enter(a)", "a.Enter(zone)", "a.Exit(zone, destroyed)"}))
        << "a was introduced, so it hears the zone leave (at the end of the frame); b never was";
    EXPECT_FALSE(zoneRef);
    s.engine.RunFrames(5);
    EXPECT_TRUE(s.journal.empty());
    EXPECT_EQ(s.world.triggerPairCount(), 0u);
}

TEST(TriggerEvents, ExitsCausedByACallbackComeAfterItReturnsNotInsideIt) {
    PhysicsScene s;
    GameObject& zone = s.Sphere("zone", {0, 0, 0}, 2.0f, true);
    GameObject& a = s.Sphere("a", {0, 0, 0}, 0.5f, false);
    s.Sphere("b", {0.5f, 0, 0}, 0.5f, false);
    auto* aCollider = a.GetComponent<SphereCollider>();
    auto* zoneCollider = zone.GetComponent<SphereCollider>();
    // The log writes its line before calling this, so "zone.returned" marks the callback's end.
    // Disabling a's collider here would normally report the exits at once, but they are held until
    // the enters of both a and b are delivered. When a's exit is then sent, its callback disables
    // the zone's collider, and the exits of b's pair follow last.
    zone.GetComponent<TriggerLog>()->onEnter = [&](Collider& other) {
        if (&other == aCollider) aCollider->SetEnabled(false);
        s.journal.push_back("zone.returned");
    };
    a.GetComponent<TriggerLog>()->onExit = [&](Collider&) { zoneCollider->SetEnabled(false); };
    s.engine.RunFrames(2);
    EXPECT_EQ(s.Take(),
              (Journal{"zone.Enter(a)", "zone.returned", "a.Enter(zone)", "zone.Enter(b)", "zone.returned",
                       "b.Enter(zone)", "zone.Exit(a)", "a.Exit(zone)", "zone.Exit(b)", "b.Exit(zone)"}))
        << "every component hears a pair begin before it hears it end";
}

TEST(TriggerEvents, CallbacksMayMoveAndMakeColliders) {
    PhysicsScene s;
    GameObject& zone = s.Sphere("zone", {0, 0, 0}, 1.0f, true);
    GameObject& hero = s.Sphere("hero", {0, 0, 0}, 0.5f, false);
    int made = 0;
    zone.GetComponent<TriggerLog>()->onEnter = [&](Collider& other) {
        if (other.gameObject().name() != "hero") return;
        // The move does not cancel the hero's own enter, which is still delivered after this
        // callback. At the next step the hero is 5 away, beyond the reach of 1.5, so its pair ends
        // first and then the new sphere enters. The name check above keeps the new sphere from
        // making another.
        other.transform().SetPosition({5, 0, 0});
        s.Sphere("spawn" + std::to_string(++made), {0, 0, 0}, 0.5f, false);
    };
    s.engine.RunFrames(2);
    EXPECT_EQ(s.Take(), (Journal{"zone.Enter(hero)", "hero.Enter(zone)"}));
    s.engine.RunFrames(2);
    EXPECT_EQ(s.Take(),
              (Journal{"zone.Exit(hero)", "hero.Exit(zone)", "zone.Enter(spawn1)", "spawn1.Enter(zone)"}));
    EXPECT_EQ(hero.transform().position().x, 5.0f);
}

TEST(TriggerEvents, WithoutAPhysicsWorldCollidersReportOnceAndDoNothing) {
    testing::CapturedLog log;
    Engine engine;
    Journal j;
    // The engine gets no PhysicsWorld here. The three spheres share one place and the first is a
    // trigger, so with a world they would report enters.
    for (int i = 0; i < 3; ++i) {
        GameObject& o = engine.scene().CreateObject("thing");
        o.AddComponent<SphereCollider>().isTrigger = i == 0;
        o.AddComponent<TriggerLog>(j, "thing");
    }
    engine.RunFrames(5);
    engine.scene().Destroy(*engine.scene().Find("thing"));
    engine.RunFrames(1);
    EXPECT_TRUE(j.empty());
    const std::vector<testing::LoggedLine> lines = log.Lines();
    size_t warnings = std::count_if(lines.begin(), lines.end(), [](const testing::LoggedLine& l) {
        return l.text.find("PhysicsWorld") != std::string::npos;
    });
    // Zero is accepted as well, since an earlier case in the same run may already have used up the
    // single report.
    EXPECT_LE(warnings, 1u) << "reported once per run, not once per collider";
}

}  // namespace
}  // namespace platform
