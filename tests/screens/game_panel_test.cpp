// The main screen in the game's own scene: what it shows at the start, how it follows coins and the
// bag, the order and pace of its new-item announcements, and the red dot on the bag button.

#include "screens/game_panel.h"

#include "core/game_manager.h"
#include "core/number2string_utils.h"
#include "core/ui_manager.h"
#include "data/equipment_ids.h"
#include "game/game_screens_rig.h"
#include "loot/coin_ui_drop.h"
#include "loot/drop_item.h"
#include "progress/equipment_manager.h"
#include "progress/set_info.h"
#include "progress/skill_message.h"

#include "platform/input/input_system.h"
#include "platform/ui/selectable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace kaltor {
namespace {

using testing::GameScreensRig;

// Three items with pictures of their own.
constexpr int kHammer = 20103;
constexpr int kDisc = 20201;
constexpr int kLeather = 30101;

// Boots the real scene into play before each test, so the tests read the panel as the player would
// find it. The panel is looked up once in SetUp and only borrowed here.
class GamePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.PlayAtOnce();
        rig.Boot();
        // The panel is looked up after play has begun. A failed assertion in SetUp also stops the
        // test body from running, so no test goes on with a null panel.
        ASSERT_TRUE(rig.RunUntilPlaying());
        panel = dynamic_cast<GamePanel*>(UIManager::Instance().PanelOf(UIPanelType::GamePanel));
        ASSERT_NE(panel, nullptr);
        // The helpers below follow these references without checking them, so a missing one has to
        // stop the test here.
        ASSERT_TRUE(panel->image_Bag_Add_Bg && panel->bag_Point && panel->CoinBar && panel->coinText);
        rig.Seconds(1);  // whatever the start announced is over
    }

    std::string IconShown() const { return panel->image_Bag_Add_Bg->sprite; }
    float CoinBarScale() const { return panel->CoinBar->transform().localScale().x; }
    bool BagDot() const { return panel->bag_Point->gameObject().activeSelf(); }
    // An unknown id gives a text that matches no sprite path, so the comparison fails with the id
    // in its message instead of following a null pointer.
    static std::string IconOf(int id) {
        const Equipment* item = EquipmentManager::GetEquipmentDataByID(id);
        return item ? "Bag/" + item->icon_Name : "(no item " + std::to_string(id) + ")";
    }

    // Runs frames for `seconds`, noting the game time of every change of the announced icon.
    std::vector<std::pair<double, std::string>> WatchAnnouncements(double seconds) {
        // Looks at the icon once after each frame, so a time is exact only to a frame. Two
        // announcements with the same picture in a row would count as one, which is why the items
        // used here have different pictures. Times count from the call, so it has to start right
        // when the first item is shown.
        std::vector<std::pair<double, std::string>> seen;
        std::string last = IconShown();
        const double start = rig.engine.time().timeExact();
        while (rig.engine.time().timeExact() - start < seconds) {
            rig.Frames(1);
            if (IconShown() != last) {
                last = IconShown();
                seen.emplace_back(rig.engine.time().timeExact() - start, last);
            }
        }
        return seen;
    }

    GameScreensRig rig;
    GamePanel* panel = nullptr;
};

TEST_F(GamePanelTest, AFreshHeroReadsLevelOneWithNothingOfItsNeed) {
    EXPECT_EQ(rig.TextAt("GamePanel/ExpBar/level"), "Lv.1");
    EXPECT_EQ(rig.TextAt("GamePanel/ExpBar/ExpBack/exp"), "0/100");
    EXPECT_EQ(panel->extBar->fill.amount, 0.0f);
    EXPECT_EQ(rig.TextAt("GamePanel/CoinBar/coinText"), Number2StringUtils::FormatCurrency(0, 1));

    ASSERT_NE(GameManager::_instance, nullptr);
    GameManager::_instance->AddExp(20);  // 40 while a double-experience time runs
    // Text and bar are held to the stored value, so either gain passes: 20 gives "20/100" and a
    // fill of 0.2, 40 gives "40/100" and 0.4. Both stay under the 100 that level one needs, so no
    // level-up changes the divisor.
    const int now = SetInfo::Experience();
    ASSERT_GT(now, 0);
    EXPECT_EQ(rig.TextAt("GamePanel/ExpBar/ExpBack/exp"), std::to_string(now) + "/100");
    EXPECT_FLOAT_EQ(panel->extBar->fill.amount, static_cast<float>(now) / 100.0f);
}

