#pragma once
// How the built-in player answers the screens that stop play, and when it opens one itself: it takes
// a free chest, watches the video for a later one when a video is there (and leaves the chest when
// none is), sits through the sponsored break to its reward, and visits the shop for the free coins of
// the day and, when a door is out of reach, for coins bought with gems. A dialogue is read line by
// line, a second each, and tapped on; at the talent screen it draws while the stones cover a draw. Every
// answer is a click through the UI, as a player's would be, one every half second so a screen can grow in
// first.

#include <cstdint>
#include <optional>

#include "core/ui_panel_type.h"
#include "platform/math.h"
#include "platform/scene/handle.h"

namespace platform {
class SponsoredBreakService;
class UiSystem;
}  // namespace platform

namespace kaltor::app {

struct ScreenTally {
    int chestsOpened = 0;  // by the free claim or a video
    int chestVideos = 0;   // of those, opened by a video
    int chestsLeft = 0;    // each chest counted once, however often it is walked into
    int freeCoinVideos = 0;
    int coinsBought = 0;  // shop purchases of coins with gems
    int dialogLines = 0;  // lines tapped away
    int talentsDrawn = 0;
    int spins = 0;  // of the roulette, free or paid
    int tasksClaimed = 0;
    int boxesOpened = 0;
};

class AutoplayScreens {
public:
    static constexpr int kClickPaceFrames = 30;
    static constexpr int kReadLineFrames = 60;       // a line is read for a second before the tap
    static constexpr double kShopVisitSeconds = 60;  // game seconds between two looks at the shop
    // A player mixes videos with play: after one, the next waits this long (game seconds), whatever
    // the free offers and the chests would allow.
    static constexpr double kVideoGapSeconds = 180;

    // Either may be null: a run without a UI answers nothing; one without breaks watches no video.
    AutoplayScreens(platform::UiSystem* ui, platform::SponsoredBreakService* breaks)
        : ui_(ui), breaks_(breaks) {}

    // Before each frame once the player plays; `now` is the game's unscaled time.
    void BeforeFrame(double now);
    const ScreenTally& tally() const { return tally_; }

private:
    bool Click(const char* path);
    bool VideoWelcome() const;
    void AnswerBreak();
    void AnswerChest();
    void AnswerShop();
    void AnswerTalents();
    void AnswerRoulette();
    void AnswerBoxes();
    void LeaveScreen(UIPanelType type);
    void MaybeOpenShop(double now);

    platform::UiSystem* ui_;
    platform::SponsoredBreakService* breaks_;
    ScreenTally tally_;
    int wait_ = kClickPaceFrames;
    double nextShopVisit_ = kShopVisitSeconds;
    double now_ = 0;
    std::optional<double> videoAt_;  // when the last video was asked for
    platform::ObjectRef lastLeftChest_;
    platform::Vec3 lastLeftAt_{0.0f};
};

// The fewest coins still missing before some locked door opens; 0 when every door is open or none
// is known.
int64_t CoinsToNextDoor();

}  // namespace kaltor::app
