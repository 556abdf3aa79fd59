// The treasure box screen in the game's own scene: what its buttons offer for the gems, keys and
// clock held, a box opened and revealed, the back key and a close mid-reveal keeping every item, no
// second box while the result view is up, the full bag's toast, the small box for a video and the
// middle box's sure purple.

#include "screens/box_panel.h"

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

#include "platform/scene/game_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kaltor {
namespace {

// A test sets gems, keys and the video clock, pushes the panel, opens boxes by scene path or by
// calling the panel, and lets the rig's time run the reveal. Payment and items are settled when
// the box opens; the reveal afterwards only shows them, which is why bag counts are checked
// before, during and after it. Gems, bag and clock are static state, so loops set them again for
// each case.
constexpr int kSmallKey = 10003;
constexpr int kMiddleKey = 10004;
// Longer than the opening, every item of the big box and the wait after them.
constexpr double kWholeReveal = 6.0;

class BoxPanelTest : public testing::RewardScreenTest {
protected:
    void SetUp() override {
        RewardScreenTest::SetUp();
        // With a video always loaded, only the clock and the gems decide whether the video button
        // shows.
        ads->rewardAdLoaded = true;
        SetInfo::Guide_Level.Set(1);  // 24 places
        // A used clock: the video button stays away unless a test wants it.
        TimeManager::ResetFreeBox_0();
    }
    // Returns null if the panel did not come up, so callers assert before using it. Gems, keys and
    // clock should be set before this call, as the tests expect the buttons to match them on
    // entry.
    BoxPanel* Enter() {
        UIManager::Instance().PushPanel(UIPanelType::BoxPanel);
        rig.Seconds(0.5);  // grown in
        return dynamic_cast<BoxPanel*>(UIManager::Instance().PanelOf(UIPanelType::BoxPanel));
    }
    // Pops whatever panel is on top and waits until it has closed.
    void Leave() {
        UIManager::Instance().PopPanel();
        rig.Seconds(0.5);
    }
    // Looks at the whole parent chain, so a button that is active itself but sits under a hidden
    // view counts as not shown. A null part counts the same.
    static bool Shown(const platform::Component* part) {
        return part && part->gameObject().activeInHierarchy();
    }
    // A message may be on display or still waiting behind another, so both places are searched.
    // Without a toast object the answer is no.
    static bool Toasted(const std::string& message) {
        std::vector<std::string> all;
        if (SkillMsgUI* toast = SkillMsgUI::_instance) {
            if (!toast->current().empty()) all.push_back(toast->current());
            all.insert(all.end(), toast->msgs().begin(), toast->msgs().end());
        }
        return std::find(all.begin(), all.end(), message) != all.end();
    }
    static int BagCount() { return static_cast<int>(EquipmentManager::equipmentInBag().size()); }
    // Fills the bag with ordinary items until exactly this many places are free. It can't free
    // places, so a bag that is already fuller fails the last assertion.
    static void LeaveFree(int free) {
        const int toAdd = EquipmentManager::EmptyCount() - free;
        if (toAdd > 0) {
            ASSERT_TRUE(EquipmentManager::AddItem(20000, toAdd));
        }
        ASSERT_EQ(EquipmentManager::EmptyCount(), free);
    }
    static std::string Text(LanguageKey key) { return LanguageManager::GetTextByKey(key); }
    static constexpr const char* kWindow = "BoxPanel/Window/";