TEST_F(GamePanelTest, ACoinChangeRewritesTheCounterAndPulsesIt) {
    ASSERT_EQ(CoinBarScale(), 1.0f);
    SetInfo::AddCoins(12345);
    // Read before any frame runs: the text has to change inside AddCoins itself, while the pulse
    // needs frames to show.
    EXPECT_EQ(panel->coinText->text, Number2StringUtils::FormatCurrency(12345, 1));
    rig.Frames(4);
    EXPECT_GT(CoinBarScale(), 1.05f) << "the counter did not pulse";
    rig.Seconds(1);
    // An exact comparison, so the pulse has to end on the rest scale itself and not merely near
    // it. A remainder would add up over many pickups.
    EXPECT_EQ(CoinBarScale(), 1.0f) << "the pulse did not come back to rest";
}

TEST_F(GamePanelTest, ItemsAddedInOneFrameAreAnnouncedInOrderOneEveryGap) {
    // No frame runs between the three calls, so the second and third item have to wait in the
    // panel's list while the first is on show.
    EquipmentManager::AddItem(kHammer, 1);
    EquipmentManager::AddItem(kDisc, 1);
    EquipmentManager::AddItem(kLeather, 1);
    ASSERT_EQ(IconShown(), IconOf(kHammer)) << "the first item is shown at once";
    // Two seconds have to hold two whole gaps, or the count of two below fails. The hammer is
    // already on show, so it is not among the changes seen.
    const auto later = WatchAnnouncements(2.0);
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(later[0].second, IconOf(kDisc));
    EXPECT_EQ(later[1].second, IconOf(kLeather));
    // The slack is a thirtieth of a second, because the watcher sees a change only at the end of a
    // frame.
    const double frame = 1.0 / 30;
    EXPECT_NEAR(later[0].first, GamePanel::kAnnounceGap, frame);
    // Measured from the second announcement and not from the start, so lateness in the first gap
    // is not counted twice.
    EXPECT_NEAR(later[1].first - later[0].first, GamePanel::kAnnounceGap, frame);
    // After the last item the panel has to be idle again, with the flag down and nothing left
    // waiting.
    EXPECT_FALSE(panel->animing);
    EXPECT_TRUE(panel->addListName.empty());
}

TEST_F(GamePanelTest, AnItemAddedWhileTheScreenIsCoveredIsNotAnnouncedLater) {
    const std::string before = IconShown();
    UIManager::Instance().OpenDialog("Cover");
    // Gives the dialog a frame to cover the screen before the item arrives.
    rig.Frames(1);
    EquipmentManager::AddItem(kDisc, 1);
    rig.Seconds(0.5);
    UIManager::Instance().CloseDialog("Cover");
    EXPECT_TRUE(WatchAnnouncements(1.5).empty());
    // The watcher takes the icon it finds as its starting point, so a change made while the screen
    // was covered would escape it. Comparing with the icon from before the dialog catches that
    // case.
    EXPECT_EQ(IconShown(), before);
    EXPECT_EQ(panel->image_Bag_Add->transform().localScale().x, 0.0f);
}

TEST_F(GamePanelTest, ACoinChangeKeepsTheBagDotThatComposingLit) {
    // With no coins a level-up cannot be what lights the dot. The checks on CanUpLevel before and
    // after the coin keep composing as the only reason.
    ASSERT_EQ(SetInfo::Coin_Count(), 0);
    EXPECT_FALSE(BagDot());
    for (int i = 0; i < 3; ++i) EquipmentManager::AddItem(kLeather, 1);
    ASSERT_TRUE(EquipmentManager::CanCompose());
    ASSERT_FALSE(EquipmentManager::CanUpLevel());
    EXPECT_TRUE(BagDot()) << "three equal items can be merged";
    // One coin is enough to raise the coin change, yet too little to make a level-up possible. A
    // handler that set the dot from level-ups alone would put it out here.
    SetInfo::AddCoins(1);
    ASSERT_FALSE(EquipmentManager::CanUpLevel());
    EXPECT_TRUE(BagDot()) << "a coin change put out the dot that composing lit";
}

