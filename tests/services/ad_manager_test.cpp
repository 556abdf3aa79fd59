/*
 * Checks how the ad manager starts the SDK, schedules load requests and turns a video's callbacks
 * into at most one reward per showing. A scripted bridge stands in for the SDK: it records the
 * calls it gets, and the tests fire its load and interaction callbacks by hand. Those answers wait
 * in a main-thread queue and take effect only when it is drained. Time comes from a manual clock,
 * and paid collects each reason the manager reports. Most tests call Ready() first, because the
 * listeners are registered only some time after InitAd.
 */
#include "services/ad_manager.h"

#include "services/scripted_ad_bridge.h"
#include "support/scene_rig.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <thread>
#include <vector>

namespace kaltor {
namespace {

// A fixed starting moment for the manual clock, so no result depends on when the tests are run.
const platform::DateTime kStart{platform::DateTime::TicksFromCivil(2026, 3, 1, 12, 0, 0), 0};

// The queue the bridge's answers wait in; it outlives the scene and with it the manager.
struct AnswerQueue {
    platform::MainThreadQueue queue;
};

// The order of the bases matters. AnswerQueue is built before SceneRig and destroyed after it, so
// the manager in the scene never holds a reference to a dead queue; swapping the two would break
// that.
class AdManagerTest : public ::testing::Test, protected AnswerQueue, protected testing::SceneRig {
protected:
    AdManagerTest() : SceneRig(testing::SceneOptions{.content = false, .manualClockAt = kStart}) {
        bridge = std::make_shared<testing::ScriptedAdBridge>();
        ads = &engine.scene().CreateObject("AdManager").AddComponent<AdManager>(bridge, queue);
        // Listens without any filter, so paid holds each reported reward in order, even one that
        // no screen accepted.
        completions = ads->RewardVideoComplete.AddScoped([this](VideoAdEnum r) { paid.push_back(r); });
    }

    // InitAd and the 2 s until the rewarded listeners are registered.
    void Ready() {
        ads->InitAd();
        Seconds(2.1);
        ASSERT_EQ(bridge->Count("InitReward"), 1);
    }
    // Needs Ready() first, since the load listeners are registered there. The callback alone
    // changes nothing until the queue is drained.
    void LoadSucceeds() {
        bridge->load.onAdLoadSuccess();
        queue.Drain();
    }
    // Fires one SDK callback and lets the manager act on it before the next, so the order of the
    // calls in a test is the order in which they take effect.
    void Deliver(const std::function<void()>& callback) {
        callback();
        queue.Drain();
    }

