/*
 * Plays a rewarded-video break in simulated frames and checks which callbacks the game hears, and
 * in what order. A test calls Load, then Show, then alternates Update, which moves the countdown,
 * with a drain of the main-thread queue, which is where the callbacks run. Heard turns each
 * callback into a string, so a whole break can be compared as one list. The parameterised suite at
 * the end runs the same sequence once for each listed ad mode.
 */
#include "platform/services/sponsored_break_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Records what the game heard, in order: "shown", "reward", "closed", "failed: <reason>".
struct Heard {
    std::vector<std::string> events;

    // The lambdas fill the callback struct by position, so their order has to match its members.
    // They capture this, so a Heard must stay where it is until the last queued callback has run.
    RewardedVideoCallbacks Callbacks() {
        return {
            [this] { events.push_back("shown"); },
            [this] { events.push_back("reward"); },
            [this] { events.push_back("closed"); },
            [this](std::string reason) { events.push_back("failed: " + reason); },
        };
    }
};

class SponsoredBreakServiceTest : public ::testing::Test {
protected:
    // Draining after each Update means an event queued by a frame is heard within that same frame,
    // so the frame counts in the tests are exact.
    void RunFrames(SponsoredBreakService& ads, int frames) {
        for (int i = 0; i < frames; ++i) {
            ads.Update(kFrame);
            queue.Drain();
        }
    }

    // The queue and the record belong to the fixture, so they outlive the service that each test
    // creates in its own body.
    MainThreadQueue queue;
    Heard heard;
};

TEST_F(SponsoredBreakServiceTest, BreakRewardsAfterThreeSecondsOfUpdates) {
    SponsoredBreakService ads(queue, AdMode::Ok);
    EXPECT_FALSE(ads.IsReady()) << "nothing is loaded yet";
    ads.Load();
    ASSERT_TRUE(ads.IsReady());

    ads.Show("revive", heard.Callbacks());
    EXPECT_TRUE(heard.events.empty()) << "callbacks never run inside Show";
    EXPECT_FALSE(ads.IsReady());
    queue.Drain();
    EXPECT_EQ(heard.events, std::vector<std::string>{"shown"});
    EXPECT_TRUE(ads.IsBreakRunning());
    EXPECT_EQ(ads.BreakPlacement(), "revive");
    EXPECT_EQ(ads.BreakSecondsShown(), 3);

    RunFrames(ads, 60);
    // Sixty float steps of 1/60 need not add up to exactly one second, hence the tolerance.
    EXPECT_NEAR(ads.BreakSecondsRemaining(), 2.0f, 1e-3f);
    EXPECT_EQ(ads.BreakSecondsShown(), 2);

    RunFrames(ads, 119);  // 2.98 s in
    EXPECT_EQ(heard.events, std::vector<std::string>{"shown"});
    // After 60 + 119 = 179 frames about 0.017 s remain, yet the display still says 1: it rounds up
    // and reaches 0 only when the break is over.
    EXPECT_EQ(ads.BreakSecondsShown(), 1);

    RunFrames(ads, 1);  // 3 s
    EXPECT_EQ(heard.events, (std::vector<std::string>{"shown", "reward", "closed"}));
    EXPECT_FALSE(ads.IsBreakRunning());
    EXPECT_EQ(ads.BreakSecondsShown(), 0);
    EXPECT_FALSE(ads.IsReady()) << "each video plays once";

    // Ten more seconds of frames prove that a finished break neither repeats its events nor starts
    // again.
    RunFrames(ads, 600);
    EXPECT_EQ(heard.events.size(), 3u);
    ads.Load();
    EXPECT_TRUE(ads.IsReady());
}

TEST_F(SponsoredBreakServiceTest, UnusableFrameTimesDoNotMoveTheCountdown) {
    SponsoredBreakService ads(queue, AdMode::Ok);
    ads.Load();
    ads.Show("shop", heard.Callbacks());
    // A negative step would lengthen the break and infinity would end it at once. NaN makes
    // ordinary comparisons false, so a plain test for "zero or less" would let it through and
    // spoil the countdown.
    for (float dt :
         {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        ads.Update(dt);
    }
    EXPECT_FLOAT_EQ(ads.BreakSecondsRemaining(), 3.0f);
    // One step longer than the whole break finishes it. Nothing has been drained since Show, so
    // "shown" is still waiting in the queue and must come out ahead of the other two.
    ads.Update(10.0f);
    queue.Drain();
    EXPECT_EQ(heard.events, (std::vector<std::string>{"shown", "reward", "closed"}));
}

TEST_F(SponsoredBreakServiceTest, CancelledBreakClosesWithoutReward) {
    SponsoredBreakService ads(queue, AdMode::Ok);
    ads.Load();
    ads.Show("revive", heard.Callbacks());
    // 90 frames are 1.5 s, half the break. The 300 frames after the cancel run far past the 3 s
    // mark, where a reward left pending would turn up.
    RunFrames(ads, 90);
    ads.CancelBreak();
    RunFrames(ads, 300);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"shown", "closed"}));
}

