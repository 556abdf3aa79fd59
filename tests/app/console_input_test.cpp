// The console's time and input commands against a real engine and UI.
#include "console_fixture.h"

#include "platform/input/input_system.h"

#include <fmt/format.h>

namespace kaltor::app::console_test {
namespace {

using ConsoleInput = ConsoleFixture;

// A node is named by the end of its path, so Panel/button_Ok is enough to find it under Canvas.
// The shop button lies at y 200 to 280, beneath a blocker that reaches up to y 400; the blocker
// stops clicks even though its colour is fully transparent.
TEST_F(ConsoleInput, ClickReachesItsButtonOnceAndNamesWhatBlocksAnother) {
    EXPECT_EQ(Run("click Panel/button_Ok\n"), 0) << testing::PrintToString(err);
    EXPECT_EQ(okClicks, 1);

    // The script stops at the failed click: the Ok click after it never runs.
    EXPECT_EQ(Run("click button_Shop\nclick button_Ok\n"), 1);
    EXPECT_EQ(shopClicks, 0);
    EXPECT_EQ(okClicks, 1);
    // The error list is not cleared between runs, so a count of one also shows that the first
    // click reported nothing.
    ASSERT_EQ(err.size(), 1u);
    EXPECT_EQ(err[0],
              "t.kscript:1: Canvas/Panel/button_Shop was not clicked: blocked by Canvas/Loading/Blocker");

    EXPECT_EQ(Run("click button_Gone\n"), 1);
    EXPECT_NE(err.back().find("no UI node's path ends with 'button_Gone'"), std::string::npos) << err.back();
}

TEST_F(ConsoleInput, ClickRunsAFrameSoTheClickTakesEffect) {
    int64_t before = engine.time().frameCount();
    EXPECT_EQ(Run("click button_Ok\n"), 0);
    EXPECT_EQ(engine.time().frameCount(), before + 1);
}

// Each tap is expected to take two frames, one for the press and one for the release.
TEST_F(ConsoleInput, TapPressesAndReleasesAtACanvasPointThroughTheInputSystem) {
    struct Case {
        std::string script;
        int ok, corner, shop;
    };
    // The points are canvas units with y upwards. Ok covers x 260 to 460 and y 600 to 680, so 360
    // 640 is its middle; 70 1150 is the middle of the corner button, and 600 900 lies on no
    // button.
    for (const Case& c : std::vector<Case>{{"tap 360 640", 1, 0, 0},
                                           {"tap", 1, 0, 0},  // the centre
                                           {"tap 70 1150", 0, 1, 0},
                                           {"tap 360 240", 0, 0, 0},  // under the blocker
                                           {"tap 600 900", 0, 0, 0}}) {
        // The cases share one fixture, so the counters start again for each.
        okClicks = cornerClicks = shopClicks = 0;
        int64_t before = engine.time().frameCount();
        EXPECT_EQ(Run(c.script), 0) << c.script;
        EXPECT_EQ(engine.time().frameCount(), before + 2)
            << c.script << ": a frame between press and release";
        EXPECT_EQ(okClicks, c.ok) << c.script;
        EXPECT_EQ(cornerClicks, c.corner) << c.script;
        EXPECT_EQ(shopClicks, c.shop) << c.script;
    }
}

// A wait is measured in game time at 60 frames a second, so one second takes 60 frames at scale 1
// and 120 at scale 0.5. At scale 0 game time stands still, and the wait counts frames instead: two
// seconds end after 120 frames with no time passed.
TEST_F(ConsoleInput, WaitRunsScaledTimeAndCountsFramesWhilePaused) {
    struct Case {
        float scale;
        std::string script;
        int64_t frames;
        double time;
    };
    for (const Case& c : std::vector<Case>{{1, "wait 1", 60, 1},
                                           {1, "wait 0.5\nwait 0.5", 60, 1},
                                           {0.5f, "wait 1", 120, 1},
                                           {0, "wait 2", 120, 0},
                                           {1, "wait 0", 0, 0},
                                           {1, "frames 7", 7, 7.0 / 60},
                                           {0, "frames 3", 3, 0}}) {
        engine.time().SetTimeScale(c.scale);
        // The engine runs on from case to case, so frames and time are compared with their values
        // before the script.
        int64_t frames = engine.time().frameCount();
        double time = engine.time().timeExact();
        EXPECT_EQ(Run(c.script), 0) << c.script;
        EXPECT_EQ(engine.time().frameCount() - frames, c.frames) << c.script << " at scale " << c.scale;
        EXPECT_NEAR(engine.time().timeExact() - time, c.time, 1e-9) << c.script << " at scale " << c.scale;
    }
}

// Pauses the game half a second in, as a dialog opening during a wait would.
class PauseAtHalfSecond : public platform::Component {
    void Update() override {
        // Thirty steps of a sixtieth can add up to slightly less than 0.5. The small allowance
        // keeps the pause from coming a frame late.
        if (time().timeExact() >= 0.5 - 1e-9) engine().time().SetTimeScale(0);
    }
};

TEST_F(ConsoleInput, WaitThatMeetsAPauseStillEnds) {
    engine.scene().CreateObject("Pauser").AddComponent<PauseAtHalfSecond>();
    EXPECT_EQ(Run("wait 1"), 0);
    // Half a second of play, then the other half counted in paused frames.
    EXPECT_NEAR(engine.time().timeExact(), 0.5, 1e-9);
    // Thirty frames of play and thirty paused ones. Starting the whole wait again at the pause
    // would give 90.
    EXPECT_EQ(engine.time().frameCount(), 60);
}

// Counts what a game component sees of a key.
class KeyWatcher : public platform::Component {
public:
    int downs = 0, heldFrames = 0, ups = 0, backs = 0;
    // Each query's result is added to its counter every frame, so a total is the number of frames
    // in which the query was true.
    void Update() override {
        auto* input = engine().system<platform::InputSystem>();
        downs += input->GetKeyDown("Escape");
        heldFrames += input->GetKey("Escape");
        ups += input->GetKeyUp("Escape");
        backs += input->BackPressed();
    }
};

TEST_F(ConsoleInput, KeyIsSeenByAComponentAsOneKeyDownThenUp) {
    auto& watcher = engine.scene().CreateObject("Watcher").AddComponent<KeyWatcher>();
    EXPECT_EQ(Run("key escape\nframes 3\n"), 0) << testing::PrintToString(err);
    EXPECT_EQ(watcher.downs, 1);
    // The key is held in the press frame only; in the release frame it already reads as up.
    EXPECT_EQ(watcher.heldFrames, 1);
    EXPECT_EQ(watcher.ups, 1);
    EXPECT_EQ(watcher.backs, 1) << "Escape is the back key";
    // Two frames for the press and release, then the three the script asks for.
    EXPECT_EQ(engine.time().frameCount(), 5);
}

TEST_F(ConsoleInput, HostCallbacksForClockStickAndScreenshot) {
    auto start = platform::DateTime::ParseIso("2026-12-24T09:00:00Z", 0);
    ASSERT_TRUE(start);
    auto clock = std::make_unique<platform::GameFollowingWallClock>(*start, engine.time());
    // The engine takes ownership of the clock in the move below, so this plain pointer is kept for
    // the shift callback and is good only while the engine holds that clock.
    auto* clockPtr = clock.get();
    engine.SetWallClock(std::move(clock));
    host.shiftClock = [clockPtr](double s) {
        clockPtr->Shift(s);
        return true;
    };
    std::vector<std::string> calls;
    host.pushStick = [&](float dx, float dz) {
        calls.push_back(fmt::format("stick {} {}", dx, dz));
        return true;
    };
    host.releaseStick = [&] {
        calls.push_back("release");
        return true;
    };
    // The returned text is the error: a message fails the command and appears after the script's
    // name and line.
    host.screenshot = [&](const std::string& file) {
        calls.push_back("shot " + file);
        return file == "bad.png" ? std::string("cannot write bad.png: read-only folder") : std::string();
    };
    // A bare clock command prints the time, while a signed number shifts it by that many seconds
    // and prints nothing, hence three lines from five commands: 09:00:00, an hour later, then 90
    // seconds back to 09:58:30. The screenshot name runs to the end of the line, so it may contain
    // a space. The result is 1 because the ninth line fails.
    EXPECT_EQ(
        Run("clock\nclock +3600\nclock\nclock -90\nclock\nstick 0.5 -1\nrelease\nscreenshot shots/a b.png\n"
            "screenshot bad.png\n"),
        1);
    EXPECT_EQ(out, (std::vector<std::string>{"clock = 2026-12-24T09:00:00", "clock = 2026-12-24T10:00:00",
                                             "clock = 2026-12-24T09:58:30"}));
    EXPECT_EQ(calls,
              (std::vector<std::string>{"stick 0.5 -1", "release", "shot shots/a b.png", "shot bad.png"}));
    EXPECT_EQ(err, (std::vector<std::string>{"t.kscript:9: cannot write bad.png: read-only folder"}));
}

// The stop is noticed inside the wait, at frame 5 of about 6000, and the frames command after it
// never runs. Quitting counts as a normal end, so the result is 0 even though a line naming where
// the script stopped goes to the error output.
TEST_F(ConsoleInput, StopRequestEndsALongWaitAndTheScript) {
    host.stopRequested = [this] { return engine.time().frameCount() >= 5; };
    EXPECT_EQ(Run("wait 100\nframes 100\n"), 0);
    EXPECT_EQ(engine.time().frameCount(), 5);
    ASSERT_EQ(err.size(), 1u);
    EXPECT_NE(err[0].find("t.kscript:1: the game is quitting"), std::string::npos) << err[0];
}

}  // namespace
}  // namespace kaltor::app::console_test
