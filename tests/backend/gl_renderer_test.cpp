// Draws a small UI into an offscreen window on Mesa's software renderer and checks the PNG that
// comes out: the colours, the fill, and that text lands where the label is and as wide as measured.

#include "backend/sdl/gl_renderer.h"
#include "backend/sdl/sdl_window.h"
#include "platform/engine.h"
#include "platform/input/input_system.h"
#include "platform/render/projection.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_utf8.h"

#include <gtest/gtest.h>
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <unistd.h>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <set>
#include <string>
#include <tuple>

namespace kaltor::sdl {
namespace {

using platform::Color;
using platform::UiRect;
using platform::Vec2;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

class Png {
public:
    bool Load(const std::string& file) {
        stbi_uc* data = stbi_load(file.c_str(), &width, &height, &channels, 3);
        if (!data) return false;
        pixels.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
        stbi_image_free(data);
        return true;
    }
    Rgb At(int x, int y) const {
        size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    int width = 0, height = 0, channels = 0;
    std::vector<uint8_t> pixels;
};

bool Near(Rgb p, Color c, int tolerance = 6) {
    auto close = [&](int v, float f) {
        return std::abs(v - static_cast<int>(f * 255.0f + 0.5f)) <= tolerance;
    };
    return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
}

bool Bright(Rgb p) {
    return p.r > 160 && p.g > 160 && p.b > 160;
}

constexpr Color kBackground{0.05f, 0.06f, 0.10f, 1};
constexpr Color kBar{1.0f, 0.75f, 0.0f, 1};
constexpr int kWidth = 360, kHeight = 640;  // half the reference layout: two canvas units a pixel

class RenderUi : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        WindowOptions options;
        options.offscreen = true;
        options.width = kWidth;
        options.height = kHeight;
        window = SdlWindow::Open(options, error);
        if (!window) GTEST_SKIP() << "no OpenGL context can be made offscreen here: " << error;
        renderer = GlRenderer::Create(*window, error);
        ASSERT_TRUE(renderer) << error;
        ui.SetTextMeasurer(renderer->MakeTextMeasurer());
        canvas.SetScreenSize(window->drawableSize());
        folder = std::filesystem::path(::testing::TempDir()) / ("kaltor-render-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A node with anchors and pivot at the canvas's bottom left: `r` is its rect in canvas units.
    platform::GameObject& Node(const std::string& name, UiRect r) {
        platform::GameObject& o = engine.scene().CreateObject(name, &canvasObject.transform());
        o.AddComponent<platform::RectTransform>().SetFixed(Vec2(0.0f), r.min(), r.size(), Vec2(0.0f));
        return o;
    }
    platform::Text& Label(const std::string& text, UiRect r) {
        platform::Text& t = Node("Label", r).AddComponent<platform::Text>(text);
        t.fontSize = 80;
        t.color = {1, 1, 1, 1};
        t.wrap = false;
        return t;
    }
    Png DrawAndShoot(const platform::RenderFrame& frame = {}) {
        renderer->Draw(ui, frame);
        std::string file = (folder / "shot.png").string(), error;
        EXPECT_TRUE(renderer->SaveScreenshot(file, error)) << error;
        Png png;
        EXPECT_TRUE(png.Load(file)) << "the screenshot " << file << " cannot be read back";
        return png;
    }

    platform::Engine engine;
    platform::InputSystem& input = engine.AddSystem<platform::InputSystem>();
    platform::UiSystem& ui = engine.AddSystem<platform::UiSystem>();
    platform::GameObject& canvasObject = engine.scene().CreateObject("Canvas");
    platform::UiCanvas& canvas = canvasObject.AddComponent<platform::UiCanvas>();
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    std::filesystem::path folder;
};

TEST_F(RenderUi, BackgroundBarHalfFilledAndLabel) {
    Node("Background", {0, 0, 720, 1280}).AddComponent<platform::Image>(kBackground);
    auto& bar = Node("Bar", {60, 100, 600, 80}).AddComponent<platform::Image>(kBar);
    bar.SetFillAmount(0.5f);
    Label("Kaltor 你好", {60, 900, 600, 120});
    Png png = DrawAndShoot();
    ASSERT_EQ(png.width, kWidth);
    ASSERT_EQ(png.height, kHeight);

    EXPECT_TRUE(Near(png.At(5, 5), kBackground));
    EXPECT_TRUE(Near(png.At(kWidth - 5, kHeight - 5), kBackground));

    // The bar spans screen x 30..330 and rows 550..590; half of it is filled from the left.
    int filled = 0;
    for (int x = 30; x < 330; ++x) filled += Near(png.At(x, 570), kBar) ? 1 : 0;
    EXPECT_NEAR(filled, 150, 3);
    EXPECT_TRUE(Near(png.At(40, 555), kBar));
    EXPECT_TRUE(Near(png.At(170, 585), kBar));
    EXPECT_TRUE(Near(png.At(200, 570), kBackground));
    EXPECT_TRUE(Near(png.At(40, 545), kBackground));  // just above the bar

    // The label covers rows 130..190; its glyphs are there and nowhere between it and the bar.
    auto brightIn = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += Bright(png.At(x, y)) ? 1 : 0;
        return n;
    };
    EXPECT_GT(brightIn(30, 130, 180, 190), 200) << "no Latin text where the label is";
    if (renderer->fonts().hasFallback()) {
        EXPECT_GT(brightIn(200, 130, 330, 190), 100) << "no Chinese text after the Latin";
    }
    EXPECT_EQ(brightIn(0, 200, kWidth, 540), 0);
}

// A word drawn twice ends one measured word further right than the word alone: the glyphs advance
// exactly as the UI measured them, so shrink-to-fit matches the screen.
TEST_F(RenderUi, TextAdvancesAsTheMeasurerSays) {
    const std::string word = "Measured";
    Label(word, {100, 1000, 600, 100}).fontSize = 40;
    Label(word + word, {100, 700, 600, 100}).fontSize = 40;
    Png png = DrawAndShoot();
    // Leftmost and rightmost lit columns in a band of rows.
    auto inkSpan = [&](int y0, int y1) {
        int left = kWidth, right = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (Bright(png.At(x, y))) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return std::pair{left, right};
    };
    auto [oneLeft, oneRight] = inkSpan(90, 140);   // canvas 1000..1100
    auto [twoLeft, twoRight] = inkSpan(240, 290);  // canvas 700..800
    ASSERT_GE(oneRight, 0) << "no text drawn";
    ASSERT_GE(twoRight, 0) << "no text drawn";
    float units = 0;
    for (char32_t cp : platform::DecodeUtf8(word)) units += ui.textMeasurer().Advance(cp, 40, false, false);
    EXPECT_GT(units, 0.3f * 40 * static_cast<float>(word.size())) << "the measurer gives no real advances";
    EXPECT_NEAR(static_cast<float>(oneLeft), 50, 4);  // the label's left edge, less the side bearing
    EXPECT_EQ(twoLeft, oneLeft);
    EXPECT_NEAR(static_cast<float>(twoRight - oneRight), units * canvas.scaleFactor(), 1.5f);
}

TEST_F(RenderUi, VerticalFillFromTheBottomAndRadialFill) {
    Node("Background", {0, 0, 720, 1280}).AddComponent<platform::Image>(kBackground);
    auto& column = Node("Column", {0, 0, 200, 400}).AddComponent<platform::Image>(kBar);
    column.fill.method = platform::ImageFillMethod::Vertical;
    column.fill.origin = platform::ImageFillOrigin::Bottom;
    column.SetFillAmount(0.25f);
    auto& dial = Node("Dial", {400, 800, 200, 200}).AddComponent<platform::Image>(kBar);
    dial.fill.method = platform::ImageFillMethod::Radial360;
    dial.fill.origin = platform::ImageFillOrigin::Top;
    dial.fill.clockwise = true;
    dial.SetFillAmount(0.25f);
    Png png = DrawAndShoot();
    // The column covers rows 440..640 on screen; its bottom quarter (590..640) is filled.
    EXPECT_TRUE(Near(png.At(50, 620), kBar));
    EXPECT_TRUE(Near(png.At(50, 580), kBackground));
    // The dial covers x 200..300, rows 140..240; a quarter clockwise from the top is the top-right.
    EXPECT_TRUE(Near(png.At(280, 160), kBar));
    EXPECT_TRUE(Near(png.At(220, 160), kBackground));
    EXPECT_TRUE(Near(png.At(280, 220), kBackground));
}

// Images with a sprite show its icon, generated from the name when the resources have no such
// sprite; a registered sprite's own pixels win.
TEST_F(RenderUi, SpritesDrawAsIconsNotFlatBoxes) {
    Node("Background", {0, 0, 720, 1280}).AddComponent<platform::Image>(kBackground);
    Node("Icon", {100, 700, 400, 400}).AddComponent<platform::Image>(Color{1, 1, 1, 1}).sprite =
        "Bag/icon_weapon_sword_4";
    Node("Custom", {100, 100, 200, 200}).AddComponent<platform::Image>(Color{1, 1, 1, 1}).sprite =
        "UI/registered";
    platform::Sprite red{"UI/registered", 2, 2, std::vector<uint8_t>(16, 0), "", {}};
    for (size_t i = 0; i < 16; i += 4) red.pixels[i] = red.pixels[i + 3] = 255;
    renderer->SetSpriteLookup([&](std::string_view name) { return name == red.name ? &red : nullptr; });
    Png png = DrawAndShoot();

    // The icon covers x 50..250 and rows 90..290; a gold frame (quality 4) runs down its right side.
    Rgb frame = png.At(240, 190);
    EXPECT_GT(frame.r, 200);
    EXPECT_GT(frame.g, 150);
    EXPECT_LT(frame.b, 90);
    std::set<std::tuple<int, int, int>> colours;
    for (int y = 95; y < 285; y += 2)
        for (int x = 55; x < 245; x += 2) {
            Rgb p = png.At(x, y);
            colours.insert({p.r / 16, p.g / 16, p.b / 16});
        }
    EXPECT_GT(colours.size(), 12u) << "the sprite drew as a flat box";
    EXPECT_TRUE(Near(png.At(100, 540), Color{1, 0, 0, 1})) << "the registered sprite's pixels were not used";
    EXPECT_TRUE(Near(png.At(40, 540), kBackground));
}

// Two cubes of one mesh kind (one instanced draw) in front of the camera, on the camera's
// background colour; no UI.
TEST_F(RenderUi, MeshesByNameInFrontOfTheCamera) {
    platform::RenderFrame frame;
    frame.camera.present = true;
    frame.camera.position = {0, 0, -6};
    frame.camera.backgroundColor = kBackground;
    platform::CameraView lens;
    lens.position = frame.camera.position;
    frame.camera.view = platform::ViewMatrix(lens);
    for (float x : {-1.5f, 1.5f}) {
        platform::RenderItem cube;
        cube.name = "Crate";  // no shape in the name: the fallback cube
        cube.world = glm::translate(glm::mat4(1.0f), glm::vec3(x, 0, 0));
        cube.color = {1, 0, 0, 1};
        frame.items.push_back(cube);
    }
    Png png = DrawAndShoot(frame);
    EXPECT_TRUE(Near(png.At(5, 5), kBackground));
    EXPECT_TRUE(Near(png.At(kWidth / 2, kHeight / 2), kBackground));  // between the cubes
    // x = ±1.5 at 6 units with a 60° vertical lens: 1.5 / (6 tan 30°) of half the height (320 px),
    // about 139 px off centre.
    for (int x : {kWidth / 2 - 139, kWidth / 2 + 139}) {
        Rgb p = png.At(x, kHeight / 2);
        EXPECT_GT(p.r, 90) << "no lit red cube at x " << x << ": " << p.r << "," << p.g << "," << p.b;
        EXPECT_LT(p.g, 20);
    }
}

// The far sides of closed shapes are skipped; the near side of each must still be there.
TEST_F(RenderUi, ClosedShapesShowTheirNearSide) {
    for (const char* mesh : {"Crate", "sphere", "capsule", "cylinder"}) {
        platform::RenderFrame frame;
        frame.camera.present = true;
        frame.camera.position = {0, 0, -4};
        frame.camera.backgroundColor = kBackground;
        platform::CameraView lens;
        lens.position = frame.camera.position;
        frame.camera.view = platform::ViewMatrix(lens);
        platform::RenderItem item;
        item.name = mesh;
        item.world = glm::rotate(glm::mat4(1.0f), 0.4f, glm::vec3(1, 1, 0));
        item.color = {1, 0, 0, 1};
        frame.items.push_back(item);
        Png png = DrawAndShoot(frame);
        Rgb p = png.At(kWidth / 2, kHeight / 2);
        EXPECT_GT(p.r, 90) << mesh << " shows no near side: " << p.r << "," << p.g << "," << p.b;
        EXPECT_LT(p.g, 20) << mesh;
    }
}

TEST(ScreenshotErrors, SayWhereTheFileCouldNotGo) {
    std::string error;
    WindowOptions options;
    options.offscreen = true;
    auto window = SdlWindow::Open(options, error);
    if (!window) GTEST_SKIP() << "no OpenGL context can be made offscreen here: " << error;
    auto renderer = GlRenderer::Create(*window, error);
    ASSERT_TRUE(renderer) << error;
    const std::string file = "/nonexistent-kaltor-folder/shot.png";
    EXPECT_FALSE(renderer->SaveScreenshot(file, error));
    EXPECT_NE(error.find(file), std::string::npos) << error;
}

}  // namespace
}  // namespace kaltor::sdl
