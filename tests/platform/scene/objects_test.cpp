/*
 * Exercises the scene, the frame clock and the calendar through a real engine. The scene cases
 * create objects, change their tags, parents or active state, and check what searches and
 * transforms report at once or after a frame. The clock cases run whole frames at several time
 * scales and compare the counted steps with the elapsed time. Journals and captured logs show
 * order and the number of reports where return values can't.
 */
#include "support/captured_log.h"
#include "support/recorder.h"

#include "platform/log.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using testing::Journal;
using testing::Recorder;

TEST(SceneObjects, TagAndLayerSearchesSeeOnlyLiveActiveObjects) {
    Engine engine;
    Scene& scene = engine.scene();
    GameObject& a = scene.CreateObject("orc");
    GameObject& b = scene.CreateObject("bat");
    GameObject& c = scene.CreateObject("wolf");
    for (GameObject* o : {&a, &b, &c}) o->SetTag("Enemy");
    b.SetLayer(9);
    EXPECT_EQ(scene.FindGameObjectsWithTag("Enemy").size(), 3u);
    c.SetActive(false);
    a.SetTag("Finish");
    // Each object tests one condition: a has a new tag, c keeps its tag but is inactive, and b
    // alone still matches.
    EXPECT_EQ(scene.FindGameObjectsWithTag("Enemy"), std::vector<GameObject*>{&b});
    EXPECT_EQ(scene.FindWithTag("Finish"), &a);
    EXPECT_EQ(scene.ObjectsInLayer(9), std::vector<GameObject*>{&b});
    scene.Destroy(b);
    EXPECT_EQ(scene.FindWithTag("Enemy"), nullptr) << "a destroyed object is gone from searches at once";
    EXPECT_TRUE(scene.ObjectsInLayer(9).empty());
    engine.Frame();
    c.SetActive(true);
    // The count is c alone: it kept its tag while inactive, a is now "Finish" and b is destroyed.
    EXPECT_EQ(scene.CountWithTag("Enemy"), 1u);
    // Out-of-range layers are refused, not stored.
    testing::CapturedLog log;
    c.SetLayer(40);
    EXPECT_EQ(c.layer(), 0);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(SceneObjects, FindByNameAndPath) {
    Engine engine;
    Scene& scene = engine.scene();
    GameObject& canvas = scene.CreateObject("Canvas");
    GameObject& panel = scene.CreateObject("MainPanel", &canvas.transform());
    GameObject& button = scene.CreateObject("button_Ok", &panel.transform());
    EXPECT_EQ(scene.Find("Canvas/MainPanel/button_Ok"), &button);
    EXPECT_EQ(scene.Find("button_Ok"), &button);
    // The path is relative to the transform, so it starts below Canvas, whereas the scene's path
    // above names the root too.
    EXPECT_EQ(canvas.transform().Find("MainPanel/button_Ok"), &button.transform());
    // The button's own state isn't touched; an inactive parent is enough to hide it from scene
    // searches.
    panel.SetActive(false);
    EXPECT_EQ(scene.Find("button_Ok"), nullptr) << "searches see active objects only";
    EXPECT_EQ(canvas.transform().Find("MainPanel/button_Ok"), &button.transform())
        << "a child lookup sees all";
}

TEST(SceneObjects, TemplatesWakeOnceTheWholeTreeIsBuilt) {
    Journal j;  // outlives the engine, whose closing still writes to it
    Engine engine;
    Scene& scene = engine.scene();
    // Notes how many children exist when Awake runs, which tells whether waking waited for the
    // template function to finish.
    struct ChildCounter : Component {
        Journal& j;
        explicit ChildCounter(Journal& jj) : j(jj) {}
        void Awake() override {
            j.push_back("children at Awake: " + std::to_string(transform().childCount()));
        }
    };
    scene.RegisterTemplate("Enemy/Models/Orc", [&](GameObject& root) {
        // Added before the child is created. If Awake ran right here it would journal 0 children
        // instead of 1.
        root.AddComponent<ChildCounter>(j);
        GameObject& model = root.scene().CreateObject("model", &root.transform());
        model.AddComponent<Recorder>(j, "model");
    });
    GameObject* orc = scene.Instantiate("Enemy/Models/Orc", Vec3(3, 0, 4), kIdentityRotation);
    ASSERT_NE(orc, nullptr);
    EXPECT_EQ(orc->name(), "Orc");
    EXPECT_EQ(orc->transform().position(), Vec3(3, 0, 4));
    EXPECT_EQ(j, (Journal{"children at Awake: 1", "model.Awake", "model.OnEnable"}));

    // Each instance is built afresh.
    GameObject* second = scene.Instantiate("Enemy/Models/Orc");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, orc);
    EXPECT_EQ(second->transform().childCount(), 1u);

    testing::CapturedLog log;
    EXPECT_EQ(scene.Instantiate("Enemy/Models/Missing"), nullptr);
    EXPECT_EQ(scene.Instantiate("Enemy/Models/Missing"), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u) << "a missing path is reported once";
}

