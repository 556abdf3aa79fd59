// The main screen in play, drawn offscreen as a player sees it in a portrait and a landscape window:
// the level, the experience bar, both counters and the four buttons are each drawn inside the
// window, where nothing covers them (hiding one changes the pixels of its own rect).

#include "assets/sounds/sound_catalogue.h"
#include "backend/real_game_offscreen.h"
#include "core/game_context.h"
#include "core/game_manager.h"
#include "core/ui_manager.h"
#include "game/game_boot_steps.h"
#include "game/game_components.h"
#include "game/game_scene.h"
#include "progress/set_info.h"

#include "platform/prefs/memory_pref_store.h"
#include "platform/render/render_world.h"
#include "platform/runtime.h"
#include "platform/services/device_services.h"
#include "platform/templates/animator_controller_library.h"
#include "platform/templates/template_library.h"
#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kaltor::sdl {
namespace {

struct WindowShape {
    const char* name;
    int width, height;
};

void PrintTo(const WindowShape& shape, std::ostream* out) {
    *out << shape.name << " " << shape.width << "x" << shape.height;
}

constexpr WindowShape kShapes[] = {{"portrait", 540, 960}, {"landscape", 1280, 720}};

// The regions a player reads, by their node paths under the canvas.
constexpr const char* kRegions[] = {
    "GamePanel/ExpBar/level",       "GamePanel/ExpBar/ExpBack/extBar",
    "GamePanel/ExpBar/ExpBack/exp", "GamePanel/CoinBar/coinText",
    "GamePanel/GemBar/gemText",     "GamePanel/button_Bag",
    "GamePanel/button_Skill",       "GamePanel/button_Set",
    "GamePanel/button_Shop",
};

class MainScreenRenderTest : public ::testing::TestWithParam<WindowShape>, public RealGameOffscreen {
protected:
    void SetUp() override { BootOffscreen(GetParam().width, GetParam().height); }
    void TearDown() override { ShutDown(); }
};

TEST_P(MainScreenRenderTest, TheLevelBarCountersAndButtonsAreDrawnInsideTheWindow) {
    if (!engine) return;
    ASSERT_TRUE(PlayUntilPlaying());
    ASSERT_NE(GameManager::_instance, nullptr);
    GameManager::_instance->AddExp(40);  // a bar with some fill to see
    SetInfo::AddCoins(12345);
    engine->RunSeconds(1.0);  // the counters' pulses are over
    ASSERT_GT(SetInfo::Experience(), 0);
    ExpectRegionsDrawn({std::begin(kRegions), std::end(kRegions)},
                       std::string("in a ") + GetParam().name + " window");
}

INSTANTIATE_TEST_SUITE_P(Shapes, MainScreenRenderTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<WindowShape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace kaltor::sdl
