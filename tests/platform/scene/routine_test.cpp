/*
 * Drives an engine frame by frame and checks in which frame a component's coroutines and delayed
 * calls run, and what ends them. The routines of Worker are handed to StartRoutine, suspend on
 * waits and append stamped entries to log; the tests then compare that journal, or the ticks
 * counter, after RunFrames. The expected numbers rest on 60 logical frames per second, counted
 * from frame 0 before the first RunFrames. The delayed-call tests schedule lambdas that write into
 * locals of the test instead.
 */
#include "support/recorder.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// A component whose routines write what they reach into a journal, with the frame number.
class Worker : public Component {
public:
    std::vector<std::string> log;
    // The tests compare these strings literally, so the "what@frame" form is part of their
    // expectations: "begin" before the first frame gives "begin@0".
    std::string Stamp(const std::string& what) const {
        return what + "@" + std::to_string(time().frameCount());
    }
    Routine Waits() {
        log.push_back(Stamp("begin"));
        co_await WaitSeconds(1.0f);
        log.push_back(Stamp("after 1s"));
        co_await NextFrame();
        log.push_back(Stamp("next"));
        co_await EndOfFrame();
        log.push_back(Stamp("end of frame"));
    }
    Routine Real() {
        co_await WaitRealSeconds(0.5f);
        log.push_back(Stamp("real 0.5s"));
    }
    Routine Scaled() {
        co_await WaitSeconds(0.5f);
        log.push_back(Stamp("scaled 0.5s"));
    }
    // Set by the test between two RunFrames calls; the predicate in Until reads it through the
    // captured this.
    bool flag = false;
    Routine Until() {
        co_await WaitUntil([this] { return flag; });
        log.push_back(Stamp("until"));
    }
    Routine Child() {
        log.push_back(Stamp("child begin"));
        co_await WaitSeconds(0.1f);
        log.push_back(Stamp("child end"));
    }
    // Child is awaited directly rather than passed to StartRoutine, so Parent stays suspended
    // until Child has run to its end.
    Routine Parent() {
        co_await Child();
        log.push_back(Stamp("parent after child"));
    }
    Routine Forever() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    Routine DeactivateSelf() {
        co_await NextFrame();
        // Deactivating from inside does not cut the coroutine off at this line: the next statement
        // still runs, and the wait after it is where the routine ends.
        gameObject().SetActive(false);
        log.push_back("still running until the next wait");
        co_await NextFrame();
        log.push_back("must not be reached");
    }
    // Leaves a mark for the Update phase, so a test can check what ran before a routine resumed;
    // the others strip these entries with Without.
    void Update() override { log.push_back(Stamp("update")); }
    int ticks = 0;
};

// Drops the entries that start with prefix: rfind with position 0 can only match at the very
// beginning, so "update@60" goes while an entry with "update" further in would stay.
std::vector<std::string> Without(const std::vector<std::string>& log, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& e : log)
        if (e.rfind(prefix, 0) != 0) out.push_back(e);
    return out;
}

TEST(Routines, WaitsResumeAtTheirPhaseAndFrame) {
    Engine engine;
    auto& w = engine.scene().CreateObject("o").AddComponent<Worker>();
    w.StartRoutine(w.Waits());
    ASSERT_EQ(w.log, std::vector<std::string>{"begin@0"}) << "a routine runs at once up to its first wait";
    engine.RunFrames(62);
    // 1 s is 60 logical frames; the next frame is 61; end of frame is in that same frame.
    EXPECT_EQ(Without(w.log, "update"),
              (std::vector<std::string>{"begin@0", "after 1s@60", "next@61", "end of frame@61"}));
    // Routines resume after Update in the frame order.
    auto it = std::find(w.log.begin(), w.log.end(), "after 1s@60");
    // Guards the it - 1 below, which would otherwise step in front of the first entry.
    ASSERT_NE(it, w.log.begin());
    EXPECT_EQ(*(it - 1), "update@60");
}

TEST(Routines, RealWaitIgnoresTimeScaleAndScaledWaitFollowsIt) {
    Engine engine;
    auto& w = engine.scene().CreateObject("o").AddComponent<Worker>();
    engine.time().SetTimeScale(0.5f);
    w.StartRoutine(w.Real());
    w.StartRoutine(w.Scaled());
    // At scale 0.5 a frame adds 1/120 s of scaled time, so the scaled half second needs 60 frames
    // while the real one needs 30; 61 frames cover both.
    engine.RunFrames(61);
    EXPECT_EQ(Without(w.log, "update"), (std::vector<std::string>{"real 0.5s@30", "scaled 0.5s@60"}));

    engine.time().SetTimeScale(0);
    w.log.clear();
    w.StartRoutine(w.Scaled());
    w.StartRoutine(w.Real());
    engine.RunFrames(100);
    // The real wait starts at frame 61 and takes 30 frames, hence 91. The scaled wait started
    // beside it gains nothing at scale 0 and leaves no entry.
    EXPECT_EQ(Without(w.log, "update"), (std::vector<std::string>{"real 0.5s@91"}))
        << "scaled time stands still";
}

TEST(Routines, UntilAndChildRoutines) {
    Engine engine;
    auto& w = engine.scene().CreateObject("o").AddComponent<Worker>();
    w.StartRoutine(w.Until());
    w.StartRoutine(w.Parent());
    engine.RunFrames(3);
    w.flag = true;
    engine.RunFrames(10);
    // The flag is set after frame 3, so the predicate first holds in frame 4. Child's 0.1 s are 6
    // frames, and Parent resumes one frame after Child has ended.
    EXPECT_EQ(Without(w.log, "update"),
              (std::vector<std::string>{"child begin@0", "until@4", "child end@6", "parent after child@7"}));
}

