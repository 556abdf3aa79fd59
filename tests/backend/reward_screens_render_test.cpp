// The shop, the chest screen, the sponsored break and the message line over the real game, drawn
// offscreen in English and Chinese: each of their texts and buttons is drawn inside the window where
// nothing covers it, and none of the world's labels draws over them.

#include "backend/screen_in_language_fixture.h"
#include "core/language_manager.h"
#include "core/ui_manager.h"
#include "game/sponsored_break_overlay.h"
#include "loot/chest_manager.h"
#include "screens/skill_msg_ui.h"

#include "platform/services/sponsored_break_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kaltor::sdl {
namespace {

// Opens each reward screen in the booted game, runs frames until it is up, then reads back what
// was drawn. Each test passes node paths to ExpectRegionsDrawn, with the language from Where() to
// name the run in a failure. The tests that open a panel or the break then call
// ExpectWorldLabelsUnder, which judges by position in the UI draw list, where a later item is
// drawn over an earlier one. SetUp has already brought the game into play and switched its
// language.
class RewardScreensRenderTest : public ScreenInLanguageTest {
protected:
    // Every world label (bars, names, counts) is drawn before the node at `path`.
    void ExpectWorldLabelsUnder(std::string_view path) {
        const std::vector<platform::UiDrawItem> items = systems.ui->CollectDrawList();
        // The list's size stands for "not found". The path is matched as a substring, so the first
        // node anywhere under the screen counts as its start.
        size_t first = items.size();
        for (size_t i = 0; i < items.size() && first == items.size(); ++i)
            if (items[i].path.find(path) != std::string::npos) first = i;
        // A fatal assertion leaves only this helper; the calling test carries on.
        ASSERT_LT(first, items.size()) << path << " is not drawn";
        // With labels at 0 to 2 and the screen from 3, first is 3: this search covers 0 to 2 and
        // must find a label, and the loop below covers 3 to the end and must find none.
        const bool labelsDrawn =
            std::any_of(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(first),
                        [](const platform::UiDrawItem& item) {
                            return item.path.find("BarManager") != std::string::npos;
                        });
        EXPECT_TRUE(labelsDrawn) << "no world label is drawn at all: the check above looks at nothing";
        for (size_t i = first; i < items.size(); ++i)
            EXPECT_EQ(items[i].path.find("BarManager"), std::string::npos)
                << items[i].path << " draws over " << path;
    }
};

TEST_P(RewardScreensRenderTest, TheShopsOffersAndCountersAreDrawn) {
    // SetUp returns early when the game cannot boot offscreen; without an engine there is no
    // screen to look at.
    if (!engine) return;
    UIManager::Instance().PushPanel(UIPanelType::ShopPanel);
    engine->RunSeconds(1.0);  // grown in
    ExpectRegionsDrawn(
        {"ShopPanel/Window/Title", "ShopPanel/Window/button_Close", "ShopPanel/Window/CoinBar/text_Coin",
         "ShopPanel/Window/GemBar/text_Gem", "ShopPanel/Window/button_Coin2000_Ad/Caption",
         "ShopPanel/Window/button_Coin2000_Ad/text_FreeCoin", "ShopPanel/Window/button_Coin100000/Gain",
         "ShopPanel/Window/button_Coin100000/Price", "ShopPanel/Window/button_Coin1000000/Gain",
         "ShopPanel/Window/button_Exp1_Ad/Caption", "ShopPanel/Window/button_Exp5/Gain",
         "ShopPanel/Window/button_Exp10/Price"},
        Where());
    ExpectWorldLabelsUnder("ShopPanel");
}

TEST_P(RewardScreensRenderTest, TheChestScreensMessageCoinsAndButtonsAreDrawn) {
    if (!engine) return;
    SetInfo::FreeDropBox.Set(false);
    ChestManager* chests = ChestManager::Instance();
    ASSERT_NE(chests, nullptr);
    DropBox* box = chests->Show(platform::Vec3(2.0f, 0.0f, 6.0f), 1, 750, 0, true);
    // Must hold before Touched, which is handed the box by reference.
    ASSERT_NE(box, nullptr);
    chests->Touched(*box);
    engine->RunSeconds(1.0);
    ExpectRegionsDrawn({"ChestPanel/Window/text_Title", "ChestPanel/Window/text_Msg",
                        "ChestPanel/Window/CoinRow/text_Coin", "ChestPanel/Window/button_Video/Caption",
                        "ChestPanel/Window/button_Canel2/Caption", "ChestPanel/Window/button_Canel"},
                       Where());
    ExpectWorldLabelsUnder("ChestPanel");
}

TEST_P(RewardScreensRenderTest, TheSponsoredBreaksTipCountdownAndButtonAreDrawnOverEverything) {
    if (!engine) return;
    platform::SponsoredBreakService* breaks = services->sponsoredBreak;
    ASSERT_NE(breaks, nullptr);
    AttachSponsoredBreakOverlay(engine->scene(), *breaks);
    // An open panel gives the break something to cover besides the world, so its regions must stay
    // visible above both.
    UIManager::Instance().PushPanel(UIPanelType::ShopPanel);
    breaks->Load();
    engine->RunSeconds(0.5);
    // Loading is given half a second of frames; the test stops here rather than show a break that
    // is not ready.
    ASSERT_TRUE(breaks->IsReady());
    breaks->Show("test", {});
    engine->RunSeconds(0.5);
    ExpectRegionsDrawn({"SponsoredBreak/card/title", "SponsoredBreak/card/tip/text",
                        "SponsoredBreak/card/countdown", "SponsoredBreak/button_Close/label"},
                       Where());
    ExpectWorldLabelsUnder("SponsoredBreak");
}

TEST_P(RewardScreensRenderTest, TheMessageLineIsDrawnOverTheScreenThatSpoke) {
    if (!engine) return;
    UIManager::Instance().PushPanel(UIPanelType::ShopPanel);
    engine->RunSeconds(1.0);
    // The text is looked up after SetUp switched the language, so it belongs to the language under
    // test.
    SkillMsgUI::ShowSkill(LanguageManager::GetTextByKey(LanguageKey::背包空间不足));
    engine->RunSeconds(0.3);
    ExpectRegionsDrawn({"SkillMsgUI/item", "SkillMsgUI/item/item_text"}, Where());
}

// Each of the four tests runs once per language, eight runs in all, with the language's name
// ending the test's name.
INSTANTIATE_TEST_SUITE_P(Languages, RewardScreensRenderTest, ::testing::ValuesIn(kScreenLanguages),
                         ScreenLanguageName);

}  // namespace
}  // namespace kaltor::sdl
