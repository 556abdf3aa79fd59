// The roulette in the game's own scene: what it shows on entering, a roll through two upgrade stops
// to a blue pet, the wheel turning without a jump through the hand-over to the upgrade spin, the back
// key mid-spin, the free roll and the price it leaves shown, a full bag, and the keys.

#include "screens/gift_panel.h"

#include "core/language_key.h"
#include "core/language_manager.h"
#include "core/number2string_utils.h"
#include "core/time_manager.h"
#include "progress/equipment_manager.h"
#include "progress/save_keys.h"
#include "progress/screen_events.h"
#include "progress/set_info.h"
#include "reward_screen_rig.h"
#include "screens/skill_msg_ui.h"

#include "platform/random/random_system.h"
#include "platform/scene/game_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace kaltor {
namespace {

// Puts the roulette in a state where both kinds of roll are possible. A test scripts the random
// draws, presses a button, plays the wheel out and then compares the bag, the purse and the
// counters with what those draws must give.
class GiftPanelTest : public testing::RewardScreenTest {
protected:
    void SetUp() override {
        RewardScreenTest::SetUp();
        // The free button can be pressed only while a video is loaded, so tests that want it dead
        // clear this themselves.
        ads->rewardAdLoaded = true;
        // Dates the last free roll an hour back, so the wait between two free rolls is over when a
        // test begins.
        TimeManager::WriteMoment(save_keys::kLastFreeRoll, TimeManager::Now().AddSeconds(-3600));
    }
    // Gives null when the panel is not there or is of another type, so every caller asserts the
    // result before using it.
    GiftPanel* Enter() {
        UIManager::Instance().PushPanel(UIPanelType::GiftPanel);
        rig.Seconds(0.5);  // grown in
        return dynamic_cast<GiftPanel*>(UIManager::Instance().PanelOf(UIPanelType::GiftPanel));
    }
    void Leave() {
        UIManager::Instance().PopPanel();
        rig.Seconds(0.5);
    }
    // Queues the draws in the order a roll asks for them: one sector per stop, then the pick
    // within the last sector. Sector 0 is the upgrade stop and leads to another sector draw, so
    // {0, 3, 2} means one upgrade, then sector 3, then its item 2.
    void Script(std::initializer_list<int> draws) {
        rig.engine.system<platform::RandomSystem>()->source().Script(draws);
    }
    // Frames until the wheel has played the roll out; false if it never did.
    bool SpinOut(GiftPanel& panel, std::vector<float>* angles = nullptr) {
        // The limit of 3600 frames is a minute at 60 frames a second. It turns a wheel that never
        // stops into a failed test instead of an endless loop.
        for (int frame = 0; frame < 60 * 60 && panel.spinning(); ++frame) {
            rig.Frames(1);
            // Noted after the frame has run, so a caller that also wants the first step checked
            // has to put the starting angle into the list itself.
            if (angles) angles->push_back(panel.luckyRoll->angle());
        }
        return !panel.spinning();
    }
    // Tests compare the whole list, so an extra item fails them just as a wrong one does.
    static std::vector<int> BagIds() {
        std::vector<int> ids;
        for (const Equipment& item : EquipmentManager::equipmentInBag()) ids.push_back(item.id);
        return ids;
    }
    static bool Toasted(const std::string& message) {
        SkillMsgUI* toast = SkillMsgUI::_instance;
        if (!toast) return false;
        // A message may be on the line already or still waiting behind another, and either counts
        // as told.
        return toast->current() == message ||
               std::find(toast->msgs().begin(), toast->msgs().end(), message) != toast->msgs().end();
    }
    // Press and release each get a frame, so two calls in a row are two separate key presses.
    void Key(const char* name) {
        rig.systems.input->InjectKey(name, true);
        rig.Frames(1);
        rig.systems.input->InjectKey(name, false);
        rig.Frames(1);
    }
    std::string Focused() {
        const platform::Selectable* focus = rig.ui().keyboardFocus();
        return focus ? focus->gameObject().name() : std::string("(none)");
    }