TEST(Routines, StopWhenTheObjectIsDeactivatedOrDestroyedButInvokesGoOn) {
    Engine engine;
    GameObject& o = engine.scene().CreateObject("o");
    auto& w = o.AddComponent<Worker>();
    w.StartRoutine(w.Forever());
    int invoked = 0;
    w.Invoke("Respawn", 0.5f, [&] { ++invoked; });
    engine.RunFrames(5);
    // One tick from the immediate start plus one for each of the 5 frames.
    EXPECT_EQ(w.ticks, 6);
    o.SetActive(false);
    EXPECT_EQ(engine.scheduler().RunningRoutines(), 0u);
    // The call is due at frame 30; 5 + 40 frames go well past that, with the object inactive from
    // frame 5 on.
    engine.RunFrames(40);
    EXPECT_EQ(w.ticks, 6) << "the routine stopped with its object";
    EXPECT_EQ(invoked, 1) << "a delayed call goes on while its object is inactive";
    o.SetActive(true);
    engine.RunFrames(5);
    EXPECT_EQ(w.ticks, 6) << "reactivation does not resume a stopped routine";

    w.StartRoutine(w.Forever());
    int repeats = 0;
    // With a delay of 0 this call would be due at the first chance, so repeats staying 0 shows
    // that Destroy removed it before the next frame could run it.
    w.InvokeRepeating("Tick", 0, 0.1f, [&] { ++repeats; });
    engine.scene().Destroy(o);
    engine.RunFrames(30);
    EXPECT_EQ(repeats, 0) << "a destroyed object's calls end at once";
    EXPECT_EQ(engine.scheduler().RunningRoutines(), 0u);
    EXPECT_EQ(engine.scheduler().PendingCalls(), 0u);
}

TEST(Routines, ARoutineDeactivatingItsOwnObjectEndsSafely) {
    Engine engine;
    GameObject& o = engine.scene().CreateObject("o");
    auto& w = o.AddComponent<Worker>();
    w.StartRoutine(w.DeactivateSelf());
    engine.RunFrames(5);
    EXPECT_EQ(w.log.back() == "must not be reached", false);
    EXPECT_NE(std::find(w.log.begin(), w.log.end(), "still running until the next wait"), w.log.end());
    EXPECT_EQ(engine.scheduler().RunningRoutines(), 0u);
}

TEST(Routines, StartOnInactiveObjectDoesNothingAndStopRoutineStopsOne) {
    Engine engine;
    GameObject& o = engine.scene().CreateObject("o");
    auto& w = o.AddComponent<Worker>();
    RoutineId a = w.StartRoutine(w.Forever());
    RoutineId b = w.StartRoutine(w.Forever());
    engine.RunFrames(2);
    w.StopRoutine(a);
    int before = w.ticks;
    engine.RunFrames(3);
    // Two running routines would add 6 ticks in 3 frames; 3 means exactly one is left.
    EXPECT_EQ(w.ticks - before, 3) << "only the other routine goes on";
    w.StopRoutine(b);
    o.SetActive(false);
    // The returned id tests as false when nothing was started, which is how a caller can tell.
    EXPECT_FALSE(w.StartRoutine(w.Forever()));
}

TEST(DelayedCalls, OrderRepeatCancelAndQuery) {
    Engine engine;
    auto& w = engine.scene().CreateObject("o").AddComponent<Worker>();
    std::vector<std::string> calls;
    w.Invoke("late", 0.5f, [&] { calls.push_back("late@" + std::to_string(engine.time().frameCount())); });
    w.Invoke("early", 0.25f, [&] { calls.push_back("early@" + std::to_string(engine.time().frameCount())); });
    w.InvokeRepeating("beat", 0.1f, 0.2f,
                      [&] { calls.push_back("beat@" + std::to_string(engine.time().frameCount())); });
    EXPECT_TRUE(w.IsInvoking("late"));
    EXPECT_FALSE(w.IsInvoking("other"));
    engine.RunFrames(30);
    // In frames, beat is first due at 6 and then every 12, giving 6, 18 and 30; early is due at 15
    // and late at 30. Where late and beat share frame 30, late, which was scheduled first, is
    // expected first.
    EXPECT_EQ(calls, (std::vector<std::string>{"beat@6", "early@15", "beat@18", "late@30", "beat@30"}));
    EXPECT_FALSE(w.IsInvoking("late"));
    w.CancelInvoke("beat");
    // Without a name the query covers any pending call of the component; late has fired and beat
    // is cancelled, so none remains.
    EXPECT_FALSE(w.IsInvoking());
    engine.RunFrames(30);
    EXPECT_EQ(calls.size(), 5u);
}

TEST(DelayedCalls, ACallMayCancelOrScheduleOthers) {
    Engine engine;
    auto& w = engine.scene().CreateObject("o").AddComponent<Worker>();
    int second = 0, third = 0;
    // Both first and second are due in frame 6. The earlier scheduled one runs first and must be
    // able to remove its neighbour before that one fires, and to add a call while calls are being
    // run; third then falls due around frame 12, inside the 20 frames.
    w.Invoke("first", 0.1f, [&] {
        w.CancelInvoke("second");
        w.Invoke("third", 0.1f, [&] { ++third; });
    });
    w.Invoke("second", 0.1f, [&] { ++second; });
    engine.RunFrames(20);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(third, 1);
}

}  // namespace
}  // namespace platform