    // Counts through a whole test, not per case; a loop that opens one box each round ends with
    // the number of rounds.
    int opened = 0;
    platform::Connection counting = ScreenEvents::OpenBoxEvent.AddScoped([this] { ++opened; });
};

TEST_F(BoxPanelTest, TheButtonsFollowTheGemsTheKeysAndTheVideoClock) {
    struct Case {
        const char* what;
        int gems, smallKeys, middleKeys;
        bool clockDue;
        bool min, plus, max;  // which gem boxes are affordable
        bool video;
    };
    // The boxes cost 10, 50 and 300 gems, so 9 gems fall just short of the first and 50 reach the
    // second exactly. With 10 gems and the clock due the video button still stays away: it is only
    // offered when the small box can't be paid in gems.
    const Case cases[] = {
        {"no gems, the clock due", 0, 0, 0, true, false, false, false, true},
        {"9 gems, the clock used", 9, 0, 0, false, false, false, false, false},
        {"10 gems, the clock due", 10, 2, 0, true, true, false, false, false},
        {"50 gems", 50, 0, 1, false, true, true, false, false},
        {"300 gems and keys", 300, 3, 5, false, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetInfo::Gem_Count.Set(c.gems);
        // Keys of the case before are taken out first; otherwise the exact "3/1" texts would count
        // them too.
        EquipmentManager::MinusItem(kSmallKey, EquipmentManager::GetMatSize(kSmallKey));
        EquipmentManager::MinusItem(kMiddleKey, EquipmentManager::GetMatSize(kMiddleKey));
        if (c.smallKeys > 0) {
            ASSERT_TRUE(EquipmentManager::AddItem(kSmallKey, c.smallKeys));
        }
        if (c.middleKeys > 0) {
            ASSERT_TRUE(EquipmentManager::AddItem(kMiddleKey, c.middleKeys));
        }
        // An hour since the last free box is enough for the clock to be due, and a reset starts
        // the wait over.
        if (c.clockDue)
            TimeManager::WriteMoment(save_keys::kLastFreeBox_0, TimeManager::Now().AddSeconds(-3600));
        else
            TimeManager::ResetFreeBox_0();
        BoxPanel* panel = Enter();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->button_BoxMin->interactable, c.min);
        EXPECT_EQ(panel->button_BoxPlus->interactable, c.plus);
        EXPECT_EQ(panel->button_BoxProMax->interactable, c.max);
        // A box that can't be afforded shows its shop button, so the two conditions are exact
        // opposites.
        EXPECT_EQ(Shown(panel->button_BoxMin_Shop.get()), !c.min);
        EXPECT_EQ(Shown(panel->button_BoxPlus_Shop.get()), !c.plus);
        EXPECT_EQ(Shown(panel->button_BoxProMax_Shop.get()), !c.max);
        EXPECT_EQ(Shown(panel->button_BoxMin_Ad.get()), c.video);
        EXPECT_FALSE(Shown(panel->button_BoxPlus_Ad.get())) << "the middle box has no video button";
        EXPECT_EQ(Shown(panel->button_BoxMin_Key.get()), c.smallKeys > 0);
        EXPECT_EQ(Shown(panel->button_BoxPlus_Key.get()), c.middleKeys > 0);
        if (c.smallKeys > 0) {
            // Keys held over keys needed: three small keys read "3/1".
            EXPECT_EQ(panel->text_Min_Key->text, std::to_string(c.smallKeys) + "/1");
        }
        if (c.middleKeys > 0) {
            EXPECT_EQ(panel->text_Plus_Key->text, std::to_string(c.middleKeys) + "/1");
        }
        EXPECT_EQ(panel->text_Gem->text, Number2StringUtils::FormatCurrency(c.gems, 1));
        EXPECT_FALSE(panel->resultShown());
        Leave();
    }
}

TEST_F(BoxPanelTest, TheCountToASurePurpleIsWrittenAtTheTextsAmpersand) {
    // The ampersand may stand at another place in each language, so its position is looked up in
    // both columns rather than fixed.
    for (int column : {0, 1}) {
        // The language changes before the panel is opened, so the text is built in the new one.
        LanguageManager::OnLanguageChanged(column);
        // Three of ten are already opened, so 10 - 3 = 7 is written, with a space on either side
        // inside the colour tag.
        SetInfo::BoxPlusCount.Set(3);
        BoxPanel* panel = Enter();
        ASSERT_NE(panel, nullptr);
        const std::string text = rig.InColumn(LanguageKey::游戏界面_25, column);
        const std::size_t at = text.find('&');
        ASSERT_NE(at, std::string::npos) << "column " << column;
        EXPECT_EQ(panel->text_Plus_Time->text,
                  text.substr(0, at) + "<color=#45F2FF> 7 </color>" + text.substr(at + 1))
            << "column " << column;
        Leave();
    }
}

TEST_F(BoxPanelTest, ASmallBoxForGemsRevealsItsItemAndTheViewClosesOnItsButton) {
    // Exactly the price, so the gems end at 0 and the shop button must be back when the view
    // closes.
    SetInfo::Gem_Count.Set(10);
    BoxPanel* panel = Enter();
    ASSERT_NE(panel, nullptr);
    const int before = BagCount();
    ASSERT_TRUE(Click(std::string(kWindow) + "RowMin/button_BoxMin"));
    EXPECT_EQ(SetInfo::Gem_Count(), 0);
    EXPECT_EQ(BagCount(), before + 1) << "the item is in the bag as soon as the box is paid";
    EXPECT_EQ(opened, 1);
    ASSERT_TRUE(panel->resultShown());
    EXPECT_TRUE(panel->single());
    EXPECT_EQ(panel->boxIndex(), 0);
    EXPECT_TRUE(Shown(panel->box.get()));
    EXPECT_FALSE(Shown(panel->button_CloseShowPanel.get())) << "no closing before the reveal ends";
    EXPECT_EQ(panel->text_ShowTitle->text, Text(LanguageKey::游戏界面_23));

    // Once the reveal is over the box gives way to the single item, and only then does the close
    // button appear.
    rig.Seconds(kWholeReveal);
    EXPECT_FALSE(panel->revealing());
    EXPECT_EQ(panel->revealed(), 1);
    EXPECT_TRUE(Shown(panel->singlePanel.get()));
    EXPECT_FALSE(Shown(panel->multiplePanel.get()));
    EXPECT_FALSE(Shown(panel->box.get()));
    ASSERT_TRUE(Shown(panel->button_CloseShowPanel.get()));
    const int id = panel->equIds().front();
    // A new item goes to the end of the bag, so the last entry must be the one on show.
    EXPECT_EQ(EquipmentManager::equipmentInBag().back().id, id);
    const Equipment* item = EquipmentManager::GetEquipmentDataByID(id);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(panel->singleItem->image_Icon->sprite, "Bag/" + item->icon_Name);
    // The last digit of the id chooses the background, so an id ending in 3 takes bg[3]. The light
    // goes by quality() instead.
    EXPECT_EQ(panel->singleItem->image_Bg->color, panel->bg.at(static_cast<std::size_t>(id % 10)));
    EXPECT_EQ(panel->image_Light->color, panel->colors.at(static_cast<std::size_t>(panel->quality())));

    ASSERT_TRUE(Click("BoxPanel/showPanel/button_CloseShowPanel"));
    EXPECT_FALSE(panel->resultShown());
    EXPECT_TRUE(Shown(panel->button_BoxMin_Shop.get())) << "the buttons are tested again";
    EXPECT_EQ(BagCount(), before + 1);
}

TEST_F(BoxPanelTest, LeavingMidRevealKeepsEveryItemPaidFor) {
    struct Case {
        const char* how;
        bool backKey;  // else the panel is closed under the reveal
    };
    for (const Case& c : {Case{"the back key", true}, Case{"the screen closed", false}}) {
        SCOPED_TRACE(c.how);
        // Pays for one big box of ten. The bag isn't emptied between the two passes, and their 20
        // items fit its 24 places.
        SetInfo::Gem_Count.Set(300);
        BoxPanel* panel = Enter();
        ASSERT_NE(panel, nullptr);
        const int before = BagCount();
        ASSERT_TRUE(Click(std::string(kWindow) + "RowProMax/button_BoxProMax"));
        rig.Seconds(1.0);  // the box is open, a few items are out
        // If the reveal had already ended, the rest would prove nothing about leaving it halfway.
        ASSERT_TRUE(panel->revealing());
        EXPECT_LT(panel->revealed(), 10);
        EXPECT_FALSE(panel->single());
        if (c.backKey) {
            rig.systems.input->InjectBack();
            // The injected key is only seen when a frame runs.
            rig.Frames(1);
            EXPECT_FALSE(panel->resultShown()) << "the back key closes the result view";
            EXPECT_TRUE(Open(UIPanelType::BoxPanel)) << "and only the result view";
            // Closing early counts every item as revealed instead of stopping at the few already
            // out.
            EXPECT_EQ(panel->revealed(), 10);
        } else {
            // Here the panel is popped with the reveal still running, so nothing gets the chance
            // to finish it first.
            Leave();
        }
        // Waits as long as the reveal would have taken, so a step left running would show up as an
        // extra item.
        rig.Seconds(kWholeReveal);
        EXPECT_EQ(BagCount(), before + 10);
        EXPECT_EQ(SetInfo::Gem_Count(), 0);
        // In the other pass the screen has already gone, so there is nothing left to close.
        if (c.backKey) {
            rig.systems.input->InjectBack();
            rig.Frames(1);
            rig.Seconds(0.5);
            EXPECT_FALSE(Open(UIPanelType::BoxPanel)) << "the second back key closes the screen";
        }
        // Entered again to see that no old reveal resumes and that opening the screen gives no
        // items.
        panel = Enter();
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->resultShown()) << "the screen comes back without the old reveal";
        EXPECT_EQ(BagCount(), before + 10) << "nothing is given twice";
        Leave();
    }
    EXPECT_EQ(opened, 2);
}