    int started = 0;
    // Declared after the counter it writes to. Members go in reverse order, so the connection is
    // cut before the counter is gone.
    platform::Connection counting = ScreenEvents::OnRollStarted.AddScoped([this] { ++started; });
};

TEST_F(GiftPanelTest, EnteringShowsTheDaysPriceTheCoinsAndWhatCanBePressed) {
    struct Case {
        int rollsToday;
        int coins;
        bool videoLoaded;
        const char* price;
        bool start;
        bool free;
    };
    // The price is 300 doubled once for each roll of the day: 300 x 2^3 = 2400 shows as c2.4K. The
    // second row is one coin short and has no video, so both buttons are dead. In the last row the
    // price no longer fits 32 bits, and a wrapped value could look affordable.
    const Case cases[] = {
        {0, 300, true, "c300", true, true},
        {0, 299, false, "c300", false, false},
        {3, 2400, true, "c2.4K", true, true},
        {40, 2147483647, true, "c329.9T", false, true},  // 300 x 2^40, more than any purse
    };
    for (const Case& c : cases) {
        // Counts, coins and video are set before the panel opens, so the checks see what entering
        // shows and not what a later change event repairs.
        SetInfo::RollCount.Set(c.rollsToday);
        SetInfo::Coin_Count.Set(c.coins);
        ads->rewardAdLoaded = c.videoLoaded;
        GiftPanel* panel = Enter();
        ASSERT_NE(panel, nullptr);
        const std::string where =
            std::to_string(c.rollsToday) + " rolls, " + std::to_string(c.coins) + " coins";
        EXPECT_EQ(panel->text_Price->text, c.price) << where;
        EXPECT_EQ(panel->text_Shop->text, c.price) << where;
        EXPECT_EQ(panel->text_Coin->text, Number2StringUtils::FormatCurrency(c.coins, 1)) << where;
        EXPECT_EQ(panel->button_Start->interactable, c.start) << where;
        EXPECT_EQ(panel->button_Free->interactable, c.free) << where;
        // Still 10/10 after 40 rolls of the day, because the free rolls have a count of their own.
        EXPECT_EQ(panel->text_FreeLeft->text, "10/10") << where;
        // The item sectors wear the frame of the current quality and the upgrade sector that of
        // the next one, here 0 and 1.
        EXPECT_EQ(panel->images_Bg[0]->sprite, "Bag/frame_0") << where;
        EXPECT_EQ(panel->images_Up->sprite, "Bag/frame_1") << where;
        EXPECT_EQ(panel->images_Icon[2]->sprite, "Bag/Pet_EmberFox") << where << ": sector 3 shows the pets";
        EXPECT_FALSE(panel->showPanel->gameObject().activeSelf()) << where;
        Leave();
    }
}

TEST_F(GiftPanelTest, SectorsZeroZeroThreeGiveOneBluePetForOnePayment) {
    SetInfo::Coin_Count.Set(1000);
    GiftPanel* panel = Enter();
    ASSERT_NE(panel, nullptr);
    // Two upgrade stops raise the quality from 0 to 2, then sector 3 holds the pets and its pick 1
    // is the Frost Owl. That makes item 50102.
    Script({0, 0, 3, 1});
    ASSERT_TRUE(Click("GiftPanel/Window/button_Start"));
    ASSERT_TRUE(panel->spinning());
    EXPECT_EQ(SetInfo::Coin_Count(), 700) << "paid when pressed";
    EXPECT_EQ(started, 1);
    // One roll is now counted, so the price is 300 x 2 = 600, although the roll under way cost
    // 300.
    EXPECT_EQ(panel->text_Price->text, "c600") << "the next roll's price";
    // With all three buttons hidden, a click can neither start a second roll nor close the screen
    // while the wheel turns.
    EXPECT_FALSE(panel->button_Start->gameObject().activeSelf());
    EXPECT_FALSE(panel->button_Free->gameObject().activeSelf());
    EXPECT_FALSE(panel->button_Close->gameObject().activeSelf());

    // The sector pictures follow the quality stop by stop.
    std::vector<std::string> frames;
    // Reads the picture before running each frame, so the quality the roll starts with is in the
    // list too. Only changes are kept, which leaves one entry per quality.
    for (int frame = 0; frame < 60 * 60 && panel->spinning(); ++frame) {
        if (frames.empty() || frames.back() != panel->images_Bg[0]->sprite)
            frames.push_back(panel->images_Bg[0]->sprite);
        rig.Frames(1);
    }
    ASSERT_FALSE(panel->spinning()) << "the wheel never stopped";
    EXPECT_EQ(frames, (std::vector<std::string>{"Bag/frame_0", "Bag/frame_1", "Bag/frame_2"}));
    EXPECT_EQ(panel->luckyRoll->SectorUnderPointer(), 3);
    EXPECT_EQ(started, 1) << "an upgrade spin is no new roll";
    EXPECT_EQ(SetInfo::Coin_Count(), 700);
    EXPECT_EQ(SetInfo::RollCount(), 1);
    // The item is in the bag as soon as the wheel rests, before the result view is closed. Closing
    // that view must therefore give nothing, which the last check of this test confirms.
    EXPECT_EQ(BagIds(), (std::vector<int>{50102}));

    EXPECT_TRUE(panel->showPanel->gameObject().activeSelf());
    EXPECT_EQ(panel->text_ShowName->text, "Keen Frost Owl");
    EXPECT_EQ(panel->text_ShowQuality->text, LanguageManager::GetTextByKey(LanguageKey::装备品质_2));
    EXPECT_EQ(panel->image_ShowIcon->sprite, "Bag/Pet_FrostOwl");
    EXPECT_EQ(panel->image_ShowBack->sprite, "Bag/frame_2");
    // Lets the result view grow to its full size and take the focus before both are checked.
    rig.Seconds(0.5);
    EXPECT_EQ(Focused(), "button_CloseShowPanel") << "the result view takes the keys";
    EXPECT_FLOAT_EQ(panel->button_CloseShowPanel->transform().localScale().x, 1.0f);
    ASSERT_TRUE(Click("GiftPanel/showPanel/Box/button_CloseShowPanel"));
    EXPECT_FALSE(panel->showPanel->gameObject().activeSelf());
    EXPECT_TRUE(panel->button_Start->gameObject().activeSelf());
    // An upgrade lasts for one roll. Closing the result puts the wheel back to quality 0 and its
    // upgrade sector to 1.
    EXPECT_EQ(panel->images_Bg[0]->sprite, "Bag/frame_0");
    EXPECT_EQ(panel->images_Up->sprite, "Bag/frame_1");
    EXPECT_EQ(BagIds(), (std::vector<int>{50102})) << "the result view gave the item again";
}

TEST_F(GiftPanelTest, TheWheelNeverJumpsAndRestsOnEachSectorDrawn) {
    // Five rolls in a row cost 300 + 600 + 1200 + 2400 + 4800 = 9300, so the purse never stops the
    // loop.
    SetInfo::Coin_Count.Set(100000);
    GiftPanel* panel = Enter();
    ASSERT_NE(panel, nullptr);
    // The speed is per second and the rig runs 60 frames in one, so this is the furthest the wheel
    // may turn between two noted angles.
    const float frameStep = panel->luckyRoll->MaxSpeed / 60.0f;
    // One roll with an upgrade hand-over, and rolls that land on each item sector.
    for (const std::vector<int>& draws : {std::vector<int>{0, 4, 0}, {1, 0}, {2, 0}, {3, 0}, {5, 0}}) {
        rig.engine.system<platform::RandomSystem>()->source().ScriptInts(draws);
        // Starts with the angle at rest, so a jump in the very first frame of a roll is caught as
        // well.
        std::vector<float> angles = {panel->luckyRoll->angle()};
        ASSERT_TRUE(Click("GiftPanel/Window/button_Start"));
        ASSERT_TRUE(SpinOut(*panel, &angles));
        // The last draw picks the item and the one before it is the sector the wheel rests on. For
        // {0, 4, 0} that is index 1, sector 4; for {5, 0} it is index 0, sector 5.
        EXPECT_EQ(panel->luckyRoll->SectorUnderPointer(), draws[draws.size() - 2]);
        // The angle falls as the wheel turns, so a step forward is the earlier angle minus the
        // later one. The remainder takes out full turns: from -725 to -5 the difference is -720,
        // which counts as 0. It also joins the ends of a turn: from 10 to 355 gives -345, which
        // counts as 15 forward.
        for (std::size_t i = 1; i < angles.size(); ++i) {
            // Whole turns dropped at a new start are no movement on screen.
            const float moved = std::remainder(angles[i - 1] - angles[i], 360.0f);
            EXPECT_GE(moved, -0.001f) << "frame " << i << ": the wheel turned back";
            EXPECT_LE(moved, frameStep + 0.01f) << "frame " << i << ": the wheel jumped";
        }
        // The start button comes back only when the result view is closed, so the next round of
        // the loop needs this.
        ASSERT_TRUE(Click("GiftPanel/showPanel/Box/button_CloseShowPanel"));
    }
}

TEST_F(GiftPanelTest, TheBackKeyMidSpinDeliversThePrizeOnceAndSaysSo) {
    SetInfo::Coin_Count.Set(300);
    GiftPanel* panel = Enter();
    ASSERT_NE(panel, nullptr);
    // One upgrade stop, then sector 3 and its pick 2: a pet of quality 1, item 50201.
    Script({0, 3, 2});
    ASSERT_TRUE(Click("GiftPanel/Window/button_Start"));
    rig.Seconds(1.0);
    // Makes sure that the back key really falls inside the spin. Had the wheel already stopped,
    // the key would only close the result view.
    ASSERT_TRUE(panel->spinning());
    rig.systems.input->InjectBack();
    rig.Frames(1);
    rig.Seconds(1.0);
    EXPECT_FALSE(Open(UIPanelType::GiftPanel)) << "the back key did not close the roulette mid-spin";
    // The draws are settled when the roll starts, so closing early gives the very item the wheel
    // was heading for.
    EXPECT_EQ(BagIds(), (std::vector<int>{50201}));
    EXPECT_EQ(SetInfo::Coin_Count(), 0);
    // The message has a '&' where the item's name goes. The text has to contain one, as replace
    // throws when the position is past the end.
    EXPECT_TRUE(Toasted(
        LanguageManager::GetTextByKey(LanguageKey::转盘_4)
            .replace(LanguageManager::GetTextByKey(LanguageKey::转盘_4).find('&'), 1, "Bold Moss Slime")))
        << SkillMsgUI::_instance->current();

    // Entering again has to find a resting wheel with its buttons back, although the last roll was
    // cut off before it could tidy up by itself.
    panel = Enter();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->spinning());
    EXPECT_EQ(panel->luckyRoll->curState(), RollState::None) << "the wheel spun on";
    EXPECT_FALSE(panel->showPanel->gameObject().activeSelf());
    EXPECT_TRUE(panel->button_Start->gameObject().activeSelf());
    EXPECT_EQ(panel->images_Bg[0]->sprite, "Bag/frame_0");
    // Gives anything left over from the cut-off spin time to play out. A late end of that spin
    // would show as a second item in the bag.
    rig.Seconds(8);
    EXPECT_EQ(BagIds(), (std::vector<int>{50201})) << "the prize was given again";
}

