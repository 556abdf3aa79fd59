// Whatever the window's shape, every element of the real screens stays on screen, and each button
// takes a click where it is drawn: the drawn rect is inside the window, the pixels there are the
// button's, and a press and release from the desktop at its centre raises its onClick.

#include "backend/offscreen_window_fixture.h"
#include "core/game_context.h"
#include "game/game_scene.h"
#include "progress/set_info.h"

#include "platform/prefs/memory_pref_store.h"
#include "platform/render/render_world.h"
#include "platform/runtime.h"
#include "platform/services/device_services.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kaltor::sdl {
namespace {

using platform::Vec2;

// Runs the real game scene in windows of several shapes and checks that what is drawn and what
// takes clicks agree. GameOnScreen builds a whole runtime and turns frames until the wanted screen
// is up; ButtonsDrawn then picks the buttons out of the UI's draw list, whose quads are in
// drawable pixels. The shape test compares those quads with a screenshot, then clicks each button
// in a new game, while the resize test keeps one game and moves it to another window. GameContext
// and SetInfo are bound globally to the current game, so only one GameOnScreen may live at a time.
struct WindowShape {
    const char* name;
    int width, height;
};

// The names appear in failure traces and, with spaces turned to underscores, in the test names, so
// they must stay distinct after that change.
constexpr WindowShape kShapes[] = {
    {"default portrait", 540, 960},
    {"landscape", 1280, 720},
    {"tall", 400, 1400},
    {"very wide", 2000, 600},
};

enum class Screen { Consent, LoginError, ExitConfirm };

const char* NameOf(Screen s) {
    switch (s) {
        case Screen::Consent:
            return "consent";
        case Screen::LoginError:
            return "login error";
        case Screen::ExitConfirm:
            return "exit confirm";
    }
    // Reached only by a value outside the enum. Leaving default out of the switch lets compilers
    // warn when a new screen has no name.
    return "?";
}

// One run of the real game scene on the runtime, brought to one of its screens, drawn through the
// window.
class GameOnScreen {
public:
    // Sets up preferences, services, engine and scene in that order, then runs frames until the
    // screen is there. A screen that never comes leaves ready() false instead of failing here, so
    // callers must assert it before using the game.
    GameOnScreen(SdlWindow& window, GlRenderer& renderer, Screen screen)
        : window_(&window), renderer_(&renderer) {
        // The store starts empty, which is what brings up the consent screen; the other screens
        // need the answer already in place to get beyond it.
        if (screen != Screen::Consent) prefs_->SetInt("Kaltor_Privacy", 1);
        platform::DesktopServiceOptions serviceOptions;
        // Every lookup of an environment variable comes back empty, so settings on the machine
        // running the test can't change the outcome.
        serviceOptions.env = [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
        serviceOptions.analyticsFolder = std::filesystem::temp_directory_path();
        if (screen == Screen::LoginError) serviceOptions.login = platform::LoginMode::Fail;
        services_ = platform::MakeDesktopServices(serviceOptions);
        engine_ = std::make_unique<platform::Engine>();
        platform::RuntimeOptions runtime;
        runtime.services = &services_.services;
        systems_ = platform::InstallRuntimeSystems(*engine_, std::move(runtime));
        systems_.ui->SetTextMeasurer(renderer.MakeTextMeasurer());
        // Both binds come before the scene is built, so code that runs during building already
        // finds this engine and these preferences.
        GameContext::Bind(engine_.get());
        SetInfo::Bind(prefs_.get());
        root_ = &BuildGameScene(*engine_, services_.services, {});
        switch (screen) {
            case Screen::Consent:
                ready_ =
                    RunUntil([&] { return root_->stage() == GameRoot::Stage::Consent && root_->privacy(); });
                break;
            case Screen::LoginError:
                ready_ =
                    RunUntil([&] { return root_->errorPanel() && root_->errorPanel()->activeInHierarchy(); });
                break;
            case Screen::ExitConfirm:
                // This box isn't reached by playing: the game runs to its loading stage, then the
                // box is opened directly with an answer handler that does nothing. The extra frame
                // lets it be processed and drawn once.
                ready_ = RunUntil([&] { return root_->stage() == GameRoot::Stage::Loading; });
                ShowExitConfirm(engine_->scene(), [](bool) {});
                Frame();
                break;
        }
    }
    ~GameOnScreen() {
        // The engine goes first, while the preferences and services are still alive and bound;
        // only then are the global pointers cleared, so none is left dangling for the next game.
        engine_.reset();
        SetInfo::Bind(nullptr);
        GameContext::Bind(nullptr);
    }

    bool ready() const { return ready_; }
    platform::UiSystem& ui() { return *systems_.ui; }
    // From now on the game is shown in this window.
    void ShowIn(SdlWindow& window, GlRenderer& renderer) {
        window_ = &window;
        renderer_ = &renderer;
    }

    // What a shown frame does: the desktop's events, one logic frame, the picture.
    void Frame() {
        // Events go in before the logic frame, so a press and release simulated beforehand are
        // handled by this one call. The click checks rely on that.
        window_->PumpEvents(*systems_.input);
        engine_->Frame();
        renderer_->Draw(*systems_.ui, systems_.render->lastFrame());
    }

private:
    // Tests the condition before each of up to 600 frames and once more after the last, so a
    // condition that already holds costs no frame and one that never holds can't hang the test.
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 600; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // Not owned. These are pointers rather than references so that ShowIn can change them.
    SdlWindow* window_;
    GlRenderer* renderer_;
    std::unique_ptr<platform::PrefStore> prefs_ = platform::MakeMemoryPrefStore();
    platform::DesktopDeviceServices services_;
    std::unique_ptr<platform::Engine> engine_;
    platform::RuntimeSystems systems_;
    GameRoot* root_ = nullptr;
    bool ready_ = false;
};

// Holds plain copies and no pointer to the node, because the list is still used after the game it
// came from has been destroyed.
struct DrawnButton {
    std::string path;
    platform::UiScreenQuad quad;
    platform::Color color;
};

std::vector<DrawnButton> ButtonsDrawn(const std::vector<platform::UiDrawItem>& items) {
    std::vector<DrawnButton> out;
    for (const platform::UiDrawItem& item : items) {
        platform::GameObject* node = item.node.get();
        if (item.kind != platform::UiDrawItem::Kind::Image || !node) continue;
        auto* button = node->GetComponent<platform::Button>();
        // The button's own picture, not the keyboard's frame drawn round it.
        const bool own = item.path == platform::UiPathOf(*node);
        if (button && button->enabled() && own) out.push_back({item.path, item.quad, item.color});
    }
    return out;
}

class WindowLayoutTest : public ::testing::TestWithParam<WindowShape> {
protected:
    void SetUp() override { offscreen.Open(GetParam().width, GetParam().height); }