TEST_F(SponsoredBreakServiceTest, ShowWithoutALoadedVideoOrDuringABreakFails) {
    SponsoredBreakService ads(queue, AdMode::Ok);
    // Each Show call gets its own record, so a failure of one request cannot be mistaken for an
    // event of another.
    Heard early;
    ads.Show("revive", early.Callbacks());
    queue.Drain();
    ASSERT_EQ(early.events.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
    // wording of the reason free.
    EXPECT_EQ(early.events[0].rfind("failed: ", 0), 0u);

    ads.Load();
    ads.Show("revive", heard.Callbacks());
    Heard second;
    ads.Show("shop", second.Callbacks());
    queue.Drain();
    ASSERT_EQ(second.events.size(), 1u);
    EXPECT_EQ(second.events[0].rfind("failed: ", 0), 0u);
    EXPECT_EQ(ads.BreakPlacement(), "revive") << "the running break is untouched";
    RunFrames(ads, 180);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"shown", "reward", "closed"}));
}

TEST_F(SponsoredBreakServiceTest, CallbacksLeftEmptyAreSkipped) {
    SponsoredBreakService ads(queue, AdMode::Ok);
    ads.Load();
    bool rewarded = false;
    RewardedVideoCallbacks callbacks;
    callbacks.onReward = [&] { rewarded = true; };
    ads.Show("revive", std::move(callbacks));
    // The whole break passes here, so the moments for the unset callbacks come up as well and have
    // to be passed over without a call.
    RunFrames(ads, 180);
    EXPECT_TRUE(rewarded);
}

// Both lists hold everything heard since Show, not just the news since the last check. Equal lists
// therefore mean that the later frames added nothing.
struct ModeCase {
    AdMode mode;
    bool readyAfterLoad;
    std::vector<std::string> heardOnFirstDrain;
    std::vector<std::string> heardAfterThreeSeconds;
};

class SponsoredBreakServiceModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(SponsoredBreakServiceModeTest, ModeDecidesWhatTheGameHears) {
    const ModeCase& c = GetParam();
    // Declared before the service, so both are destroyed after it.
    MainThreadQueue queue;
    Heard heard;
    SponsoredBreakService ads(queue, c.mode);
    ads.Load();
    EXPECT_EQ(ads.IsReady(), c.readyAfterLoad);

    ads.Show("revive", heard.Callbacks());
    EXPECT_TRUE(heard.events.empty());
    queue.Drain();
    EXPECT_EQ(heard.events, c.heardOnFirstDrain);
    for (int i = 0; i < 180; ++i) {
        ads.Update(kFrame);
        queue.Drain();
    }
    EXPECT_EQ(heard.events, c.heardAfterThreeSeconds);
}

const std::vector<std::string> kFullBreak = {"shown", "reward", "closed"};
// A video in Fail mode loads and counts as ready, and breaks only when played. In None mode Load
// leaves nothing ready, so Show has no video to play. Both texts are compared in full here.
const std::vector<std::string> kPlayFailure = {"failed: the video failed to play (--ads=fail)"};
const std::vector<std::string> kNoVideo = {"failed: no video available"};

// The last argument names each case after its mode. GoogleTest accepts only letters, digits and
// underscores in such names, and they must be unique.
INSTANTIATE_TEST_SUITE_P(AllModes, SponsoredBreakServiceModeTest,
                         ::testing::Values(ModeCase{AdMode::Ok, true, {"shown"}, kFullBreak},
                                           ModeCase{AdMode::Instant, true, kFullBreak, kFullBreak},
                                           ModeCase{AdMode::Fail, true, kPlayFailure, kPlayFailure},
                                           ModeCase{AdMode::None, false, kNoVideo, kNoVideo}),
                         [](const auto& info) { return std::string(AdModeName(info.param.mode)); });

}  // namespace
}  // namespace platform