TEST_F(BoxPanelTest, NoOtherBoxOpensWhileTheResultViewIsUp) {
    // Gems and a key for every box called below, so only the open view can be the reason they do
    // nothing.
    SetInfo::Gem_Count.Set(1000);
    ASSERT_TRUE(EquipmentManager::AddItem(kMiddleKey, 1));
    BoxPanel* panel = Enter();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Click(std::string(kWindow) + "RowMin/button_BoxMin"));
    const std::vector<int> shown = panel->equIds();
    const int bag = BagCount();
    // The first round runs during the reveal. The second comes after it has ended while the view
    // is still up, when a check on the reveal alone would let a box through.
    for (int round = 0; round < 2; ++round) {
        // Called directly, since clicks could also fail because the view covers the buttons; this
        // way the panel's own check is tested.
        panel->OpenPlus();
        panel->OpenMax();
        panel->OpenPlusbyKey();
        panel->OpenMin();
        // 1000 less the 10 for the small box, and nothing more.
        EXPECT_EQ(SetInfo::Gem_Count(), 990) << "round " << round;
        EXPECT_EQ(EquipmentManager::GetMatSize(kMiddleKey), 1);
        EXPECT_EQ(BagCount(), bag);
        EXPECT_EQ(panel->equIds(), shown);
        EXPECT_EQ(opened, 1);
        rig.Seconds(kWholeReveal);  // over, but still up until it is closed
    }
    ASSERT_TRUE(Click("BoxPanel/showPanel/button_CloseShowPanel"));
    // The key refused a moment ago now works, so it was the view that stood in the way.
    ASSERT_TRUE(Click(std::string(kWindow) + "RowPlus/button_BoxPlus_Key"));
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(EquipmentManager::GetMatSize(kMiddleKey), 0);
}

