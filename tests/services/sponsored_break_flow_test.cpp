// The desktop's whole video path: the ad service, the desktop bridge, the sponsored break and its
// dialog, as `--ads` sets them up.

#include "core/ui_manager.h"
#include "game/sponsored_break_overlay.h"
#include "game/table_text.h"
#include "services/ad_manager.h"
#include "services/desktop_ad_bridge.h"
#include "support/scene_rig.h"

#include "platform/ui/button.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace kaltor {
namespace {

const platform::DateTime kStart{platform::DateTime::TicksFromCivil(2026, 3, 1, 12, 0, 0), 0};

// A base class rather than members, and listed before SceneRig: bases are destroyed in reverse
// order, so the scene, whose ad manager and overlay were built on the queue and the video service,
// goes first.
struct BreakServices {
    platform::MainThreadQueue queue;
    std::optional<platform::SponsoredBreakService> video;
};

class SponsoredBreakFlowTest : public ::testing::Test, protected BreakServices, protected testing::SceneRig {
protected:
    // The manual clock moves only when Play advances it, so waits measured in game seconds do not
    // depend on how fast the test runs.
    SponsoredBreakFlowTest() : SceneRig(testing::SceneOptions{.content = false, .manualClockAt = kStart}) {}
    // The list of open dialogs lives in a singleton, so a dialog left open here would still be
    // listed in the next test.
    ~SponsoredBreakFlowTest() override { UIManager::Reset(); }

    // Builds the chain from the device's end: the video service, the canvas with its overlay, then
    // the ad manager on a bridge to that same service. It returns with the first load already
    // asked for, so in Ok mode a video is ready. A second call replaces video, so the objects of
    // the first must be gone by then.
    void Start(platform::AdMode mode) {
        video.emplace(queue, mode, static_cast<float>(AdManager::kRewardSeconds), /*holdAfterReward=*/true);
        platform::GameObject& canvas = engine.scene().CreateObject("Canvas");
        canvas.AddComponent<platform::UiCanvas>();
        canvas.AddComponent<platform::RectTransform>().SetStretch();
        AttachSponsoredBreakOverlay(engine.scene(), *video);
        overlay = canvas.GetComponent<SponsoredBreakOverlay>();
        ads = &engine.scene()
                   .CreateObject("AdManager")
                   .AddComponent<AdManager>(std::make_shared<DesktopAdBridge>(*video, mode), queue);
        // The scoped connection unsubscribes when it is replaced or destroyed. It is declared
        // after paid, so it goes before the vector its handler writes to.
        completions = ads->RewardVideoComplete.AddScoped([this](VideoAdEnum r) { paid.push_back(r); });
        ads->InitAd();
        Play(10.5);  // the listeners at 2 s, the first load at 10 s
    }

    // Game frames, with the device's part of each frame as the executable runs it.
    void Play(double seconds) {
        // Adding a half rounds to the nearest frame: 10.5 s gives 630 frames and 0.1 s gives 6.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            video->Update(1.0f / 60);
            clock->Advance(1.0 / 60);
            // Drained between the video's step and the game's frame, so work the step queued is
            // done before the game updates.
            queue.Drain();
            Frames(1);
        }
    }

    bool DialogListed() const {
        const auto& open = UIManager::Instance().OpenDialogs();
        return std::find(open.begin(), open.end(), kSponsoredBreakDialogName) != open.end();
    }
    // Gives null when no dialog is open or the path is not in it.
    TableText* Table(const char* path) const {
        platform::GameObject* dialog = overlay->dialog();
        platform::Transform* t = dialog ? dialog->transform().Find(path) : nullptr;
        return t ? t->gameObject().GetComponent<TableText>() : nullptr;
    }
    // Needs an open dialog. It raises the click on the button directly, without a pointer, then
    // plays 6 frames for the result to travel back to the ad manager.
    void PressClose() {
        platform::Transform* t = overlay->dialog()->transform().Find("button_Close");
        ASSERT_NE(t, nullptr);
        t->gameObject().GetComponent<platform::Button>()->onClick.Raise();
        Play(0.1);
    }