TEST_F(GamePanelTest, WhatAPickupBringsFliesIntoItsCounter) {
    ASSERT_TRUE(panel->dropAnim);
    // Flying icons are children of this object, so its child count tells how many are under way.
    const platform::Transform& shower = panel->dropAnim->transform();
    const std::pair<DropType, platform::Ref<platform::RectTransform>> cases[] = {
        {DropType::coin, panel->CoinBar}, {DropType::other, panel->GemBar}, {DropType::exp, panel->ExpBar}};
    for (const auto& [kind, counter] : cases) {
        // The amount is 5 but one icon is expected, so a pickup sends one icon whatever its
        // amount.
        DropItem::OnCredited.Raise(kind, kind == DropType::other ? kGemItemId : 0, 5);
        ASSERT_EQ(shower.children().size(), 1u) << "kind " << static_cast<int>(kind);
        const CoinAnim* icon = shower.children().front()->gameObject().GetComponent<CoinAnim>();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->target.get(), counter.get()) << "kind " << static_cast<int>(kind);
        // Long enough for the flight. The icon has to be gone afterwards, or the next kind would
        // find two children where one is expected.
        rig.Seconds(1.5);
        EXPECT_TRUE(shower.children().empty()) << "the icon did not arrive";
    }
    DropItem::OnCredited.Raise(DropType::equipment, kHammer, 1);  // the bag announces those
    EXPECT_TRUE(shower.children().empty());
}

TEST_F(GamePanelTest, TabWalksTheFourButtonsAndTheTaskClaimWhileTheKeysStillSteerTheHero) {
    // Press and release each get a frame of their own, so every call is one complete tap.
    auto tab = [this] {
        rig.systems.input->InjectKey("Tab", true);
        rig.Frames(1);
        rig.systems.input->InjectKey("Tab", false);
        rig.Frames(1);
        const platform::Selectable* focus = rig.ui().keyboardFocus();
        return focus ? focus->gameObject().name() : std::string("(none)");
    };
    std::vector<std::string> reached;
    for (int i = 0; i < 5; ++i) reached.push_back(tab());
    // Sorting leaves the order of the walk open. Five taps giving five different names still prove
    // that each button is reached once and that nothing else takes the focus in between.
    std::sort(reached.begin(), reached.end());
    EXPECT_EQ(reached, (std::vector<std::string>{"button_Bag", "button_Clam", "button_Set", "button_Shop",
                                                 "button_Skill"}));
    ASSERT_NE(panel->focusScope(), nullptr);
    EXPECT_FALSE(panel->focusScope()->modal) << "the game below must keep its keys";
}

TEST_F(GamePanelTest, TheSkillDotLightsOnceTheCheapestOpenSkillIsPaidFor) {
    // The cheapest coin-paid skill open at the first level, and its first price.
    int cheapest = 0;
    for (Skilltype type : SkillMessage::CoinSkills()) {
        // Skills paid in gems never depend on coins, and a skill with an unlock level above 0 is
        // still closed to a new hero, so neither may set the price the dot waits for.
        if (SkillMessage::IsPaidInGems(type) || SkillMessage::GetUnlockLevel(type) > 0) continue;
        const int price = SkillMessage::GetCoin(type, 0);
        // Zero stands for nothing found yet, so the first open skill is taken whatever it costs.
        if (cheapest == 0 || price < cheapest) cheapest = price;
    }
    ASSERT_GT(cheapest, 1) << "no coin skill is open at the first level";
    ASSERT_TRUE(panel->skill_Point);
    // Stops one coin short and then adds the last one. With a price of 50 the dot has to be dark
    // at 49 and lit at 50.
    SetInfo::AddCoins(cheapest - 1);
    EXPECT_FALSE(panel->skill_Point->gameObject().activeSelf());
    SetInfo::AddCoins(1);
    EXPECT_TRUE(panel->skill_Point->gameObject().activeSelf());
}

}  // namespace
}  // namespace kaltor