TEST_F(BoxPanelTest, AFullBagRefusesWithTheToastAndTakesNothing) {
    struct Case {
        const char* what;
        const char* button;
        int free;
    };
    // One free place is enough for every box but the big one, which gives ten items. Nine places
    // must refuse it whole instead of giving nine.
    const Case cases[] = {
        {"small box for gems", "RowMin/button_BoxMin", 0},
        {"small box for a key", "RowMin/button_BoxMin_Key", 0},
        {"middle box for a key", "RowPlus/button_BoxPlus_Key", 0},
        {"big box with nine places", "RowProMax/button_BoxProMax", 9},
        {"small box for a video", "RowMin/button_BoxMin_Ad", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool video = std::string(c.button).find("_Ad") != std::string::npos;
        // The video button is only offered when the gems don't reach the small box, so its case
        // has none.
        SetInfo::Gem_Count.Set(video ? 0 : 1000);
        if (EquipmentManager::GetMatSize(kSmallKey) < 1) {
            ASSERT_TRUE(EquipmentManager::AddItem(kSmallKey, 1));
        }
        if (EquipmentManager::GetMatSize(kMiddleKey) < 1) {
            ASSERT_TRUE(EquipmentManager::AddItem(kMiddleKey, 1));
        }
        // Due in each case, so the later check can tell that the clock was not restarted.
        TimeManager::WriteMoment(save_keys::kLastFreeBox_0, TimeManager::Now().AddSeconds(-3600));
        // Breaks up every bag entry by its index. LeaveFree can only fill, so the bag has to be
        // emptied before the next case asks for its free places.
        EquipmentManager::SplitEquipment([] {
            std::vector<int> all;
            for (int i = 0; i < BagCount(); ++i) all.push_back(i);
            return all;
        }());
        LeaveFree(c.free);
        // Read after the bag has been emptied and filled, so only the click itself can make a
        // difference.
        const int gems = SetInfo::Gem_Count();
        BoxPanel* panel = Enter();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(Click(std::string(kWindow) + c.button));
        EXPECT_TRUE(Toasted(Text(LanguageKey::背包空间不足)));
        EXPECT_EQ(SetInfo::Gem_Count(), gems);
        EXPECT_EQ(EquipmentManager::GetMatSize(kSmallKey), 1);
        EXPECT_EQ(EquipmentManager::GetMatSize(kMiddleKey), 1);
        EXPECT_EQ(EquipmentManager::EmptyCount(), c.free);
        EXPECT_TRUE(TimeManager::FreeBox_0()) << "no video was asked for";
        EXPECT_FALSE(panel->resultShown());
        EXPECT_EQ(opened, 0);
        Leave();
    }
}

TEST_F(BoxPanelTest, TheSmallBoxForAVideoOpensOnlyWhenTheVideoPaysWhileTheScreenIsUp) {
    SetInfo::Gem_Count.Set(0);
    // No gems and a due clock are both needed for the video button to be there.
    TimeManager::WriteMoment(save_keys::kLastFreeBox_0, TimeManager::Now().AddSeconds(-3600));
    BoxPanel* panel = Enter();
    ASSERT_NE(panel, nullptr);
    const int before = BagCount();
    // This only asks for the video. Reward below stands for the video having been watched, and the
    // box opens then.
    ASSERT_TRUE(Click(std::string(kWindow) + "RowMin/button_BoxMin_Ad"));
    EXPECT_FALSE(TimeManager::FreeBox_0()) << "the clock restarts when the video is asked for";
    EXPECT_FALSE(Shown(panel->button_BoxMin_Ad.get()));
    EXPECT_EQ(BagCount(), before) << "nothing before the video is watched";
    Reward(VideoAdEnum::FREE_BOX_Min);
    EXPECT_EQ(BagCount(), before + 1);
    EXPECT_EQ(SetInfo::Gem_Count(), 0);
    EXPECT_TRUE(panel->resultShown());
    EXPECT_EQ(opened, 1);
    Reward(VideoAdEnum::FREE_Coin);
    EXPECT_EQ(BagCount(), before + 1) << "another screen's reward opens nothing";
    Reward(VideoAdEnum::FREE_BOX_Min);
    EXPECT_EQ(BagCount(), before + 2) << "a watched video pays even over a result view still up";
    EXPECT_EQ(opened, 2);

    // Back takes away the result view and Leave then pops the screen, so the last reward arrives
    // with nobody there to take it.
    rig.systems.input->InjectBack();
    rig.Frames(1);
    Leave();
    Reward(VideoAdEnum::FREE_BOX_Min);
    EXPECT_EQ(BagCount(), before + 2) << "a reward after the screen closed pays nothing";
    EXPECT_EQ(opened, 2);
}

TEST_F(BoxPanelTest, TheTenthMiddleBoxOfTheDayIsPurpleAndTheCountShowsTenAgain) {
    SetInfo::Gem_Count.Set(50);
    // Nine are counted, so the text shows 10 - 9 = 1 and the next middle box is the sure one.
    SetInfo::BoxPlusCount.Set(9);
    BoxPanel* panel = Enter();
    ASSERT_NE(panel, nullptr);
    // The brackets and spaces are part of the search; a plain 1 would also match the 10 expected
    // at the end.
    EXPECT_NE(panel->text_Plus_Time->text.find("> 1 <"), std::string::npos) << panel->text_Plus_Time->text;
    ASSERT_TRUE(Click(std::string(kWindow) + "RowPlus/button_BoxPlus"));
    ASSERT_EQ(panel->equIds().size(), 1u);
    // The last digit of the id is the item's quality, and 3 is purple. Both the id and quality()
    // must agree.
    EXPECT_EQ(panel->equIds().front() % 10, 3);
    EXPECT_EQ(panel->quality(), 3);
    rig.Seconds(kWholeReveal);
    ASSERT_TRUE(Click("BoxPanel/showPanel/button_CloseShowPanel"));
    // After the tenth box the count begins again at 10 instead of showing 0.
    EXPECT_NE(panel->text_Plus_Time->text.find("> 10 <"), std::string::npos) << panel->text_Plus_Time->text;
}

TEST_F(BoxPanelTest, TheKeysReachTheBoxesAndTheResultView) {
    // Enough for the small box, so its button can be pressed and takes the first focus.
    SetInfo::Gem_Count.Set(10);
    BoxPanel* panel = Enter();
    ASSERT_NE(panel, nullptr);
    rig.Frames(2);
    const platform::Selectable* focus = rig.ui().keyboardFocus();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->gameObject().name(), "button_BoxMin");
    // Press and release fall in separate frames, so each is seen as a change of its own.
    rig.systems.input->InjectKey("Return", true);
    rig.Frames(1);
    rig.systems.input->InjectKey("Return", false);
    rig.Frames(1);
    EXPECT_TRUE(panel->resultShown()) << "Return opens the focused box";
    rig.Seconds(kWholeReveal);
    // Focus is asked for again because it has to move from the box's button to the close button
    // once that appears.
    focus = rig.ui().keyboardFocus();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->gameObject().name(), "button_CloseShowPanel");
    // The first back closes only the result view; the second one closes the screen.
    rig.systems.input->InjectBack();
    rig.Frames(1);
    EXPECT_FALSE(panel->resultShown());
    rig.systems.input->InjectBack();
    rig.Frames(1);
    rig.Seconds(0.5);
    EXPECT_FALSE(Open(UIPanelType::BoxPanel));
}

}  // namespace
}  // namespace kaltor