TEST_F(GiftPanelTest, AFreeRollLeavesTheShownPriceAndTheNextCoinRollPaysIt) {
    SetInfo::Coin_Count.Set(10000);
    GiftPanel* panel = Enter();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(GiftPanel::FreeRollReady());
    EXPECT_TRUE(GiftPanel::RollAffordable());
    // The press only asks for the video. It starts the wait and spends one of the day's uses at
    // once, while the roll itself begins with the reward.
    ASSERT_TRUE(Click("GiftPanel/Window/button_Free"));
    EXPECT_FALSE(GiftPanel::FreeRollReady()) << "a minute to wait";
    EXPECT_EQ(SetInfo::FreeRollCount(), 1) << "the day's use is spent when the video is asked for";
    EXPECT_FALSE(TimeManager::FreeRoll());
    EXPECT_FALSE(panel->button_Free->interactable);
    EXPECT_FALSE(panel->spinning()) << "spun before the video was watched";
    // Queued before the reward arrives, because the roll draws its numbers then. Sector 2 with
    // pick 3 and no upgrade gives item 40300.
    Script({2, 3});
    Reward(VideoAdEnum::FREE_Roll);
    ASSERT_TRUE(panel->spinning());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(SetInfo::RollCount(), 1);
    EXPECT_EQ(SetInfo::Coin_Count(), 10000);
    // One roll is counted, so the formula would now give 600. The label keeps 300 because a free
    // roll must not raise a price the player has already been shown.
    EXPECT_EQ(panel->text_Price->text, "c300") << "the free roll changed the shown price";
    ASSERT_TRUE(SpinOut(*panel));
    EXPECT_EQ(BagIds(), (std::vector<int>{40300}));
    EXPECT_EQ(panel->text_FreeLeft->text, "9/10");
    // Only the length is checked, since the seconds left depend on how long the spin took.
    EXPECT_EQ(panel->text_Timer->text.size(), 5u) << "the wait shows as mm:ss: " << panel->text_Timer->text;
    ASSERT_TRUE(Click("GiftPanel/showPanel/Box/button_CloseShowPanel"));

    Script({1, 0});
    ASSERT_TRUE(Click("GiftPanel/Window/button_Start"));
    // Pays the 300 on the label, not the 600 the count would give: 10000 - 300 = 9700. Then two
    // rolls are counted and the next price is 300 x 2^2 = 1200.
    EXPECT_EQ(SetInfo::Coin_Count(), 9700) << "the shown price is what is paid";
    EXPECT_EQ(panel->text_Price->text, "c1.2K") << "then it doubles from the new count";
    EXPECT_EQ(started, 2);
    ASSERT_TRUE(SpinOut(*panel));

    // A reward that comes with the roulette closed pays nothing.
    ASSERT_TRUE(Click("GiftPanel/showPanel/Box/button_CloseShowPanel"));
    Leave();
    Reward(VideoAdEnum::FREE_Roll);
    // The two items are those of the free roll and the coin roll, and the roll count stays at 2
    // for the same reason.
    EXPECT_EQ(BagIds().size(), 2u);
    EXPECT_EQ(SetInfo::RollCount(), 2);
}

