// The real loading and main screens, drawn offscreen as a player would see them.

#include "assets/sounds/sound_catalogue.h"
#include "backend/real_game_offscreen.h"
#include "core/game_context.h"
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
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

namespace kaltor::sdl {
namespace {

// The real game scene in an offscreen window, with a fresh profile that has agreed to the privacy
// terms, so it boots through loading into play as a player's first start does.
class RenderGameScreens : public ::testing::Test, public RealGameOffscreen {
protected:
    void SetUp() override { BootOffscreen(); }
    void TearDown() override { ShutDown(); }

    void RunUntil(GameRoot::Stage stage) {
        for (int i = 0; i < 60 * 30 && root->stage() != stage; ++i) engine->Frame();
        ASSERT_EQ(root->stage(), stage) << "the boot did not reach the stage in 30 game seconds";
    }

    // The window's pixels as a player sees them, through a PNG written by the screenshot path.
    Screenshot Shoot() {
        offscreen.renderer->Draw(*systems.ui, systems.render->lastFrame());
        return offscreen.Shoot();
    }
};

bool Golden(Rgb p) {
    return p.r > 200 && p.g > 160 && p.b < 140;
}

TEST_F(RenderGameScreens, TheLoadingScreenShowsItsTitleAndAPartlyFilledBar) {
    RunUntil(GameRoot::Stage::Loading);
    engine->RunSeconds(1.0);  // about a third of the bar
    Screenshot image = Shoot();
    ASSERT_FALSE(image.rgb.empty());
    const int w = image.width;
    const int h = image.height;
    // The bar: 560 × 36 reference units at 14 % from the bottom, so 420 px wide from x = 60.
    int barY = static_cast<int>(h * (1 - 0.14f));
    int filled = 0;
    for (int x = 60; x < 480; ++x) filled += Golden(image.At(x, barY));
    EXPECT_GT(filled, 60) << "the bar shows its fill";
    EXPECT_LT(filled, 300) << "and is not full yet";
    EXPECT_TRUE(Golden(image.At(62, barY))) << "it fills from the left";
    // The title sits at 62 % of the height in the bar's colour; the background elsewhere is dark.
    int titleY = static_cast<int>(h * (1 - 0.62f));
    int titlePixels = 0;
    for (int x = 0; x < w; ++x) titlePixels += Golden(image.At(x, titleY));
    EXPECT_GT(titlePixels, 20) << "the title is drawn";
    const Rgb corner = image.At(5, 5);
    EXPECT_LT(corner.r + corner.g + corner.b, 120) << "the background is dark, the image is not blank white";
}

// The main screen once play begins: the world under the UI, the hero's health bar over him, and the
// joystick on the lower screen where a thumb works it.
TEST_F(RenderGameScreens, TheMainScreenShowsTheWorldTheHerosBarAndTheJoystick) {
    RunUntil(GameRoot::Stage::Playing);
    engine->RunSeconds(2.0);  // the camera has settled behind the hero
    Screenshot image = Shoot();
    ASSERT_FALSE(image.rgb.empty());
    const int w = image.width;
    const int h = image.height;

    // The world is drawn: the upper half holds many colours, not one clear colour.
    std::set<int> colours;
    for (int y = 0; y < h / 2; y += 7)
        for (int x = 0; x < w; x += 7) {
            const Rgb p = image.At(x, y);
            colours.insert((p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16));
        }
    EXPECT_GT(colours.size(), 8u) << "the upper half is one flat colour: the world is not drawn";

    // The hero's health bar: a run of bright green over him, near the middle of the screen.
    int longestGreen = 0;
    for (int y = h * 3 / 10; y < h * 6 / 10; ++y) {
        int run = 0;
        for (int x = w / 4; x < w * 3 / 4; ++x) {
            const Rgb p = image.At(x, y);
            const bool green = p.g > 150 && p.r < 120 && p.b < 120;
            run = green ? run + 1 : 0;
            longestGreen = std::max(longestGreen, run);
        }
    }
    EXPECT_GT(longestGreen, 40) << "no health bar over the hero";

    // The joystick: hiding it changes the lower screen where it stands and nothing above it.
    platform::GameObject* joystick = systems.ui->FindNode("GamePanel/Joystick");
    ASSERT_NE(joystick, nullptr);
    joystick->SetActive(false);
    systems.ui->Prepare();
    Screenshot without = Shoot();
    ASSERT_EQ(without.rgb.size(), image.rgb.size());
    int changedBelow = 0;
    int changedAbove = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb a = image.At(x, y);
            const Rgb b = without.At(x, y);
            const bool changed = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24;
            (y > h / 2 ? changedBelow : changedAbove) += changed;
        }
    EXPECT_GT(changedBelow, 5000) << "the joystick is not drawn on the lower screen";
    EXPECT_EQ(changedAbove, 0) << "hiding the joystick changed the upper screen";
}

}  // namespace
}  // namespace kaltor::sdl
