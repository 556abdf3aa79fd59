// Draws a small UI into an offscreen window on Mesa's software renderer and checks the PNG that
// comes out: the colours, the fill, and that text lands where the label is and as wide as measured.

#include "backend/offscreen_window_fixture.h"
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

#include <array>
#include <cmath>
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

bool Bright(Rgb p) {
    return p.r > 160 && p.g > 160 && p.b > 160;
}

constexpr Color kBackground{0.05f, 0.06f, 0.10f, 1};
constexpr Color kBar{1.0f, 0.75f, 0.0f, 1};
constexpr int kWidth = 360, kHeight = 640;  // half the reference layout: two canvas units a pixel

class RenderUi : public ::testing::Test {
protected:
    void SetUp() override {
        if (!offscreen.Open(kWidth, kHeight)) return;
        ui.SetTextMeasurer(offscreen.renderer->MakeTextMeasurer());
        canvas.SetScreenSize(offscreen.window->drawableSize());
    }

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
    Screenshot DrawAndShoot(const platform::RenderFrame& frame = {}) {
        offscreen.renderer->Draw(ui, frame);
        return offscreen.Shoot();
    }
    // A frame whose camera stands `distance` units behind the origin, looking at it.
    static platform::RenderFrame FrameFromBehind(float distance) {
        platform::CameraView lens;
        lens.position = {0, 0, -distance};
        return FrameSeenThrough(lens, kBackground);
    }
    // One red shape of the named mesh alone, seen from `distance` units behind the origin.
    Screenshot DrawRedShape(const char* mesh, glm::mat4 world, float distance) {
        platform::RenderFrame frame = FrameFromBehind(distance);
        platform::RenderItem& item = frame.items.emplace_back();
        item.name = mesh;
        item.world = world;
        item.color = {1, 0, 0, 1};
        return DrawAndShoot(frame);
    }

    platform::Engine engine;
    platform::InputSystem& input = engine.AddSystem<platform::InputSystem>();
    platform::UiSystem& ui = engine.AddSystem<platform::UiSystem>();
    platform::GameObject& canvasObject = engine.scene().CreateObject("Canvas");
    platform::UiCanvas& canvas = canvasObject.AddComponent<platform::UiCanvas>();
    OffscreenWindow offscreen;
};

TEST_F(RenderUi, BackgroundBarHalfFilledAndLabel) {
    Node("Background", {0, 0, 720, 1280}).AddComponent<platform::Image>(kBackground);
    auto& bar = Node("Bar", {60, 100, 600, 80}).AddComponent<platform::Image>(kBar);
    bar.SetFillAmount(0.5f);
    Label("Kaltor 你好", {60, 900, 600, 120});
    Screenshot png = DrawAndShoot();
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
    if (offscreen.renderer->fonts().hasFallback()) {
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
    Screenshot png = DrawAndShoot();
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
    Screenshot png = DrawAndShoot();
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
    offscreen.renderer->SetSpriteLookup(
        [&](std::string_view name) { return name == red.name ? &red : nullptr; });
    Screenshot png = DrawAndShoot();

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
    platform::RenderFrame frame = FrameFromBehind(6);
    for (float x : {-1.5f, 1.5f}) {
        platform::RenderItem cube;
        cube.name = "Crate";  // no shape in the name: the fallback cube
        cube.world = glm::translate(glm::mat4(1.0f), glm::vec3(x, 0, 0));
        cube.color = {1, 0, 0, 1};
        frame.items.push_back(cube);
    }
    Screenshot png = DrawAndShoot(frame);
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
        Screenshot png = DrawRedShape(mesh, glm::rotate(glm::mat4(1.0f), 0.4f, glm::vec3(1, 1, 0)), 4);
        Rgb p = png.At(kWidth / 2, kHeight / 2);
        EXPECT_GT(p.r, 90) << mesh << " shows no near side: " << p.r << "," << p.g << "," << p.b;
        EXPECT_LT(p.g, 20) << mesh;
    }
}