TEST_F(GiftPanelTest, AFullBagIsToldAndNothingIsPaidOrAskedFor) {
    SetInfo::Coin_Count.Set(1000);
    // Asks for as many items as there are empty places, so not one is left for a prize.
    ASSERT_TRUE(EquipmentManager::AddItem(20000, EquipmentManager::EmptyCount()));
    const std::size_t held = BagIds().size();
    // The stored moment of the last free roll is kept for comparison, because a refused press must
    // not start the wait again.
    const std::string taken = SetInfo::Store().GetString(save_keys::kLastFreeRoll, "");
    GiftPanel* panel = Enter();
    ASSERT_NE(panel, nullptr);
    for (const char* button : {"GiftPanel/Window/button_Start", "GiftPanel/Window/button_Free"}) {
        // Both buttons still take the press with a full bag. The refusal comes after it, which is
        // what lets the toast give the reason.
        ASSERT_TRUE(Click(button)) << button;
        EXPECT_FALSE(panel->spinning()) << button;
        EXPECT_TRUE(Toasted(LanguageManager::GetTextByKey(LanguageKey::背包空间不足))) << button;
    }
    EXPECT_EQ(SetInfo::Coin_Count(), 1000);
    EXPECT_EQ(SetInfo::RollCount(), 0);
    EXPECT_EQ(SetInfo::FreeRollCount(), 0);
    EXPECT_EQ(SetInfo::Store().GetString(save_keys::kLastFreeRoll, ""), taken);
    EXPECT_EQ(BagIds().size(), held);
    EXPECT_EQ(started, 0);
}

