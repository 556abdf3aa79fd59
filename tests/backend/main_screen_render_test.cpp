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

    Screenshot Shoot() {
        systems.ui->Prepare();
        offscreen.renderer->Draw(*systems.ui, systems.render->lastFrame());
        return offscreen.Shoot();
    }

    std::optional<platform::UiScreenQuad> DrawnQuad(const std::string& path) {
        for (const platform::UiDrawItem& item : systems.ui->CollectDrawList())
            if (item.path.ends_with(path)) return item.quad;
        return std::nullopt;
    }
};

// Pixels of the quad's rect that differ between the two pictures.
int ChangedInside(const Screenshot& a, const Screenshot& b, const platform::UiScreenQuad& q) {
    int changed = 0;
    for (int y = static_cast<int>(q.center.y - q.size.y / 2); y < static_cast<int>(q.center.y + q.size.y / 2);
         ++y)
        for (int x = static_cast<int>(q.center.x - q.size.x / 2);
             x < static_cast<int>(q.center.x + q.size.x / 2); ++x) {
            const Rgb p = a.At(x, y);
            const Rgb r = b.At(x, y);
            changed += std::abs(p.r - r.r) + std::abs(p.g - r.g) + std::abs(p.b - r.b) > 24;
        }
    return changed;
}

TEST_P(MainScreenRenderTest, TheLevelBarCountersAndButtonsAreDrawnInsideTheWindow) {
    if (!engine) return;
    for (int i = 0; i < 60 * 30 && root->stage() != GameRoot::Stage::Playing; ++i) engine->Frame();
    ASSERT_EQ(root->stage(), GameRoot::Stage::Playing);
    ASSERT_NE(GameManager::_instance, nullptr);
    GameManager::_instance->AddExp(40);  // a bar with some fill to see
    SetInfo::AddCoins(12345);
    engine->RunSeconds(1.0);  // the counters' pulses are over
    ASSERT_GT(SetInfo::Experience(), 0);
    const Screenshot shown = Shoot();
    ASSERT_FALSE(shown.empty());
    const platform::Vec2 window = offscreen.window->drawableSize();

    for (const char* path : kRegions) {
        SCOPED_TRACE(std::string(path) + " in a " + GetParam().name + " window");
        const std::optional<platform::UiScreenQuad> quad = DrawnQuad(path);
        ASSERT_TRUE(quad) << "not drawn";
        for (platform::Vec2 corner : quad->corners) {
            EXPECT_GE(corner.x, -0.5f);
            EXPECT_GE(corner.y, -0.5f);
            EXPECT_LE(corner.x, window.x + 0.5f);
            EXPECT_LE(corner.y, window.y + 0.5f);
        }
        platform::GameObject* node = systems.ui->FindNode(path);
        ASSERT_NE(node, nullptr);
        node->SetActive(false);
        const Screenshot without = Shoot();
        node->SetActive(true);
        // A few dozen pixels at the least: the digits of a counter fill little of its wide rect.
        const double least = std::min(40.0, 0.05 * quad->size.x * quad->size.y);
        EXPECT_GT(ChangedInside(shown, without, *quad), least) << "hidden, its rect looks the same";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MainScreenRenderTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<WindowShape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace kaltor::sdl
