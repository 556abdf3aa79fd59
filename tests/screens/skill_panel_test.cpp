// The skill screen in the game's own scene: what each row shows for the saved levels and the purse,
// a level bought from a row, the refusals the toast tells, the keys reaching every row with the
// list following them, and the ways out.

#include "screens/skill_panel.h"

#include "core/language_manager.h"
#include "core/number2string_utils.h"
#include "progress/player_message.h"
#include "progress/set_info.h"
#include "progress/skill_message.h"
#include "reward_screen_rig.h"
#include "screens/game_panel.h"
#include "screens/skill_msg_ui.h"

#include "platform/input/input_system.h"
#include "platform/scene/game_object.h"
#include "platform/ui/selectable.h"

#include <gtest/gtest.h>

#include <string>

namespace kaltor {
namespace {

using enum Skilltype;

// Drives the skill screen the way a player does, with clicks on node paths and injected keys, then
// reads the rows, the saved values and the toast. It builds on the reward rig because the shop
// opened from a row is part of the same scene.
class SkillPanelTest : public testing::RewardScreenTest {
protected:
    // Also works for a second visit in one test. Gives null when the panel is of another type, so
    // callers that use the result assert on it first.
    SkillPanel* Enter() {
        UIManager::Instance().PushPanel(UIPanelType::SkillPanel);
        rig.Seconds(0.5);  // grown in
        return dynamic_cast<SkillPanel*>(UIManager::Instance().PanelOf(UIPanelType::SkillPanel));
    }
    // The row of `type` on the open screen.
    SkillListItem* Row(SkillPanel& panel, Skilltype type) {
        // Rows are looked up by skill and not by position, so a test keeps working if the list is
        // reordered. Null means that no row shows this skill.
        for (const auto& item : panel.itemLists)
            if (item && item->type == type) return item.get();
        return nullptr;
    }
    // An unset reference counts as hidden, so a row that lacks a button is treated like one that
    // hides it.
    static bool Shown(const auto& ref) { return ref && ref->gameObject().activeInHierarchy(); }
    // The press and the release each get a frame of their own. Sent within one frame, the key
    // could be up again before anything had seen it down.
    void Key(std::string_view name) {
        rig.systems.input->InjectKey(name, true);
        rig.Frames(1);
        rig.systems.input->InjectKey(name, false);
        rig.Frames(1);
    }
    // Empty both when the scene has no message line and when nothing is being said.
    std::string Toast() const { return SkillMsgUI::_instance ? SkillMsgUI::_instance->current() : ""; }
};

TEST_F(SkillPanelTest, TheMainScreensSkillButtonOpensOneRowPerListedSkill) {
    // The purse is filled before the screen opens, so the two labels must be right from their
    // first drawing and not only after a change.
    SetInfo::Coin_Count.Set(123456);
    SetInfo::Gem_Count.Set(42);
    // Goes through the main screen's own button, where the other tests push the panel directly, so
    // this is the test that covers the button's wiring.
    ASSERT_TRUE(Click("GamePanel/button_Skill"));
    rig.Seconds(0.5);
    auto* panel = dynamic_cast<SkillPanel*>(UIManager::Instance().PanelOf(UIPanelType::SkillPanel));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Open(UIPanelType::SkillPanel));
    EXPECT_EQ(panel->itemLists.size(), SkillMessage::GetListSkill().size());
    // Comparing with the constant as well as with the list catches a list that has itself lost or
    // gained a skill.
    EXPECT_EQ(panel->itemLists.size(), kCoinSkillCount);
    EXPECT_EQ(panel->text_Coin->text, Number2StringUtils::FormatCurrency(123456, 1));
    EXPECT_EQ(panel->text_Gem->text, Number2StringUtils::FormatCurrency(42, 1));
    EXPECT_EQ(rig.TextAt("Content/SkillItem_0/text_Title"), "Attack");
    EXPECT_EQ(rig.TextAt("Content/SkillItem_0/text_Level"), "Lv.0");
}

TEST_F(SkillPanelTest, TheRowsFollowAChangeOfLanguage) {
    SkillPanel* panel = Enter();
    ASSERT_NE(panel, nullptr);
    SkillListItem* range = Row(*panel, 攻击距离);
    ASSERT_NE(range, nullptr);
    // Index 1 selects Chinese and 0 English. The screen stays open throughout, so the existing
    // rows have to rewrite their own texts.
    LanguageManager::OnLanguageChanged(1);
    EXPECT_EQ(range->text_Title->text, "攻击距离");
    EXPECT_EQ(range->Unlocktext->text, "10级解锁");
    EXPECT_EQ(range->text_Describe->text, "攻击距离 8.00 -> <color=#29AE22>8.05</color>");
    // Switching back checks the other direction and also leaves the language as the other tests
    // expect it.
    LanguageManager::OnLanguageChanged(0);
    EXPECT_EQ(range->text_Title->text, "Attack Range");
}

TEST_F(SkillPanelTest, EachRowShowsItsValuesPriceAndTheButtonThePurseAllows) {
    struct Case {
        const char* what;
        Skilltype type;
        int owned, playerLevel, coins, gems;
        const char* describe;
        const char* price;
        bool buy, shop, dot, lock;
    };
    // Each case gives the stored values and the row they must produce. A level-10 attack costs
    // 310, so 309 coins lead to the shop button. Instant kill compares gems only: a million coins
    // with 9 gems is still refused, while 10 gems and no coins are enough. Dodge at level 20 is at
    // its top and offers nothing, however full the purse. A locked row shows its lock alone, even
    // with 100000 coins against a price of 5000.
    const Case cases[] = {
        {"attack, covered", 攻击力, 0, 0, 10, 0, "Attack 100 -> <color=#29AE22>150</color>", "c10", true,
         false, true, false},
        {"attack, one coin short", 攻击力, 10, 0, 309, 0, "Attack 100 -> <color=#29AE22>160</color>", "c310",
         false, true, false, false},
        {"life, whole numbers", 生命上限, 0, 0, 0, 0, "Max life 600 -> <color=#29AE22>700</color>", "c10",
         false, true, false, false},
        {"crit damage in percent", 暴击伤害, 0, 7, 20, 0, "Crit damage 200% -> <color=#29AE22>201%</color>",
         "c20", true, false, true, false},
        {"move speed with two decimals", 移动速度, 0, 13, 40, 0,
         "Move speed 5.00 -> <color=#29AE22>5.01</color>", "c40", true, false, true, false},
        {"instant kill priced and compared in gems", 秒杀, 0, 15, 1000000, 9,
         "Instant kill 0% -> <color=#29AE22>1%</color>", "g10", false, true, false, false},
        {"instant kill, gems enough", 秒杀, 0, 15, 0, 10, "Instant kill 0% -> <color=#29AE22>1%</color>",
         "g10", true, false, true, false},
        {"dodge at its top", 躲避, 20, 30, 0, 2000000, "Dodge 0% (Max)", "", false, false, false, false},
        {"attack range under its lock", 攻击距离, 0, 8, 100000, 0,
         "Attack range 8.00 -> <color=#29AE22>8.05</color>", "c5000", false, false, false, true},
    };
    SkillPanel* panel = Enter();
    ASSERT_NE(panel, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This stores the level without buying it, and the stat stays as it was. That is why the
        // attack row at level 10 is still expected to start from 100.
        SetInfo::SetSkillsLevel(c.type, c.owned);
        SetInfo::PlayerLevel.Set(c.playerLevel);
        SetInfo::Gem_Count.Set(c.gems);
        SetInfo::Coin_Count.Set(c.coins);  // the rows follow the purse
        SkillListItem* row = Row(*panel, c.type);
        ASSERT_NE(row, nullptr);
        // Called after all four values are stored, so the row is judged on the complete case and
        // not on a mix with the previous one.
        row->ChangeLevel();  // the hero's level changed under the screen
        EXPECT_EQ(row->text_Describe->text, c.describe);
        EXPECT_EQ(row->text_Price->text, c.price);
        EXPECT_EQ(row->text_Level->text, "Lv." + std::to_string(c.owned));
        EXPECT_EQ(Shown(row->button_Coin), c.buy);
        EXPECT_EQ(Shown(row->button_Shop), c.shop);
        // In every case the dot goes with the buy button: it marks a row that can be paid for
        // right now.
        EXPECT_EQ(Shown(row->point), c.dot);
        EXPECT_EQ(Shown(row->UnlockBt), c.lock);
    }
}

TEST_F(SkillPanelTest, ALevelBoughtFromARowPaysRaisesTheStatAndIsHeard) {
    int updates = 0, skillChanges = 0;
    // The returned connections keep the subscriptions alive, so they need names that last to the
    // end of the test. Declared after the counters, they are also released before them.
    auto counted = SkillPanel::OnSkillUpdate.AddScoped([&] { ++updates; });
    auto changed = SetInfo::OnSkillChanged.AddScoped([&] { ++skillChanges; });
    SetInfo::Coin_Count.Set(25);
    SkillPanel* panel = Enter();
    ASSERT_NE(panel, nullptr);

    ASSERT_TRUE(Click("Content/SkillItem_0/button_Coin"));
    // The first attack level costs 10, so 25 - 10 = 15 coins are left.
    EXPECT_EQ(SetInfo::Coin_Count(), 15);
    EXPECT_EQ(SetInfo::GetSkillsLevel(攻击力), 1);
    // Buying raises the stat as well as the stored level: 100 becomes 150, the value the row had
    // promised.
    EXPECT_FLOAT_EQ(PlayerMessage::Base_Attack(), 150.0f);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(skillChanges, 1);
    EXPECT_EQ(panel->text_Coin->text, Number2StringUtils::FormatCurrency(15, 1));
    EXPECT_EQ(rig.TextAt("Content/SkillItem_0/text_Level"), "Lv.1");
    EXPECT_EQ(rig.TextAt("Content/SkillItem_0/text_Price"), "c30");
    SkillListItem* attack = Row(*panel, 攻击力);
    EXPECT_FALSE(Shown(attack->button_Coin)) << "15 coins do not cover 30";
    EXPECT_TRUE(Shown(attack->button_Shop));

    // The guide's level is given: no coins move.
    panel->Guide();
    // Guide raises the level from 1 to 2 and reports it like a purchase, although the 15 coins on
    // hand would not cover the price of 30.
    EXPECT_EQ(SetInfo::GetSkillsLevel(攻击力), 2);
    EXPECT_EQ(SetInfo::Coin_Count(), 15);
    EXPECT_EQ(updates, 2);

    // Back on the main screen its dot follows the same rule: life's first level costs 10.
    SetInfo::Coin_Count.Set(9);
    UIManager::Instance().PopPanel();
    rig.Seconds(0.5);
    auto* main = dynamic_cast<GamePanel*>(UIManager::Instance().PanelOf(UIPanelType::GamePanel));
    ASSERT_TRUE(main && main->skill_Point);
    // Attack is at level 2 by now, so the cheapest step is life's first level, and 9 coins fall
    // one short of it.
    EXPECT_FALSE(main->skill_Point->gameObject().activeSelf());
    SetInfo::Coin_Count.Set(10);
    // No frame runs after the coins are set, so the dot has to follow the purse's change at once.
    EXPECT_TRUE(main->skill_Point->gameObject().activeSelf());
}

TEST_F(SkillPanelTest, APressOnALockedRowSaysWhatUnlocksItAndBuysNothing) {
    SetInfo::Coin_Count.Set(100000);
    SkillPanel* panel = Enter();
    ASSERT_NE(panel, nullptr);
    SkillListItem* range = Row(*panel, 攻击距离);
    ASSERT_TRUE(range && range->UnlockBt);
    EXPECT_EQ(range->Unlocktext->text, "Unlocks at Lv.10");

    // Focus is put straight on the lock button, so Return presses exactly that one and the test
    // does not depend on how the arrows move.
    panel->focusScope()->SetFocused(range->UnlockBt.get());
    Key("Return");
    rig.Seconds(0.3);  // the toast takes its message
    EXPECT_EQ(Toast(), "Reach Lv.10 to unlock this skill");
    // The purse holds far more than the price of 5000, so only the lock can be what stops the
    // purchase.
    EXPECT_EQ(SetInfo::GetSkillsLevel(攻击距离), 0);
    EXPECT_EQ(SetInfo::Coin_Count(), 100000);
}

TEST_F(SkillPanelTest, TheKeysReachTheLastRowAndTheListKeepsItInView) {
    SetInfo::Coin_Count.Set(1000000);
    SetInfo::PlayerLevel.Set(20);  // every row unlocked, every row with its buy button
    SkillPanel* panel = Enter();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->scroll && panel->Content);
    SkillListItem* last = panel->itemLists.back().get();
    ASSERT_NE(last, nullptr);
    // Stops as soon as the last row's buy button has the focus. The limit of 20 presses turns
    // broken navigation into a failed assert instead of an endless loop.
    for (int i = 0; i < 20 && rig.ui().keyboardFocus() != last->button_Coin.get(); ++i) Key("Down");
    ASSERT_EQ(rig.ui().keyboardFocus(), last->button_Coin.get()) << "the arrows never reached the last row";
    // Gives the list time to scroll to the newly focused row before the two rectangles are
    // compared.
    rig.Frames(2);
    const platform::UiRect row = last->gameObject().GetComponent<platform::RectTransform>()->Rect();
    const platform::UiRect view = panel->scroll->viewportRect()->Rect();
    // Both edges are checked, with half a unit of tolerance for rounding, so the row has to be
    // wholly inside the viewport.
    EXPECT_GE(row.yMin(), view.yMin() - 0.5f) << "the focused row is below the list's bottom";
    EXPECT_LE(row.yMax(), view.yMax() + 0.5f);