TEST(SceneObjects, ChildTransformsFollowTheirParent) {
    Engine engine;
    Scene& scene = engine.scene();
    GameObject& parent = scene.CreateObject("hero");
    GameObject& child = scene.CreateObject("blade", &parent.transform());
    child.transform().SetLocalPosition(Vec3(0, 0, 2));
    parent.transform().SetPosition(Vec3(10, 0, 0));
    parent.transform().SetRotation(YawRotation(90));
    // A yaw of 90 degrees turns the local offset (0, 0, 2) into (2, 0, 0) in the world; added to
    // the parent's x of 10 that gives 12.
    Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 12, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);
    // Re-parenting keeps the world pose by default.
    child.transform().SetParent(nullptr);
    // Keeping the local position instead would have put the child at x = 0.
    EXPECT_NEAR(child.transform().position().x, 12, 1e-5);
    EXPECT_EQ(parent.transform().childCount(), 0u);
    // A parent cannot go under its own child.
    child.transform().SetParent(&parent.transform());
    // Accepting this would close a loop in which each is the other's ancestor. The call is refused
    // and the parent stays a root.
    parent.transform().SetParent(&child.transform());
    EXPECT_EQ(parent.transform().parent(), nullptr);
    // Looking at one's own position keeps the rotation (no NaN).
    Quat before = child.transform().rotation();
    // The direction to look in has zero length here and can't be normalized.
    child.transform().LookAt(child.transform().position());
    EXPECT_EQ(child.transform().rotation(), before);
}

TEST(SceneObjects, SiblingOrder) {
    Engine engine;
    Scene& scene = engine.scene();
    GameObject& root = scene.CreateObject("root");
    GameObject& a = scene.CreateObject("a", &root.transform());
    GameObject& b = scene.CreateObject("b", &root.transform());
    GameObject& c = scene.CreateObject("c", &root.transform());
    // The order goes from a, b, c to b, c, a; moving c to the front then gives c, b, a.
    a.transform().SetAsLastSibling();
    EXPECT_EQ(root.transform().GetChild(0), &b.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 2u);
    c.transform().SetAsFirstSibling();
    EXPECT_EQ(root.transform().GetChild(0), &c.transform());
}

TEST(FrameClock, FixedStepsFollowScaledTime) {
    struct Counter : Component {
        int fixed = 0, frames = 0;
        void FixedUpdate() override { ++fixed; }
        void Update() override { ++frames; }
    };
    Engine engine;
    auto& c = engine.scene().CreateObject("o").AddComponent<Counter>();
    engine.RunFrames(60);
    EXPECT_EQ(c.frames, 60);
    EXPECT_EQ(c.fixed, 50) << "one second holds fifty steps of 0.02 s";
    EXPECT_FLOAT_EQ(engine.time().time(), 1.0f);
    engine.time().SetTimeScale(2);
    // At double speed one real second covers two scaled ones: 100 more steps make 150, scaled time
    // reaches 3 s and unscaled time 2 s.
    engine.RunFrames(60);
    EXPECT_EQ(c.fixed, 150);
    EXPECT_FLOAT_EQ(engine.time().time(), 3.0f);
    EXPECT_FLOAT_EQ(engine.time().unscaledTime(), 2.0f);
    engine.time().SetTimeScale(0);
    // With no scaled time passing no fixed step comes due, yet Update still runs 60 more times.
    engine.RunFrames(60);
    EXPECT_EQ(c.fixed, 150);
    EXPECT_EQ(c.frames, 180) << "frames go on at time scale 0";
    EXPECT_FLOAT_EQ(engine.time().deltaTime(), 0.0f);
}

TEST(WallClockTest, CivilDatesAndParsing) {
    // The text names no UTC offset, so the second argument, one hour in seconds, is used.
    auto t = DateTime::ParseIso("2026-12-23T23:59:30", 3600);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->ToIsoLocal(), "2026-12-23T23:59:30");
    EXPECT_EQ(t->offsetSeconds, 3600);
    // 30 seconds reach midnight and one more lands in the next day, so the local day number must
    // rise by exactly one.
    DateTime next = t->AddSeconds(31);
    EXPECT_EQ(next.ToIsoLocal(), "2026-12-24T00:00:01");
    EXPECT_EQ(next.localDayNumber(), t->localDayNumber() + 1);
    // Leap day and a UTC offset given in the text.
    auto leap = DateTime::ParseIso("2028-02-29T12:00:00+08:00", 0);
    ASSERT_TRUE(leap);
    EXPECT_EQ(leap->day(), 29);
    // One day after 29 February is 1 March.
    EXPECT_EQ(leap->AddSeconds(86400).month(), 3);
    // In turn: a day its month lacks, a word, month 13, hour 25 and a time that isn't digits.
    for (const char* bad : {"2026-02-30", "yesterday", "2026-13-01", "2026-01-01T25:00", "2026-01-01Tx"})
        EXPECT_FALSE(DateTime::ParseIso(bad, 0)) << bad;
    // 0001-01-01 is tick zero.
    EXPECT_EQ(DateTime::TicksFromCivil(1, 1, 1, 0, 0, 0), 0);
}

TEST(WallClockTest, GameFollowingClockAdvancesWithUnscaledTime) {
    Engine engine;
    auto start = DateTime::ParseIso("2026-06-01T08:00:00", 0);
    auto clock = std::make_unique<GameFollowingWallClock>(*start, engine.time());
    // Taken before the clock is moved into the engine, since the unique_ptr is empty afterwards
    // and Shift is still needed.
    GameFollowingWallClock& ref = *clock;
    engine.SetWallClock(std::move(clock));
    engine.time().SetTimeScale(0);
    // 120 frames are two unscaled seconds. Scaled time stands still, so a clock following it would
    // still show 08:00:00.
    engine.RunFrames(120);
    EXPECT_EQ(engine.wallClock().Now().ToIsoLocal(), "2026-06-01T08:00:02");
    ref.Shift(3600);
    EXPECT_EQ(engine.wallClock().Now().ToIsoLocal(), "2026-06-01T09:00:02");
}

}  // namespace
}  // namespace platform