// Shapes are dropped before drawing when wholly outside the view and cut coarsely when small; a
// shape reaching in from beyond an edge, or a small one far off, must still show its pixels.
TEST_F(RenderUi, ShapesAtTheEdgeAndFarAwayAreStillDrawn) {
    // 6 units from a 60° lens the view's half height is 6 tan 30° ≈ 3.46, its half width 9/16 of
    // that ≈ 1.95.
    const struct {
        const char* what;
        const char* mesh;
        glm::vec3 at;
        float scale;
        int x, y;  // a pixel it must cover
    } cases[] = {
        {"a sphere reaching in from the right", "sphere", {2.6f, 0, 0}, 2, kWidth - 2, kHeight / 2},
        {"a capsule reaching in from above", "capsule", {0, 4.2f, 0}, 1, kWidth / 2, 2},
        {"a crate reaching in from the left", "Crate", {-2.3f, 0, 0}, 1, 1, kHeight / 2},
        {"a small sphere far off", "sphere", {0, 0, 30}, 0.6f, kWidth / 2, kHeight / 2},
        {"a capsule far off", "capsule", {0, 0, 40}, 1, kWidth / 2, kHeight / 2},
    };
    for (const auto& c : cases) {
        Screenshot png =
            DrawRedShape(c.mesh, glm::scale(glm::translate(glm::mat4(1.0f), c.at), glm::vec3(c.scale)), 6);
        // Red, however lit: a side turned from the light shows only the ambient share of it.
        Rgb p = png.At(c.x, c.y);
        EXPECT_TRUE(p.r > 35 && p.g < 10 && p.b < 10)
            << c.what << " is missing at " << c.x << "," << c.y << ": " << p.r << "," << p.g << "," << p.b;
    }
}

// Sprites and texts standing in the world, seen by a camera six units behind the origin: their
// pixels must land where the camera's world-to-screen puts them.
class RenderWorldQuads : public RenderUi {
protected:
    void SetUp() override {
        RenderUi::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        lens.position = {0, 0, -6};
        lens.width = kWidth;
        lens.height = kHeight;
        frame = FrameSeenThrough(lens, kBackground);
        // Four quadrants, rows from the top: red, green / blue, white.
        quadrants = {"World/quadrants", 2, 2, {}, "", {}};
        for (Color c : {kRed, kGreen, kBlue, kWhite})
            for (float v : {c.r, c.g, c.b, 1.0f}) quadrants.pixels.push_back(static_cast<uint8_t>(v * 255));
        offscreen.renderer->SetSpriteLookup(
            [this](std::string_view name) { return name == quadrants.name ? &quadrants : nullptr; });
    }
    // The screen pixel of a world point, by the same projection the game's cameras use.
    std::pair<int, int> Screen(glm::vec3 world) const {
        platform::Vec3 s = platform::WorldToScreen(lens, world);
        return {static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y))};
    }
    Rgb At(glm::vec3 world, const Screenshot& png) const {
        auto [x, y] = Screen(world);
        EXPECT_TRUE(x >= 0 && y >= 0 && x < png.width && y < png.height) << "off screen: " << x << "," << y;
        return png.At(x, y);
    }
    platform::RenderItem& Sprite(glm::mat4 world) {
        platform::RenderItem& item = frame.items.emplace_back();
        item.kind = platform::RenderKind::Sprite;
        item.name = quadrants.name;
        item.world = world;
        return item;
    }
    platform::RenderItem& TextItem(const std::string& text, glm::vec3 at, float lineHeight) {
        platform::RenderItem& item = frame.items.emplace_back();
        item.kind = platform::RenderKind::Text;
        item.text = text;
        item.size = lineHeight;
        item.color = kRed;
        item.world = glm::translate(glm::mat4(1.0f), at);
        return item;
    }
    // The box around the pixels that are clearly `c`'s: left, top, right, bottom (-1 when none).
    static std::array<int, 4> BoxOf(const Screenshot& png, Color c) {
        std::array<int, 4> box{png.width, png.height, -1, -1};
        for (int y = 0; y < png.height; ++y)
            for (int x = 0; x < png.width; ++x)
                if (Near(png.At(x, y), c, 40)) {
                    box[0] = std::min(box[0], x);
                    box[1] = std::min(box[1], y);
                    box[2] = std::max(box[2], x);
                    box[3] = std::max(box[3], y);
                }
        return box;
    }

    static constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};
    platform::RenderFrame frame;
    platform::CameraView lens;
    platform::Sprite quadrants;
};