    // The level is compared with its earlier value, so the test holds whichever skill is last in
    // the list.
    const int before = SetInfo::GetSkillsLevel(last->type);
    Key("Return");
    EXPECT_EQ(SetInfo::GetSkillsLevel(last->type), before + 1) << "the key pressed the row's buy button";
}

TEST_F(SkillPanelTest, EscapeClosesTheScreenAndTheShopButtonOpensTheShop) {
    SkillPanel* panel = Enter();
    ASSERT_NE(panel, nullptr);
    Key("Escape");
    rig.Seconds(0.5);
    EXPECT_FALSE(Open(UIPanelType::SkillPanel));
    // The panel object outlives its closing and is only deactivated, which is why the pointer can
    // still be read here.
    EXPECT_FALSE(panel->gameObject().activeSelf()) << "shrunk away and hidden";

    // With no coins the first attack level cannot be paid for, so its row shows the shop button in
    // place of the buy button. The click below depends on that.
    SetInfo::Coin_Count.Set(0);
    Enter();
    ASSERT_TRUE(Click("Content/SkillItem_0/button_Shop"));
    rig.Seconds(0.5);
    EXPECT_TRUE(Open(UIPanelType::ShopPanel));
    EXPECT_TRUE(Open(UIPanelType::SkillPanel)) << "the shop opens over the skill screen";
}

}  // namespace
}  // namespace kaltor
