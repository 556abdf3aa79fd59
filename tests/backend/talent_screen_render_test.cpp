// The talent screen over the real game, drawn offscreen in English and Chinese while the marker
// hops and once the result view is up: its texts, talents and buttons are drawn inside the window
// where nothing covers them. With KALTOR_SHOT_DIR set the pictures are also kept there as PNGs, to
// look at by eye.

#include "backend/screen_in_language_fixture.h"
#include "core/language_manager.h"
#include "core/ui_manager.h"
#include "progress/equipment_manager.h"
#include "progress/talent_rules.h"
#include "screens/random_panel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace kaltor::sdl {
namespace {

class TalentScreenRenderTest : public ScreenInLanguageTest {
protected:
    void Keep(std::string_view what) { ScreenInLanguageTest::Keep("talent", what); }
};

TEST_P(TalentScreenRenderTest, TheHopAndTheResultAreDrawnWhereTheyCanBeRead) {
    if (!engine) return;
    SetInfo::SetRandomSkill_Level(Skilltype::攻击力, 3);
    SetInfo::SetRandomSkill_Level(Skilltype::暴击率, 10);
    ASSERT_TRUE(EquipmentManager::AddItem(TalentRules::kStoneItemId, 12345));
    UIManager::Instance().PushPanel(UIPanelType::RandomPanel);
    engine->RunSeconds(1.0);  // grown in
    auto* panel = dynamic_cast<RandomPanel*>(UIManager::Instance().PanelOf(UIPanelType::RandomPanel));
    ASSERT_NE(panel, nullptr);
    ExpectRegionsDrawn(
        {"RandomPanel/Window/text_Help_0", "RandomPanel/Window/button_Close/Caption",
         "RandomPanel/Window/StoneBar/Caption", "RandomPanel/Window/StoneBar/text_Size",
         "RandomPanel/Window/Slots/Item_0/text_Name", "RandomPanel/Window/Slots/Item_4/Icon",
         "RandomPanel/Window/Slots/Item_5/text_Level", "RandomPanel/Window/Slots/Item_8/text_Name",
         "RandomPanel/Window/Hint", "RandomPanel/Window/text_Help_1", "RandomPanel/Window/text_Help_2",
         "RandomPanel/Window/button_Start/Caption", "RandomPanel/Window/button_Start/text_Price"},
        Where());

    panel->Run();
    engine->RunSeconds(0.35);
    ASSERT_TRUE(panel->runing());
    ExpectRegionsDrawn({"RandomPanel/Window/Slots/point"}, Where() + ", mid-hop");
    Keep("hop");

    engine->RunSeconds(3.0);
    ASSERT_FALSE(panel->runing());
    ExpectRegionsDrawn({"RandomPanel/showPanel/Box/Header", "RandomPanel/showPanel/Box/icon",
                        "RandomPanel/showPanel/Box/title", "RandomPanel/showPanel/Box/msg_0",
                        "RandomPanel/showPanel/Box/msg_1", "RandomPanel/showPanel/Box/button_Show/Caption"},
                       Where() + ", result");
    Keep("result");

    panel->StopShow();
    panel->ClickedItem(0);
    engine->RunSeconds(0.1);
    ExpectRegionsDrawn({"RandomPanel/msgbox/text"}, Where() + ", tip");
    Keep("tip");
}

INSTANTIATE_TEST_SUITE_P(Languages, TalentScreenRenderTest, ::testing::ValuesIn(kScreenLanguages),
                         ScreenLanguageName);

}  // namespace
}  // namespace kaltor::sdl