// A unit quad centred on its object, top of the picture up, left on the left; flips mirror it.
TEST_F(RenderWorldQuads, SpriteCoversItsQuadWithThePictureUpright) {
    const glm::vec3 at{-1.2f, 0.8f, 0};
    Sprite(glm::translate(glm::mat4(1.0f), at));
    Sprite(glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(1.2f, -0.8f, 0)), glm::vec3(1.5f))).flipX =
        true;
    Screenshot png = DrawAndShoot(frame);

    const struct {
        glm::vec3 offset;
        Color plain, flipped;
    } cases[] = {{{-0.25f, 0.25f, 0}, kRed, kGreen},
                 {{0.25f, 0.25f, 0}, kGreen, kRed},
                 {{-0.25f, -0.25f, 0}, kBlue, kWhite},
                 {{0.25f, -0.25f, 0}, kWhite, kBlue}};
    for (const auto& c : cases) {
        Rgb plain = At(at + c.offset, png);
        EXPECT_TRUE(Near(plain, c.plain, 12)) << "at offset " << c.offset.x << "," << c.offset.y << ": "
                                              << plain.r << "," << plain.g << "," << plain.b;
        Rgb flipped = At(glm::vec3(1.2f, -0.8f, 0) + c.offset * 1.5f, png);
        EXPECT_TRUE(Near(flipped, c.flipped, 12)) << "flipped, at offset " << c.offset.x << "," << c.offset.y;
    }
    // The quad ends half a unit from its centre (times its scale).
    EXPECT_TRUE(Near(At(at + glm::vec3(-0.6f, 0, 0), png), kBackground));
    EXPECT_TRUE(Near(At(at + glm::vec3(0, 0.6f, 0), png), kBackground));
    // The scaled quad's right edge is the screen's, so its end is looked for on its left.
    EXPECT_FALSE(Near(At(glm::vec3(1.2f, -0.8f, 0) + glm::vec3(0.7f, 0, 0), png), kBackground));
    EXPECT_FALSE(Near(At(glm::vec3(1.2f, -0.8f, 0) + glm::vec3(-0.7f, 0, 0), png), kBackground));
    EXPECT_TRUE(Near(At(glm::vec3(1.2f, -0.8f, 0) + glm::vec3(-0.85f, 0, 0), png), kBackground));
}

// Sprites are tested against the meshes' depth; one turned edge-on shows only when it faces the
// camera by itself.
TEST_F(RenderWorldQuads, SpritesHideBehindMeshesAndCanFaceTheCamera) {
    platform::RenderItem cube;
    cube.name = "Crate";
    cube.world = glm::translate(glm::mat4(1.0f), glm::vec3(-1.2f, 0, -1));
    cube.color = {0.5f, 0.5f, 0.5f, 1};
    frame.items.push_back(cube);
    Sprite(glm::translate(glm::mat4(1.0f), glm::vec3(-1.2f, 0, 0)));  // behind the cube
    const glm::mat4 edgeOn = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 1, 0));
    Sprite(glm::translate(glm::mat4(1.0f), glm::vec3(1.2f, 1.2f, 0)) * edgeOn);
    Sprite(glm::translate(glm::mat4(1.0f), glm::vec3(1.2f, -1.2f, 0)) * edgeOn).faceCamera = true;
    Screenshot png = DrawAndShoot(frame);

    Rgb hidden = At({-1.2f - 0.25f, 0.25f, 0}, png);
    EXPECT_FALSE(Near(hidden, kRed, 60)) << "the sprite behind the cube shows through it";
    EXPECT_TRUE(Near(At({1.2f - 0.25f, 1.2f + 0.25f, 0}, png), kBackground)) << "an edge-on sprite shows";
    EXPECT_TRUE(Near(At({1.2f - 0.25f, -1.2f + 0.25f, 0}, png), kRed, 12)) << "the sprite facing the camera";
    EXPECT_TRUE(Near(At({1.2f + 0.25f, -1.2f - 0.25f, 0}, png), kWhite, 12));
}

