// The roulette over the real game, drawn offscreen in English and Chinese before a roll, while the
// wheel spins and once the result view is up: its texts, sectors and buttons are drawn inside the
// window where nothing covers them. With KALTOR_SHOT_DIR set the pictures are also kept there as
// PNGs, to look at by eye.

#include "backend/screen_in_language_fixture.h"
#include "core/language_manager.h"
#include "core/ui_manager.h"
#include "progress/set_info.h"
#include "screens/gift_panel.h"

#include "platform/random/random_system.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace kaltor::sdl {
namespace {

class RouletteScreenRenderTest : public ScreenInLanguageTest {
protected:
    void Keep(std::string_view what) { ScreenInLanguageTest::Keep("roulette", what); }
};

TEST_P(RouletteScreenRenderTest, TheWheelTheSpinAndTheResultAreDrawnWhereTheyCanBeRead) {
    if (!engine) return;
    SetInfo::Coin_Count.Set(12345);
    SetInfo::RollCount.Set(2);
    UIManager::Instance().PushPanel(UIPanelType::GiftPanel);
    engine->RunSeconds(1.0);  // grown in
    auto* panel = dynamic_cast<GiftPanel*>(UIManager::Instance().PanelOf(UIPanelType::GiftPanel));
    ASSERT_NE(panel, nullptr);
    ExpectRegionsDrawn({"GiftPanel/Window/Title", "GiftPanel/Window/button_Close/Caption",
                        "GiftPanel/Window/CoinBar/text_Coin", "GiftPanel/Window/FreeBar/Caption",
                        "GiftPanel/Window/FreeBar/text_FreeLeft", "GiftPanel/Window/Hint",
                        "GiftPanel/Window/button_Start/Caption", "GiftPanel/Window/button_Start/text_Price",
                        "GiftPanel/Window/button_Free/Caption", "GiftPanel/Window/button_Free/icon_video"},
                       Where());

    engine->system<platform::RandomSystem>()->source().Script({0, 3, 1});
    panel->StartRoll();
    engine->RunSeconds(1.6);
    ASSERT_TRUE(panel->spinning());
    ExpectRegionsDrawn(
        {"GiftPanel/Window/Wheel/Pointer", "GiftPanel/Window/Wheel/Hub/Caption",
         "GiftPanel/Window/Wheel/Hub/text_Shop", "GiftPanel/Window/Wheel/RollPanel/Sector_0/Label",
         "GiftPanel/Window/Wheel/RollPanel/Sector_2/Icon", "GiftPanel/Window/Wheel/RollPanel/Sector_4/Back"},
        Where() + ", mid-spin");
    Keep("spin");

    for (int frame = 0; frame < 60 * 30 && panel->spinning(); ++frame) engine->Frame();
    ASSERT_FALSE(panel->spinning());
    engine->RunSeconds(0.5);
    ExpectRegionsDrawn({"GiftPanel/showPanel/Box/Header", "GiftPanel/showPanel/Box/image_ShowIcon",
                        "GiftPanel/showPanel/Box/text_ShowName", "GiftPanel/showPanel/Box/text_ShowQuality",
                        "GiftPanel/showPanel/Box/button_CloseShowPanel/Caption"},
                       Where() + ", result");
    Keep("result");
}

INSTANTIATE_TEST_SUITE_P(Languages, RouletteScreenRenderTest, ::testing::ValuesIn(kScreenLanguages),
                         ScreenLanguageName);

}  // namespace
}  // namespace kaltor::sdl