    SponsoredBreakOverlay* overlay = nullptr;
    AdManager* ads = nullptr;
    std::vector<VideoAdEnum> paid;
    platform::Connection completions;
};

TEST_F(SponsoredBreakFlowTest, SkippingBeforeTheRewardMomentPaysNothingAndLoadsTheNextBreak) {
    Start(platform::AdMode::Ok);
    ASSERT_TRUE(ads->IsRewardedAdReady());
    ads->ShowRewardVideo(VideoAdEnum::FREE_Coin);
    Play(1);
    ASSERT_NE(overlay->dialog(), nullptr);
    EXPECT_TRUE(DialogListed());
    ASSERT_NE(Table("button_Close/label"), nullptr);
    EXPECT_EQ(Table("button_Close/label")->key(), LanguageKey::广告_2);
    EXPECT_EQ(Table("card/countdown")->value(), "29");
    auto* focus = overlay->dialog()->GetComponent<platform::FocusScope>();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->defaultFocus, "button_Close");
    EXPECT_EQ(focus->backButton, "button_Close");

    // Together with the second played above this makes 28 s. The countdown read 29 after the
    // first, so about two are left and the close still counts as a skip.
    Play(27);
    PressClose();
    EXPECT_TRUE(paid.empty());
    EXPECT_EQ(overlay->dialog(), nullptr);
    EXPECT_FALSE(DialogListed());
    EXPECT_TRUE(ads->IsRewardedAdReady()) << "a skip asks for the next video at once";
}

TEST_F(SponsoredBreakFlowTest, AfterTheRewardMomentTheBreakPaysOnceAndWaitsToBeClaimed) {
    Start(platform::AdMode::Ok);
    ads->ShowRewardVideo(VideoAdEnum::BOSS_Box);
    // Half a second past the reward moment: the payment has arrived, yet the dialog is still up
    // because Start asked for holdAfterReward.
    Play(AdManager::kRewardSeconds + 0.5);
    EXPECT_EQ(paid, std::vector<VideoAdEnum>{VideoAdEnum::BOSS_Box});
    ASSERT_NE(overlay->dialog(), nullptr);
    EXPECT_EQ(Table("button_Close/label")->key(), LanguageKey::广告_3);
    EXPECT_EQ(Table("card/countdown")->key(), LanguageKey::广告_4);
    PressClose();
    // Closing claims nothing more; the one payment came at the reward moment.
    EXPECT_EQ(paid.size(), 1u);
    EXPECT_EQ(overlay->dialog(), nullptr);
    EXPECT_FALSE(DialogListed());
}

TEST_F(SponsoredBreakFlowTest, InstantModeRewardsWithoutADialog) {
    Start(platform::AdMode::Instant);
    ads->ShowRewardVideo(VideoAdEnum::FREE_Roll);
    Play(0.1);
    EXPECT_EQ(paid, std::vector<VideoAdEnum>{VideoAdEnum::FREE_Roll});
    EXPECT_EQ(overlay->dialog(), nullptr);
}

TEST_F(SponsoredBreakFlowTest, FailAndNoneNeverHaveAVideoReadyAndKeepAsking) {
    for (platform::AdMode mode : {platform::AdMode::Fail, platform::AdMode::None}) {
        SCOPED_TRACE(platform::AdModeName(mode));
        Start(mode);
        Play(60);
        EXPECT_FALSE(ads->IsRewardedAdReady());
        // Start played 10.5 s and the line above 60 s, which ends just after the fourth request.
        EXPECT_EQ(ads->requestIndex, 4);  // 10 s, 30 s, 50 s, 70 s
        ads->ShowRewardVideo(VideoAdEnum::FREE_Coin);
        Play(40);
        EXPECT_TRUE(paid.empty());
        EXPECT_EQ(overlay->dialog(), nullptr);
        // Both objects go, and a frame runs, before the next Start replaces the service they were
        // built on.
        engine.scene().Destroy(ads->gameObject());
        engine.scene().Destroy(overlay->gameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace kaltor