    OffscreenWindow offscreen;
};

// Share of the rect's pixels that show the button's own colour.
double ShareInColour(const Screenshot& shot, const platform::UiScreenQuad& q, platform::Color c) {
    // Rounds inwards so that only whole pixels of the rect count: a centre of 50.25 and a width of
    // 41 span 29.75 to 70.75, which gives columns 30 to 69.
    int x0 = static_cast<int>(std::ceil(q.center.x - q.size.x / 2)),
        x1 = static_cast<int>(q.center.x + q.size.x / 2);
    int y0 = static_cast<int>(std::ceil(q.center.y - q.size.y / 2)),
        y1 = static_cast<int>(q.center.y + q.size.y / 2);
    int hits = 0, all = 0;
    // Clamped to the screenshot, so the share is taken over the visible part of the rect only.
    for (int y = std::max(0, y0); y < std::min(shot.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(shot.width, x1); ++x) {
            hits += Near(shot.At(x, y), c, 8);
            ++all;
        }
    // A rect with no visible pixel gives 0, which avoids dividing by zero and fails the caller's
    // check.
    return all ? static_cast<double>(hits) / all : 0;
}

TEST_P(WindowLayoutTest, EveryButtonIsOnScreenAndTakesAClickWhereItIsDrawn) {
    SdlWindow& window = *offscreen.window;
    GlRenderer& renderer = *offscreen.renderer;
    const Vec2 drawable = window.drawableSize();
    const Vec2 points = window.windowSize();
    ASSERT_EQ(drawable.x, static_cast<float>(GetParam().width));
    ASSERT_EQ(drawable.y, static_cast<float>(GetParam().height));
    for (Screen screen : {Screen::Consent, Screen::LoginError, Screen::ExitConfirm}) {
        SCOPED_TRACE(std::string(NameOf(screen)) + " screen in a " + GetParam().name + " window");
        std::vector<DrawnButton> buttons;
        {
            // The inner scope ends this game before the click games below start, since they bind
            // the same globals and use the same window.
            GameOnScreen game(window, renderer, screen);
            ASSERT_TRUE(game.ready());
            game.Frame();
            std::vector<platform::UiDrawItem> items = game.ui().CollectDrawList();
            for (const platform::UiDrawItem& item : items)
                for (Vec2 corner : item.quad.corners) {
                    // Half a pixel of slack on each side absorbs rounding in the layout's floats.
                    EXPECT_GE(corner.x, -0.5f) << item.path << " reaches off the left edge";
                    EXPECT_GE(corner.y, -0.5f) << item.path << " reaches off the top";
                    EXPECT_LE(corner.x, drawable.x + 0.5f) << item.path << " reaches off the right edge";
                    EXPECT_LE(corner.y, drawable.y + 0.5f) << item.path << " reaches off the bottom";
                }
            buttons = ButtonsDrawn(items);
            const Screenshot shot = offscreen.Shoot();
            ASSERT_FALSE(shot.empty());
            for (const DrawnButton& b : buttons) {
                if (b.color.a < 0.99f) continue;  // see-through: its pixels mix with what is below
                // Captions and other items drawn on top hide some of the button's colour, so a
                // share above 0.3 is enough: a 100 by 40 button needs more than 1200 of its 4000
                // pixels.
                EXPECT_GT(ShareInColour(shot, b.quad, b.color), 0.3)
                    << b.path << " is not drawn where its rect is";
            }
        }
        // With an empty list the click loop would check nothing and still pass.
        ASSERT_FALSE(buttons.empty()) << "the screen shows no button";

        // A click changes the screen, so every button gets a game of its own.
        for (const DrawnButton& b : buttons) {
            GameOnScreen game(window, renderer, screen);
            ASSERT_TRUE(game.ready());
            game.Frame();
            platform::GameObject* node = game.ui().FindNode(b.path);
            ASSERT_NE(node, nullptr) << b.path;
            int clicks = 0;
            node->GetComponent<platform::Button>()->onClick.Add([&] { ++clicks; });
            // Quads are in drawable pixels but the desktop's clicks are in window points. Were the
            // drawable 1080 wide and the window 540, a centre at x 300 would be clicked at 150.
            Vec2 at{b.quad.center.x * points.x / drawable.x, b.quad.center.y * points.y / drawable.y};
            window.SimulateMouseButton(at, true);
            window.SimulateMouseButton(at, false);
            game.Frame();
            // Exactly one, so a click that raises onClick twice fails as well as one that is lost.
            EXPECT_EQ(clicks, 1) << b.path << " drawn around (" << b.quad.center.x << ", " << b.quad.center.y
                                 << ") took no click there";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowLayoutTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<WindowShape>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "very wide" becomes "very_wide".
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

// A running game whose window changes size: the same scene, laid out once, follows the new window.
// (SDL's offscreen driver keeps a window's first size, so a new window stands for the resize.)
TEST(WindowResizeTest, AScreenBuiltInOneWindowTakesClicksAfterTheWindowChangedShape) {
    // Declared before the game so that it is destroyed after it.
    OffscreenWindow offscreen;
    if (!offscreen.Open()) return;
    GameOnScreen game(*offscreen.window, *offscreen.renderer, Screen::Consent);
    ASSERT_TRUE(game.ready());
    game.Frame();
    // Only the tail of the path; drawnAt compares it with the end of each drawn path.
    const std::string agree = "PrivacyPanel/button_Clam";
    // Collects the draw list anew on each call, so it reports the layout as of the latest frame,
    // or nothing when the button isn't drawn.
    auto drawnAt = [&]() -> std::optional<platform::UiScreenQuad> {
        for (const DrawnButton& b : ButtonsDrawn(game.ui().CollectDrawList()))
            if (b.path.ends_with(agree)) return b.quad;
        return std::nullopt;
    };
    std::optional<platform::UiScreenQuad> before = drawnAt();
    ASSERT_TRUE(before);

    ASSERT_TRUE(offscreen.Open(1600, 700));
    // No frame may run between opening the new window and this call, as the game still points at
    // the earlier window and renderer until then.
    game.ShowIn(*offscreen.window, *offscreen.renderer);
    game.Frame();

    std::optional<platform::UiScreenQuad> after = drawnAt();
    ASSERT_TRUE(after);
    EXPECT_NE(after->center.x, before->center.x) << "the layout did not follow the new window";
    EXPECT_LT(after->size.x, before->size.x) << "a window 700 high shows the layout smaller";
    // Corner 0 is on the button's left edge and corner 2 on its right, so these two checks keep
    // its whole width inside the 1600 pixels.
    EXPECT_GT(after->corners[0].x, 0);
    EXPECT_LT(after->corners[2].x, 1600);
    int clicks = 0;
    game.ui().FindNode(agree)->GetComponent<platform::Button>()->onClick.Add([&] { ++clicks; });
    offscreen.window->SimulateMouseButton(after->center, true);
    offscreen.window->SimulateMouseButton(after->center, false);
    game.Frame();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace kaltor::sdl
