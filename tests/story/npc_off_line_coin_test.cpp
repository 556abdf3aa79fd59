/*
 * Checks a hub character that gathers coins or experience as the clock runs, up to four hours'
 * worth, and pays them out when the hero walks into it. A test opens a run with a clock it
 * controls, adds the character, runs a frame so that it starts, then moves the clock with Later
 * and reads the earnings and timer texts. The unlock flag and the start of the period are saved
 * per kind and boss, so opening another run acts as a restart. Saved values must therefore be in
 * place before the character's first frame.
 */
#include "story/npc_off_line_coin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/time_manager.h"
#include "core/ui_manager.h"
#include "loot/drop_manager.h"
#include "story/offline_earner_rig.h"

namespace kaltor::testing {
namespace {

using platform::Vec3;

constexpr int kBoss = 301032;
// A second id lets two characters share a run without sharing saved keys.
constexpr int kOtherBoss = 401035;
// One coin a second, so the amount expected equals the seconds counted.
constexpr float kCoinsAnHour = 3600;

class NPCOffLineCoinTest : public OfflineEarnerTest {
protected:
    // A coin character unlocked by an earlier run, started now.
    NPCOffLineCoin& UnlockedCoins(OfflineRun& r, int boss = kBoss, float perHour = kCoinsAnHour) {
        // The unlock is saved before the character is added, so its first frame finds it open and
        // skips the boss kill and the reveal.
        Unlocked(OfflieType::coin, boss);
        NPCOffLineCoin& npc = r.AddEarner(OfflieType::coin, boss, perHour);
        r.Frames(1);
        return npc;
    }
};

TEST_F(NPCOffLineCoinTest, CoinsGrowWithTheClockUpToTheCapAndAWalkInPaysThemOnce) {
    OfflineRun& r = Open();
    SetInfo::Coin_Count.Set(100);
    NPCOffLineCoin& npc = UnlockedCoins(r);
    EXPECT_EQ(r.Earnings(npc), "c0");
    EXPECT_EQ(r.Timer(npc), "00:00:00");

    r.Later(1);
    EXPECT_EQ(r.Earnings(npc), "c1");
    EXPECT_EQ(r.Timer(npc), "00:00:01");
    r.Later(3599);
    EXPECT_EQ(r.Earnings(npc), "c3600");
    EXPECT_EQ(r.Timer(npc), "01:00:00");
    // 1 + 3599 + 14400 = 18000 seconds have passed, but amount and timer both stop at 14400.
    r.Later(4 * 3600);  // five hours in all, four of them counted
    EXPECT_EQ(r.Earnings(npc), "c14400");
    EXPECT_EQ(r.Timer(npc), "04:00:00");

    std::vector<std::pair<int, int>> told;
    // Declared after told, so it is destroyed first and the handler cannot write to a vector that
    // is gone.
    platform::Connection listening =
        npc.OnEarningsChanged.AddScoped([&](int seconds, int amount) { told.emplace_back(seconds, amount); });
    r.WalkInto(npc);
    EXPECT_EQ(SetInfo::Coin_Count(), 100 + 14400);
    // Emptied at once, not at the next tick: a second contact in the same second finds nothing.
    EXPECT_EQ(r.Earnings(npc), "c0");
    EXPECT_EQ(r.Timer(npc), "00:00:00");
    ASSERT_FALSE(told.empty());
    // Listeners must hear of the emptied state too, or whatever shows the amount would keep the
    // old one.
    EXPECT_EQ(told.back(), std::make_pair(0, 0));
    r.WalkInto(npc);
    // Collecting directly obeys the same rule as walking in: nothing gathered gives 0 and leaves
    // the coins alone.
    EXPECT_EQ(npc.Collect(), 0);
    EXPECT_EQ(SetInfo::Coin_Count(), 100 + 14400);

    // The new period started at the payout.
    r.Later(1);
    EXPECT_EQ(r.Earnings(npc), "c1");
    // The clock has moved one second since the payout, so the saved start must lie exactly one
    // second back. That shows the payout wrote a new start and not just a new amount.
    EXPECT_EQ(TimeManager::ParseMoment(SavedStart(OfflieType::coin, kBoss), 0)->utcTicks,
              TimeManager::Now().utcTicks - platform::DateTime::kTicksPerSecond);
}

TEST_F(NPCOffLineCoinTest, TheConsolesClockShiftMovesTheEarningsLikeTimeAway) {
    OfflineRun& r = Open(OfflineClockStart(), /*following=*/true);
    NPCOffLineCoin& npc = UnlockedCoins(r);
    r.Later(0);  // the first second of game time
    EXPECT_EQ(r.Earnings(npc), "c1");
    // Later itself lasts a second of game time, which this following clock adds on top: 1 from
    // before + 3598 + 1 = 3600.
    r.Later(3599 - 1);
    EXPECT_EQ(r.Earnings(npc), "c3600");
    r.Later(4 * 3600);
    EXPECT_EQ(r.Earnings(npc), "c14400");
    EXPECT_EQ(r.Timer(npc), "04:00:00");
}

TEST_F(NPCOffLineCoinTest, TenOrFewerStayWhereTheyAreAndThePeriodGoesOn) {
    OfflineRun& r = Open();
    SetInfo::Coin_Count.Set(0);
    NPCOffLineCoin& npc = UnlockedCoins(r);
    // Kept to show that a walk-in too small to pay leaves the saved start untouched.
    const std::string started = SavedStart(OfflieType::coin, kBoss);
    r.Later(10);
    EXPECT_EQ(r.Earnings(npc), "c10");
    r.WalkInto(npc);
    EXPECT_EQ(SetInfo::Coin_Count(), 0);
    EXPECT_EQ(SavedStart(OfflieType::coin, kBoss), started);
    // The eleventh second crosses the limit. All 11 are paid, so the ten refused before were
    // neither lost nor paid twice.
    r.Later(1);
    EXPECT_EQ(r.Earnings(npc), "c11");
    r.WalkInto(npc);
    EXPECT_EQ(SetInfo::Coin_Count(), 11);
}

TEST_F(NPCOffLineCoinTest, AClockSetBackCountsNoTimeAndPaysNothing) {
    OfflineRun& r = Open();
    SetInfo::Coin_Count.Set(50);
    NPCOffLineCoin& npc = UnlockedCoins(r);
    r.Later(-65);
    EXPECT_EQ(r.Earnings(npc), "c0");
    EXPECT_EQ(r.Timer(npc), "00:00:00");
    // The span is held at zero instead of going to -65, so neither a negative amount nor a
    // negative timer can come out of it.
    EXPECT_EQ(npc.timeSpan, 0);
    r.WalkInto(npc);
    EXPECT_EQ(SetInfo::Coin_Count(), 50);
    // A day back: still nothing below zero, and the period waits for the clock to pass its start.
    r.Later(-86400);
    EXPECT_EQ(r.Earnings(npc), "c0");
    // The shifts add up to -65 - 86400 + 86400 + 65 + 30 = 30 seconds past the first start.
    // Getting 30 means that start was not rewritten while the clock was behind it.
    r.Later(86400 + 65 + 30);
    EXPECT_EQ(r.Earnings(npc), "c30");
}

TEST_F(NPCOffLineCoinTest, AStoredStartThatIsNoMomentStartsThePeriodNow) {
    // Each case its own boss: the warning is given once per key.
    struct Case {
        const char* stored;
        int boss;
        bool warned;
    };
    const Case cases[] = {
        {"", 901028, false},                         // written empty: never started
        {"0", 1001030, true},                        // what a failed read used to leave: the year 1
        {"garbage", 1101010, true},                  //
        {"-8585x", 1101016, true},                   // digits, then not
        {"99999999999999999999999", 1201034, true},  // beyond 64 bits
    };
    OfflineRun& r = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Cleared per case so that the count below holds this case's warnings alone.
        logged.clear();
        Unlocked(OfflieType::coin, c.boss);
        // Written after the unlock and before the character's first frame, where the stored text
        // is read.
        SetInfo::Store().SetString(save_keys::OfflineEarningStart("coin", c.boss), c.stored);
        NPCOffLineCoin& npc = r.AddEarner(OfflieType::coin, c.boss, kCoinsAnHour);
        r.Frames(1);
        EXPECT_EQ(r.Earnings(npc), "c0");
        EXPECT_EQ(r.Timer(npc), "00:00:00");
        const auto saved = TimeManager::ParseMoment(SavedStart(OfflieType::coin, c.boss), 0);
        ASSERT_TRUE(saved.has_value());
        // The unusable text is replaced in the save as well. Left in place, it would make the next
        // start begin the period anew and lose what had been gathered.
        EXPECT_EQ(saved->utcTicks, TimeManager::Now().utcTicks);
        EXPECT_EQ(logged.size(), c.warned ? 1u : 0u);
        r.Later(2);
        EXPECT_EQ(r.Earnings(npc), "c2");
    }
}

TEST_F(NPCOffLineCoinTest, AStartLongAgoCountsTheCapNotTheYears) {
    OfflineRun& r = Open();
    Unlocked(OfflieType::coin, kBoss);
    // Unlike the texts in the test before, this is a valid moment, so it is kept as the start and
    // the years since are cut to four hours.
    const platform::DateTime longAgo{platform::DateTime::TicksFromCivil(2001, 1, 1, 0, 0, 0), 0};
    SetInfo::Store().SetString(save_keys::OfflineEarningStart("coin", kBoss),
                               TimeManager::MomentText(longAgo));
    NPCOffLineCoin& npc = r.AddEarner(OfflieType::coin, kBoss, kCoinsAnHour);
    r.Frames(1);
    EXPECT_EQ(r.Earnings(npc), "c14400");
    EXPECT_EQ(r.Timer(npc), "04:00:00");
}

TEST_F(NPCOffLineCoinTest, ExperienceEarnsAQuarterOfTheUnlockLevelsRequirementAnHour) {
    SetInfo::PlayerLevel.Set(5);  // before the game reads it
    SetInfo::Experience.Set(0);
    SetInfo::doubleTimer.Set(0);  // the payout goes through AddExp, which doubles while that runs
    OfflineRun& r = Open();
    Unlocked(OfflieType::exp, kOtherBoss);
    // The rate passed is 0 because experience works out its own from a level; the last argument,
    // 3, is that unlock level.
    NPCOffLineCoin& gated = r.AddEarner(OfflieType::exp, kOtherBoss, 0, 3);
    // With no unlock level the hero's own (5: 2 × 625 + 100 = 1350, so 337.5 an hour) counts.
    Unlocked(OfflieType::exp, kBoss);
    // Stands at another place, so walking into the first character does not collect from this one
    // too.
    NPCOffLineCoin& own = r.AddEarner(OfflieType::exp, kBoss, 0, 0, {-4, 0, 4});
    r.Frames(1);
    // 0.25 × (3⁴ × 2 + 100) = 65.5 an hour.
    EXPECT_FLOAT_EQ(gated.earnings_Size, 65.5f);
    EXPECT_FLOAT_EQ(own.earnings_Size, 337.5f);
    r.Later(3600);
    // The fraction is cut off, not rounded: 65.5 shows as 65 and 337.5 as 337.
    EXPECT_EQ(r.Earnings(gated), "e65");
    EXPECT_EQ(r.Earnings(own), "e337");
    r.WalkInto(gated);
    EXPECT_EQ(SetInfo::Experience(), 65);
    EXPECT_EQ(r.Earnings(gated), "e0");
    EXPECT_EQ(SetInfo::Coin_Count(), 0);
}

TEST_F(NPCOffLineCoinTest, AStartedPeriodAndItsUnlockSurviveARestart) {
    {
        OfflineRun& first = Open();
        NPCOffLineCoin& npc = UnlockedCoins(first);
        first.Later(1800);
        EXPECT_EQ(first.Earnings(npc), "c1800");
    }
    // The game closed for two hours: they count at the next start.
    OfflineRun& second = Open(OfflineClockStart().AddSeconds(1801 + 7200));
    // No unlock is written here. The full scale after a single frame rests on the flag from the
    // first run, and shows that the reveal is not played again.
    NPCOffLineCoin& again = second.AddEarner(OfflieType::coin, kBoss, kCoinsAnHour);
    second.Frames(1);
    EXPECT_EQ(again.transform().localScale(), Vec3(NPCOffLineCoin::kShownScale));
    EXPECT_EQ(second.Earnings(again), "c9001");
    second.WalkInto(again);
    // The payout's new period survives too: the next start counts from it.
    const int coins = SetInfo::Coin_Count();
    // Sixty seconds after the second run's clock. Had the payout's start not been saved, the count
    // would go back to the first period and show 9061.
    OfflineRun& third = Open(OfflineClockStart().AddSeconds(1801 + 7200 + 60));
    NPCOffLineCoin& later = third.AddEarner(OfflieType::coin, kBoss, kCoinsAnHour);
    third.Frames(1);
    EXPECT_EQ(third.Earnings(later), "c60");
    EXPECT_EQ(SetInfo::Coin_Count(), coins);
}

TEST_F(NPCOffLineCoinTest, StaysHiddenUntilItsBossDiesThenShowsItselfWhilePlayWaits) {
    OfflineRun& r = Open();
    // Added without an unlock, so it starts at scale zero and with no bar, waiting for its boss.
    NPCOffLineCoin& npc = r.AddEarner(OfflieType::coin, kBoss, kCoinsAnHour);
    r.Frames(1);
    EXPECT_EQ(npc.transform().localScale(), Vec3(0.0f));
    EXPECT_FALSE(npc.bar);
    DropManager::EnemyDieAction.Raise(601019);  // another boss
    r.Frames(1);
    EXPECT_FALSE(npc.unlocked());
    r.Later(3600);
    // An hour passes while it is locked; neither that time nor the contact may bring any coins.
    r.WalkInto(npc);
    EXPECT_EQ(SetInfo::Coin_Count(), 0);

    DropManager::EnemyDieAction.Raise(kBoss);
    // The unlock is saved as soon as the kill is raised, before a frame runs, so closing the game
    // during the reveal does not lose it. The key ends in the kind and the boss id.
    EXPECT_EQ(SetInfo::Store().GetInt("Kaltor_coin301032"), 1);
    r.Frames(1);
    EXPECT_TRUE(r.gm->IsAniming());
    EXPECT_EQ(r.camera->followed(), &npc.gameObject());
    // The reveal is sampled at roughly 1.5, 2.5 and 3.5 seconds: still growing, then full size
    // with play still held, then play resumed and the camera back on the hero.
    r.Seconds(1.5);
    const float growing = npc.transform().localScale().x;
    EXPECT_GT(growing, 0.0f);
    EXPECT_LT(growing, NPCOffLineCoin::kShownScale);
    r.Seconds(1.0);
    EXPECT_EQ(npc.transform().localScale(), Vec3(NPCOffLineCoin::kShownScale));
    // The hour spent locked is not counted; the period begins with the unlock.
    EXPECT_EQ(r.Earnings(npc), "c0");
    EXPECT_TRUE(r.gm->IsAniming());
    r.Seconds(1.0);
    EXPECT_TRUE(r.gm->IsPlaying());
    EXPECT_EQ(r.camera->followed(), r.hero);
    EXPECT_FALSE(SavedStart(OfflieType::coin, kBoss).empty());

    // A second kill of the boss starts nothing again and does not restart the period.
    r.Later(20);
    // The 20 seconds gathered must survive this kill. A restarted period would show c0, and a
    // repeated reveal would take play away again.
    DropManager::EnemyDieAction.Raise(kBoss);
    r.Frames(1);
    EXPECT_TRUE(r.gm->IsPlaying());
    EXPECT_EQ(r.Earnings(npc), "c20");
}

TEST_F(NPCOffLineCoinTest, AnUnlockUnderADialogLeavesPlayFrozenUntilTheDialogCloses) {
    OfflineRun& r = Open();
    NPCOffLineCoin& npc = r.AddEarner(OfflieType::coin, kBoss, kCoinsAnHour);
    r.Frames(1);
    DropManager::EnemyDieAction.Raise(kBoss);
    r.Frames(1);
    UIManager::Instance().OpenDialog("ExitConfirm");
    // Longer than the reveal needs, so play still being held at this point is down to the dialog
    // and not to an unfinished reveal.
    r.Seconds(4);
    EXPECT_EQ(npc.transform().localScale(), Vec3(NPCOffLineCoin::kShownScale));
    EXPECT_TRUE(r.gm->IsAniming()) << "the dialog still covers play";
    UIManager::Instance().CloseDialog("ExitConfirm");
    r.Frames(2);
    EXPECT_TRUE(r.gm->IsPlaying());
}

TEST_F(NPCOffLineCoinTest, ThePanelFollowsTheCharacterAndHidesWithIt) {
    OfflineRun& r = Open();
    NPCOffLineCoin& npc = UnlockedCoins(r);
    r.Frames(1);
    ASSERT_NE(r.PanelOf(npc), nullptr);
    platform::GameObject& panel = r.PanelOf(npc)->gameObject();
    EXPECT_EQ(panel.name(), "OfflineBar_coin_301032");
    // The panel hangs 2.6 units above the spot where the character stands, so the expected place
    // is that raised point projected onto the canvas.
    const platform::Vec2 anchor = r.CanvasPointOfWorld(kEarnerAt + Vec3(0, 2.6f, 0));
    const platform::Vec2 at = BarScene::PivotOf(panel);
    EXPECT_NEAR(at.x, anchor.x, 0.5f);
    EXPECT_NEAR(at.y, anchor.y, 0.5f);

    npc.gameObject().SetActive(false);
    EXPECT_FALSE(panel.activeSelf());
    npc.gameObject().SetActive(true);
    EXPECT_TRUE(panel.activeSelf());
}

TEST_F(NPCOffLineCoinTest, APayoutPlaysFifteenIconsFromTheMiddleAtThePanelsHeight) {
    OfflineRun& r = Open();
    struct Shower {
        RewardIcon kind;
        platform::Vec2 from;
        int icons;
    };
    std::vector<Shower> showers;
    std::vector<float> panelHeights;  // where each payer's panel was as it paid
    // The hook outlives the test; it must not keep pointing at these locals.
    struct ForgetHook {
        // Declared after the two vectors, so the hook is emptied before they are destroyed, even
        // when a failed ASSERT leaves the test early.
        ~ForgetHook() { NPCOffLineCoin::hooks = {}; }
    } forget;
    NPCOffLineCoin& coins = UnlockedCoins(r);
    Unlocked(OfflieType::exp, kOtherBoss);
    NPCOffLineCoin& exp = r.AddEarner(OfflieType::exp, kOtherBoss, 0, 3, {-4, 0, 4});
    r.Frames(2);
    NPCOffLineCoin::hooks.playPayout = [&](RewardIcon kind, platform::Vec2 from, int icons) {
        showers.push_back({kind, from, icons});
        // The hook is told the kind but not the payer. One character of each kind in this run
        // makes the kind enough to find it.
        const NPCOffLineCoin& payer = kind == RewardIcon::coin ? coins : exp;
        // The height is read during the payout, because the panel follows its character on the
        // canvas and may have moved by the time the checks below run.
        panelHeights.push_back(CanvasCentre(*payer.barTrans).y);
    };
    r.Later(3600);
    r.WalkInto(coins);
    r.WalkInto(exp);
    ASSERT_EQ(showers.size(), 2u);
    EXPECT_EQ(showers[0].kind, RewardIcon::coin);
    EXPECT_EQ(showers[1].kind, RewardIcon::exp);
    for (size_t i = 0; i < showers.size(); ++i) {
        EXPECT_EQ(showers[i].icons, 15);
        EXPECT_FLOAT_EQ(showers[i].from.x, 360);  // half the canvas width
        EXPECT_FLOAT_EQ(showers[i].from.y, panelHeights[i]);
    }
}

}  // namespace
}  // namespace kaltor::testing
