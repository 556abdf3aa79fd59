// The treasure box screen over the real game, drawn offscreen in English and Chinese: the three
// boxes with their prices, keys and the count to a sure purple, then the reveal of a small box and
// of a big one: their texts, boxes, items and buttons are drawn inside the window where nothing
// covers them. With KALTOR_SHOT_DIR set the pictures are also kept there as PNGs, to look at by eye.

#include "backend/screen_in_language_fixture.h"
#include "core/language_manager.h"
#include "core/time_manager.h"
#include "core/ui_manager.h"
#include "progress/equipment_manager.h"
#include "progress/save_keys.h"
#include "progress/set_info.h"
#include "screens/box_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace kaltor::sdl {
namespace {

class BoxScreenRenderTest : public ScreenInLanguageTest {
protected:
    void Keep(std::string_view what) { ScreenInLanguageTest::Keep("box", what); }
};

TEST_P(BoxScreenRenderTest, TheBoxesAndTheRevealAreDrawnWhereTheyCanBeRead) {
    if (!engine) return;
    SetInfo::Gem_Count.Set(0);
    TimeManager::WriteMoment(save_keys::kLastFreeBox_0, TimeManager::Now().AddSeconds(-3600));
    SetInfo::BoxPlusCount.Set(3);
    SetInfo::Guide_Level.Set(1);
    ASSERT_TRUE(EquipmentManager::AddItem(10003, 2));
    ASSERT_TRUE(EquipmentManager::AddItem(10004, 1));
    UIManager::Instance().PushPanel(UIPanelType::BoxPanel);
    engine->RunSeconds(1.0);  // grown in
    auto* panel = dynamic_cast<BoxPanel*>(UIManager::Instance().PanelOf(UIPanelType::BoxPanel));
    ASSERT_NE(panel, nullptr);
    const std::string w = "BoxPanel/Window/";
    ExpectRegionsDrawn({w + "RowMin/button_BoxMin_Ad/Caption", w + "RowMin/button_BoxMin_Shop/Caption",
                        w + "RowMin/button_BoxMin_Shop/Hint", w + "RowPlus/button_BoxPlus_Shop/Caption",
                        w + "RowProMax/button_BoxProMax_Shop/Caption"},
                       Where() + ", no gems");
    Keep("short");
    SetInfo::Gem_Count.Set(1234);
    engine->RunSeconds(0.1);
    ExpectRegionsDrawn(
        {w + "Title", w + "button_Close/Caption", w + "GemBar/text_Gem", w + "RowMin/Name",
         w + "RowMin/BoxPic", w + "RowMin/button_BoxMin/Caption", w + "RowMin/button_BoxMin/text_Min_Price",
         w + "RowMin/button_BoxMin_Key/text_Min_Key", w + "RowPlus/Name", w + "RowPlus/text_Plus_Time",
         w + "RowPlus/button_BoxPlus/Caption", w + "RowPlus/button_BoxPlus_Key/text_Plus_Key",
         w + "RowProMax/Name", w + "RowProMax/Contents", w + "RowProMax/button_BoxProMax/Caption",
         w + "RowProMax/button_BoxProMax/text_ProMax_Price"},
        Where());
    Keep("boxes");

    panel->OpenMin();
    engine->RunSeconds(0.3);
    ExpectRegionsDrawn({"BoxPanel/showPanel/text_ShowTitle", "BoxPanel/showPanel/box/image_Box_Closed"},
                       Where() + ", opening");
    engine->RunSeconds(4.0);
    ExpectRegionsDrawn({"BoxPanel/showPanel/text_ShowTitle", "BoxPanel/showPanel/singlePanel/singleItem/Icon",
                        "BoxPanel/showPanel/button_CloseShowPanel/Caption"},
                       Where() + ", one item");
    Keep("single");
    panel->CloseShowPanel();

    panel->OpenMax();
    engine->RunSeconds(8.0);
    ExpectRegionsDrawn(
        {"BoxPanel/showPanel/text_ShowTitle", "BoxPanel/showPanel/multiplePanel/Item_0/Icon",
         "BoxPanel/showPanel/multiplePanel/Item_9/Icon", "BoxPanel/showPanel/button_CloseShowPanel/Caption"},
        Where() + ", ten items");
    Keep("multiple");
}

INSTANTIATE_TEST_SUITE_P(Languages, BoxScreenRenderTest, ::testing::ValuesIn(kScreenLanguages),
                         ScreenLanguageName);

}  // namespace
}  // namespace kaltor::sdl