    std::shared_ptr<testing::ScriptedAdBridge> bridge;
    AdManager* ads = nullptr;
    std::vector<VideoAdEnum> paid;
    platform::Connection completions;
};

TEST_F(AdManagerTest, InitStartsTheSdkThenListensAndLoadsOnSchedule) {
    ads->ShowRewardVideo(VideoAdEnum::FREE_Coin);
    EXPECT_TRUE(bridge->calls.empty()) << "a request before InitAd is ignored";

    ads->InitAd();
    // The second call must do nothing: the bridge still records a single Init.
    ads->InitAd();
    EXPECT_EQ(bridge->calls, std::vector<std::string>{"Init"});
    // The request made before InitAd also left no trace in the stored reason.
    EXPECT_EQ(ads->adEnum, VideoAdEnum::RELOAD_SKILL);
    Seconds(2.1);
    EXPECT_EQ(bridge->calls, (std::vector<std::string>{"Init", "InitReward"}));
    Seconds(8);  // 10.1 s after InitAd
    EXPECT_EQ(bridge->Count("LoadReward"), 1);
    // The first load request comes 10 s after InitAd and the next 20 s later. At 30.1 s there are
    // exactly two.
    Seconds(20);
    EXPECT_EQ(bridge->Count("LoadReward"), 2);
}

TEST_F(AdManagerTest, LoadRequestsStopAfter49InARowAndStartAgainOnceAVideoLoads) {
    Ready();
    // With the 2.1 s from Ready() this reaches 10.1 s, where the first request falls due, and then
    // 60 more periods of 20 s. Requests stop at the limit, so the last dozen periods send none.
    Seconds(8 + 20.0 * 60);  // 61 periods without an answer
    EXPECT_EQ(bridge->Count("LoadReward"), AdManager::kMaxRequestsInARow);
    EXPECT_EQ(ads->requestIndex, AdManager::kMaxRequestsInARow);

    // A late answer still counts: the next period sees the video and resets the count.
    LoadSucceeds();
    Seconds(20);
    EXPECT_EQ(ads->requestIndex, 0);
    // The period that finds a loaded video only resets the count and sends no request, so the
    // total stays where it was.
    EXPECT_EQ(bridge->Count("LoadReward"), AdManager::kMaxRequestsInARow);

    ads->ShowRewardVideo(VideoAdEnum::FREE_Coin);
    Deliver(bridge->interaction.onReward);
    Deliver(bridge->interaction.onAdDismissed);
    Seconds(20);
    // The video has been used up and the count is back at 0, so the next period asks again: one
    // request more than the limit.
    EXPECT_EQ(bridge->Count("LoadReward"), AdManager::kMaxRequestsInARow + 1);
}

struct SkipCase {
    double secondsWatched;
    int rewards;
};

void PrintTo(const SkipCase& c, std::ostream* os) {
    *os << "skip after " << c.secondsWatched << " s";
}

class AdManagerSkipTest : public AdManagerTest, public ::testing::WithParamInterface<SkipCase> {};

// No frame runs after Ready(), so the scheduled request never gets its turn. The single LoadReward
// counted at the end can only come from the skip.
TEST_P(AdManagerSkipTest, ASkipPaysOnlyFromTheRewardMomentOn) {
    Ready();
    LoadSucceeds();
    ads->ShowRewardVideo(VideoAdEnum::FREE_Exp);
    clock->Advance(GetParam().secondsWatched);
    Deliver(bridge->interaction.onVideoSkip);
    Deliver(bridge->interaction.onAdDismissed);
    EXPECT_EQ(static_cast<int>(paid.size()), GetParam().rewards);
    // The skip asks for the next video at once.
    EXPECT_EQ(bridge->Count("LoadReward"), 1);
}

// The values close in on the boundary: 29.9 s pays nothing and exactly 30 s pays, so the reward
// moment itself is included.
INSTANTIATE_TEST_SUITE_P(Moments, AdManagerSkipTest,
                         ::testing::Values(SkipCase{0, 0}, SkipCase{29, 0}, SkipCase{29.9, 0},
                                           SkipCase{30, 1}, SkipCase{45, 1}));

// One showing, described by the order in which the SDK's callbacks arrive.
struct ShowingCase {
    const char* name;
    std::vector<const char*> callbacks;  // "reward", "skip" (after the reward moment), "dismiss"
};

void PrintTo(const ShowingCase& c, std::ostream* os) {
    *os << c.name;
}

class AdManagerShowingTest : public AdManagerTest, public ::testing::WithParamInterface<ShowingCase> {};

TEST_P(AdManagerShowingTest, OneShowingPaysOnce) {
    Ready();
    LoadSucceeds();
    ads->ShowRewardVideo(VideoAdEnum::BOSS_Box);
    // 31 s is past the reward moment, so a skip would pay on its own. Each sequence therefore
    // holds at least two callbacks that could pay.
    clock->Advance(31);
    // A misspelt name matches none of the three and is passed over silently, so new cases must use
    // exactly these words.
    for (const char* c : GetParam().callbacks) {
        const std::string callback = c;
        if (callback == "reward") Deliver(bridge->interaction.onReward);
        if (callback == "skip") Deliver(bridge->interaction.onVideoSkip);
        if (callback == "dismiss") Deliver(bridge->interaction.onAdDismissed);
    }
    EXPECT_EQ(paid, std::vector<VideoAdEnum>{VideoAdEnum::BOSS_Box});
}

// The last sequence goes on after the dismissal, to show that late callbacks cannot reopen a
// finished showing. The case names become part of the test names, so they must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(Sequences, AdManagerShowingTest,
                         ::testing::Values(ShowingCase{"RewardThenLateSkip", {"reward", "skip", "dismiss"}},
                                           ShowingCase{"LateSkipThenReward", {"skip", "reward", "dismiss"}},
                                           ShowingCase{"RewardTwice", {"reward", "reward", "dismiss"}},
                                           ShowingCase{"RewardAfterDismissPaysNoMore",
                                                       {"reward", "dismiss", "reward", "skip"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdManagerTest, ANewShowingPaysAgainWithItsOwnReason) {
    Ready();
    ads->ShowRewardVideo(VideoAdEnum::FREE_Coin);
    // A second request before any answer replaces the reason, so the reward is paid as FREE_Roll
    // and FREE_Coin is never reported. No video has been reported as loaded here, and the request
    // goes through all the same.
    ads->ShowRewardVideo(VideoAdEnum::FREE_Roll);
    Deliver(bridge->interaction.onReward);
    Deliver(bridge->interaction.onAdDismissed);
    ads->ShowRewardVideo(VideoAdEnum::REVIVAL);
    Deliver(bridge->interaction.onReward);
    EXPECT_EQ(paid, (std::vector<VideoAdEnum>{VideoAdEnum::FREE_Roll, VideoAdEnum::REVIVAL}));
}

TEST_F(AdManagerTest, AnswersFromAnotherThreadActOnlyWhenTheMainThreadDrains) {
    Ready();
    ads->ShowRewardVideo(VideoAdEnum::FREE_Coin);
    std::thread sdk([this] {
        bridge->load.onAdLoadSuccess();
        bridge->interaction.onReward();
    });
    // Joining first means both callbacks have returned, so the checks below prove that the answers
    // wait in the queue and are not merely late.
    sdk.join();
    EXPECT_FALSE(ads->rewardAdLoaded);
    EXPECT_TRUE(paid.empty());
    queue.Drain();
    EXPECT_EQ(paid, std::vector<VideoAdEnum>{VideoAdEnum::FREE_Coin});
}

TEST_F(AdManagerTest, TheLoadedFlagIsClearWhenTheNextVideoIsAskedFor) {
    Ready();
    LoadSucceeds();
    // Starts as true so that the test also fails if the hook is never called.
    bool loadedWhenAsked = true;
    // Answers from inside the request, as early as an SDK could. If the manager cleared its flag
    // only after asking, it would wipe out this fresh answer and lose a video that is ready.
    bridge->onLoadReward = [&] {
        loadedWhenAsked = ads->rewardAdLoaded;
        bridge->load.onAdLoadSuccess();
    };
    ads->ShowRewardVideo(VideoAdEnum::FREE_Coin);
    Deliver(bridge->interaction.onVideoSkip);
    Deliver(bridge->interaction.onAdDismissed);
    EXPECT_FALSE(loadedWhenAsked);
    queue.Drain();
    EXPECT_TRUE(ads->IsRewardedAdReady()) << "the video loaded after the skip must stay ready";
}

TEST_F(AdManagerTest, FailuresClearTheReadyFlagAndPayNothing) {
    Ready();
    LoadSucceeds();
    Deliver([this] { bridge->load.onAdLoadFailed(3, "no fill"); });
    EXPECT_FALSE(ads->rewardAdLoaded);
    LoadSucceeds();
    ads->ShowRewardVideo(VideoAdEnum::FREE_Coin);
    // Well past the reward moment, so the skip further down would pay if the failed showing still
    // counted.
    clock->Advance(40);
    Deliver([this] { bridge->interaction.onAdFailed("cannot play"); });
    Deliver(bridge->interaction.onVideoSkip);
    EXPECT_FALSE(ads->rewardAdLoaded);
    EXPECT_TRUE(paid.empty());
}

TEST_F(AdManagerTest, EachReasonReachesOnlyTheScreenThatAsked) {
    Ready();
    std::vector<VideoAdEnum> shop, box;
    bool shopOpen = true;
    // The listener names the reasons it accepts and a condition that is asked when a reward
    // arrives; the handler runs only if both fit.
    platform::Connection shopListener = ads->SubscribeRewardFor(
        {VideoAdEnum::FREE_Coin, VideoAdEnum::FREE_Exp}, [&] { return shopOpen; },
        [&](VideoAdEnum r) { shop.push_back(r); });
    platform::Connection boxListener = ads->SubscribeRewardFor(
        {VideoAdEnum::FREE_BOX_Min}, [] { return true; }, [&](VideoAdEnum r) { box.push_back(r); });

    ads->ShowRewardVideo(VideoAdEnum::FREE_Exp);
    Deliver(bridge->interaction.onReward);
    Deliver(bridge->interaction.onAdDismissed);
    EXPECT_EQ(shop, std::vector<VideoAdEnum>{VideoAdEnum::FREE_Exp});
    EXPECT_TRUE(box.empty());

    ads->ShowRewardVideo(VideoAdEnum::FREE_BOX_Min);
    Deliver(bridge->interaction.onReward);
    EXPECT_EQ(box, std::vector<VideoAdEnum>{VideoAdEnum::FREE_BOX_Min});
    // Still one entry, so the box's reward did not reach the shop although the shop was open and
    // listening.
    EXPECT_EQ(shop.size(), 1u);
}

TEST_F(AdManagerTest, ARewardAfterTheAskingScreenLeftPaysNothingButIsStillReported) {
    Ready();
    int shopPaid = 0;
    bool shopOpen = true;
    platform::Connection shop = ads->SubscribeRewardFor(
        {VideoAdEnum::FREE_Coin}, [&] { return shopOpen; }, [&](VideoAdEnum) { ++shopPaid; });
    int roulettePaid = 0;
    platform::Connection roulette =
        ads->SubscribeRewardFor({VideoAdEnum::FREE_Roll}, {}, [&](VideoAdEnum) { ++roulettePaid; });

    ads->ShowRewardVideo(VideoAdEnum::FREE_Coin);
    // The shop closes between the request and the reward. Its listener stays connected, so it is
    // the condition that must turn the reward away.
    shopOpen = false;
    Deliver(bridge->interaction.onReward);
    Deliver(bridge->interaction.onAdDismissed);
    ads->ShowRewardVideo(VideoAdEnum::FREE_Roll);
    // The other way for a screen to leave: the connection itself is cut before the reward arrives.
    roulette.Disconnect();
    Deliver(bridge->interaction.onReward);

    EXPECT_EQ(shopPaid, 0);
    EXPECT_EQ(roulettePaid, 0);
    // Both rewards are still reported to the unfiltered listener, so withholding payment is up to
    // each screen's subscription and not to the manager.
    EXPECT_EQ(paid, (std::vector<VideoAdEnum>{VideoAdEnum::FREE_Coin, VideoAdEnum::FREE_Roll}));
}

TEST_F(AdManagerTest, AnswersForAManagerThatIsGoneAreDropped) {
    Ready();
    ads->ShowRewardVideo(VideoAdEnum::FREE_Coin);
    // Called without draining, so the answer is already queued while the manager still exists.
    bridge->interaction.onReward();
    engine.scene().Destroy(ads->gameObject());
    // The frame lets the destruction take effect before the queue runs; the null instance below
    // confirms it.
    Frames(1);
    EXPECT_EQ(AdManager::_instance, nullptr);
    // The queued answer now runs with its manager gone, and must neither touch it nor pay.
    queue.Drain();
    EXPECT_TRUE(paid.empty());
}

TEST_F(AdManagerTest, ASecondManagerRemovesItself) {
    AdManager& second = engine.scene().CreateObject("AdManager2").AddComponent<AdManager>(bridge, queue);
    EXPECT_EQ(AdManager::_instance, ads);
    // The rejected manager is used before any frame has run, while its object still exists. Its
    // InitAd must not reach the bridge, or the SDK could be started twice.
    second.InitAd();
    EXPECT_TRUE(bridge->calls.empty());
}

}  // namespace
}  // namespace kaltor
