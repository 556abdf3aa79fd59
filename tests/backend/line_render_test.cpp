// Trails and lines drawn into an offscreen window: their pixels must land where the camera's
// world-to-screen puts them, as wide as asked, hidden behind meshes in front of them and fogged as
// the meshes are.

#include "backend/sdl/gl_renderer.h"
#include "backend/sdl/sdl_window.h"
#include "platform/engine.h"
#include "platform/render/projection.h"
#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

namespace kaltor::sdl {
namespace {

using platform::Color;
using platform::RenderItem;
using platform::RenderKind;

constexpr int kWidth = 360, kHeight = 640;
constexpr Color kBackground{0.05f, 0.06f, 0.10f, 1};
constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1};

struct Rgb {
    int r = 0, g = 0, b = 0;
};

bool Near(Rgb p, Color c, int tolerance) {
    auto close = [&](int v, float f) {
        return std::abs(v - static_cast<int>(f * 255.0f + 0.5f)) <= tolerance;
    };
    return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
}

class RenderLines : public ::testing::Test {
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
        folder = std::filesystem::path(::testing::TempDir()) / ("kaltor-lines-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        frame.camera.present = true;
        frame.camera.position = lens.position = {0, 0, -6};
        frame.camera.backgroundColor = kBackground;
        lens.width = kWidth;
        lens.height = kHeight;
        frame.camera.view = platform::ViewMatrix(lens);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    RenderItem& Ribbon(RenderKind kind, std::vector<platform::Vec3> points, float width, Color color) {
        RenderItem& item = frame.items.emplace_back();
        item.kind = kind;
        item.points = std::move(points);
        item.size = width;
        item.color = color;
        return item;
    }
    void Shoot() {
        renderer->Draw(ui, frame);
        std::string file = (folder / "shot.png").string(), error;
        ASSERT_TRUE(renderer->SaveScreenshot(file, error)) << error;
        int channels = 0;
        stbi_uc* data = stbi_load(file.c_str(), &width, &height, &channels, 3);
        ASSERT_NE(data, nullptr) << "the screenshot " << file << " cannot be read back";
        pixels.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
        stbi_image_free(data);
    }
    // The screenshot's pixel where the camera's world-to-screen puts a world point.
    Rgb At(glm::vec3 world) const {
        platform::Vec3 s = platform::WorldToScreen(lens, world);
        const int x = static_cast<int>(std::lround(s.x)), y = static_cast<int>(std::lround(s.y));
        EXPECT_TRUE(x >= 0 && y >= 0 && x < width && y < height) << "off screen: " << x << "," << y;
        if (!(x >= 0 && y >= 0 && x < width && y < height)) return {};
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    platform::Engine engine;
    platform::UiSystem& ui = engine.AddSystem<platform::UiSystem>();
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    std::filesystem::path folder;
    platform::RenderFrame frame;
    platform::CameraView lens;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

// A line across the top half and a trail across the bottom, oldest point on the left: the line is
// its full width from end to end and nothing beyond; the trail is full width at its newest end and
// narrows to nothing at its oldest.
TEST_F(RenderLines, LinesAndTrailsCoverWhereTheCameraSeesThem) {
    Ribbon(RenderKind::Line, {{-1.5f, 1, 0}, {0, 1, 0}, {1.5f, 1, 0}}, 0.4f, kRed);
    Ribbon(RenderKind::Trail, {{-1.5f, -1, 0}, {-0.5f, -1, 0}, {0.5f, -1, 0}, {1.5f, -1, 0}}, 0.6f, kGreen);
    Shoot();
    if (HasFatalFailure()) return;
    for (float x : {-1.4f, -0.7f, 0.0f, 0.7f, 1.4f})
        for (float dy : {-0.15f, 0.0f, 0.15f}) {
            Rgb p = At({x, 1 + dy, 0});
            EXPECT_TRUE(Near(p, kRed, 12))
                << "no line at " << x << "," << 1 + dy << ": " << p.r << "," << p.g << "," << p.b;
        }
    for (glm::vec3 outside : {glm::vec3(0, 1.3f, 0), glm::vec3(0, 0.7f, 0), glm::vec3(-1.7f, 1, 0),
                              glm::vec3(1.7f, 1, 0), glm::vec3(0, 0, 0)})
        EXPECT_TRUE(Near(At(outside), kBackground, 6))
            << "the line reaches " << outside.x << "," << outside.y;
    // The newest end is a solid ribbon nearly 0.6 wide; a quarter of the way from the oldest it is
    // a quarter as wide, so 0.15 off its middle lies outside it.
    for (float dy : {-0.2f, 0.0f, 0.2f})
        EXPECT_TRUE(Near(At({1.4f, -1 + dy, 0}), kGreen, 40))
            << "no trail at its newest end, " << dy << " off";
    EXPECT_TRUE(Near(At({-0.75f, -1.15f, 0}), kBackground, 6))
        << "the trail does not narrow towards its tail";
    EXPECT_TRUE(Near(At({-1.7f, -1, 0}), kBackground, 6));
    EXPECT_TRUE(Near(At({0, -1.4f, 0}), kBackground, 6));
    const Rgb tail = At({-0.75f, -1, 0}), head = At({1.4f, -1, 0});
    EXPECT_GT(tail.g, 40) << "nothing of the trail near its tail";
    EXPECT_LT(tail.g, head.g) << "the trail does not fade towards its tail";
}

// Ribbons are tested against the meshes' depth: a cube in front hides the middle of a line behind
// it, while a line in front of a cube shows over it. A ribbon seen end on is a dot, not a streak.
TEST_F(RenderLines, MeshesInFrontHideThemAndTheyShowInFrontOfMeshes) {
    RenderItem cube;
    cube.name = "Crate";
    cube.world = glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, -1));
    cube.color = {0.5f, 0.5f, 0.5f, 1};
    frame.items.push_back(cube);
    cube.world = glm::translate(glm::mat4(1.0f), glm::vec3(0, -1, 1));
    frame.items.push_back(cube);
    Ribbon(RenderKind::Line, {{-2, 1, 0}, {2, 1, 0}}, 0.3f, kRed);    // behind the upper cube
    Ribbon(RenderKind::Line, {{-2, -1, 0}, {2, -1, 0}}, 0.3f, kRed);  // in front of the lower one
    Shoot();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(Near(At({-1.8f, 1, 0}), kRed, 12)) << "the line beside the cube is missing";
    EXPECT_FALSE(Near(At({0, 1, 0}), kRed, 60)) << "the line shows through the cube in front of it";
    EXPECT_TRUE(Near(At({0, -1, 0}), kRed, 12)) << "the cube behind the line covers it";
}

// In fog a ribbon fades towards the fog colour as a mesh at its distance would (half way here);
// without fog it keeps its own colour.
TEST_F(RenderLines, FogFadesThemAsItFadesMeshes) {
    const Color fogColor{0.6f, 0.6f, 0.7f, 1};
    const float distance = 36;                                   // from the camera to the middle of the line
    const float density = std::sqrt(std::log(2.0f)) / distance;  // leaves half of the ribbon's colour
    const Color halfWay{(fogColor.r + kRed.r) / 2, (fogColor.g + kRed.g) / 2, (fogColor.b + kRed.b) / 2, 1};
    const struct {
        bool fog;
        Color expected;
    } cases[] = {{false, kRed}, {true, halfWay}};
    for (const auto& c : cases) {
        frame.items.clear();
        frame.settings.fog = c.fog;
        frame.settings.fogColor = fogColor;
        frame.settings.fogDensity = density;
        // Short, so both its ends are about as far as its middle: fog is worked out at its corners.
        Ribbon(RenderKind::Line, {{-1, 0, distance - 6}, {1, 0, distance - 6}}, 2, kRed);
        Shoot();
        if (HasFatalFailure()) return;
        Rgb p = At({0, 0, distance - 6});
        EXPECT_TRUE(Near(p, c.expected, 16))
            << (c.fog ? "in fog" : "without fog") << ": " << p.r << "," << p.g << "," << p.b;
    }
}

}  // namespace
}  // namespace kaltor::sdl