TEST_F(GiftPanelTest, KeysReachEveryButtonAndEscapeCloses) {
    SetInfo::Coin_Count.Set(1000);
    GiftPanel* panel = Enter();
    ASSERT_NE(panel, nullptr);
    rig.Frames(2);
    EXPECT_EQ(Focused(), "button_Start");
    Key("Right");
    EXPECT_EQ(Focused(), "button_Free");
    Key("Up");
    EXPECT_EQ(Focused(), "button_Close");
    // Where Down lands is left open. What counts is that Left leads from there back to the coin
    // button.
    Key("Down");
    Key("Left");
    EXPECT_EQ(Focused(), "button_Start");
    // Sector 4 is no upgrade stop, so the roll ends after one spin with pick 5.
    Script({4, 5});
    Key("Return");
    EXPECT_TRUE(panel->spinning()) << "Return on the coin button rolls";
    ASSERT_TRUE(SpinOut(*panel));
    rig.Frames(2);
    EXPECT_EQ(Focused(), "button_CloseShowPanel");
    // The same key has two steps here: with the result view open it closes that view and leaves
    // the roulette open, and only the next press closes the roulette.
    rig.systems.input->InjectBack();
    rig.Frames(2);
    EXPECT_FALSE(panel->showPanel->gameObject().activeSelf()) << "the back key closes the result view first";
    EXPECT_TRUE(Open(UIPanelType::GiftPanel));
    rig.systems.input->InjectBack();
    rig.Frames(1);
    rig.Seconds(0.5);
    EXPECT_FALSE(Open(UIPanelType::GiftPanel)) << "then the roulette";
}

}  // namespace
}  // namespace kaltor