// Sprites write no depth, so their order decides what shows where they overlap: farther first,
// whatever order the frame lists them in, unless a higher sorting order puts one on top.
TEST_F(RenderWorldQuads, NearerSpritesCoverFartherOnesUnlessSortedAbove) {
    auto tinted = [&](glm::vec3 at, Color c) -> platform::RenderItem& {
        platform::RenderItem& item = Sprite(glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(2.0f)));
        item.color = c;
        return item;
    };
    tinted({-1.3f, 0, -1}, kGreen);  // nearer, listed first
    tinted({-1.3f, 0, 1}, kRed);
    tinted({1.3f, 0, 1}, kGreen).sortingOrder = 1;  // farther but sorted above
    tinted({1.3f, 0, -1}, kRed);
    Screenshot png = DrawAndShoot(frame);
    // The white quadrant shows each sprite's tint plainly.
    EXPECT_TRUE(Near(At({-1.3f + 0.5f, -0.5f, -1}, png), kGreen, 12))
        << "the farther sprite covers the nearer";
    EXPECT_TRUE(Near(At({1.3f + 0.3f, -0.3f, -1}, png), kGreen, 12)) << "the sorting order was not kept";
}

// Text is centred on its object, a line `size` units tall; lines break at "\r\n".
TEST_F(RenderWorldQuads, TextStandsCentredOnItsObject) {
    const struct {
        const char* text;
        glm::vec3 at;
        float lineHeight;
        int lines;
    } cases[] = {{"1.2K", {0.8f, 1.0f, 0}, 0.8f, 1}, {"Next Boss\r\n04:59", {0.3f, -1.0f, 0}, 0.5f, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        frame.items.clear();
        TextItem(c.text, c.at, c.lineHeight);
        Screenshot png = DrawAndShoot(frame);
        std::array<int, 4> box = BoxOf(png, kRed);
        ASSERT_GE(box[2], 0) << "no text drawn";
        auto [x, y] = Screen(c.at);
        // Screen rows run down, the world's y up.
        const glm::vec3 halfLine(0, c.lineHeight / 2, 0);
        const float linePixels =
            static_cast<float>(Screen(c.at - halfLine).second - Screen(c.at + halfLine).second);
        EXPECT_NEAR((box[0] + box[2]) / 2.0, x, 4.0) << "not centred across";
        EXPECT_NEAR((box[1] + box[3]) / 2.0, y, 0.2 * linePixels) << "not centred up and down";
        const float height = static_cast<float>(box[3] - box[1]);
        EXPECT_GT(height, (static_cast<float>(c.lines) - 0.5f) * linePixels) << "lines too small or missing";
        EXPECT_LT(height, static_cast<float>(c.lines) * linePixels + 2) << "taller than its lines";
        EXPECT_GT(box[2] - box[0], linePixels) << "too narrow for its characters";
    }
}

TEST(ScreenshotErrors, SayWhereTheFileCouldNotGo) {
    OffscreenWindow offscreen;
    if (!offscreen.Open()) return;
    std::string error;
    const std::string file = "/nonexistent-kaltor-folder/shot.png";
    EXPECT_FALSE(offscreen.renderer->SaveScreenshot(file, error));
    EXPECT_NE(error.find(file), std::string::npos) << error;
}

}  // namespace
}  // namespace kaltor::sdl
