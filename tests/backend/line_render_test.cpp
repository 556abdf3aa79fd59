// Trails and lines drawn into an offscreen window: their pixels must land where the camera's
// world-to-screen puts them, as wide as asked, hidden behind meshes in front of them and fogged as
// the meshes are.

#include "backend/offscreen_window_fixture.h"
#include "platform/engine.h"
#include "platform/render/projection.h"
#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace kaltor::sdl {
namespace {

using platform::Color;
using platform::RenderItem;
using platform::RenderKind;

constexpr int kWidth = 360, kHeight = 640;
constexpr Color kBackground{0.05f, 0.06f, 0.10f, 1};
constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1};

class RenderLines : public ::testing::Test {
protected:
    void SetUp() override {
        if (!offscreen.Open(kWidth, kHeight)) return;
        ui.SetTextMeasurer(offscreen.renderer->MakeTextMeasurer());
        lens.position = {0, 0, -6};
        lens.width = kWidth;
        lens.height = kHeight;
        frame = FrameSeenThrough(lens, kBackground);
    }

    RenderItem& Ribbon(RenderKind kind, std::vector<platform::Vec3> points, float width, Color color) {
        RenderItem& item = frame.items.emplace_back();
        item.kind = kind;
        item.points = std::move(points);
        item.size = width;
        item.color = color;
        return item;
    }
    void Shoot() {
        offscreen.renderer->Draw(ui, frame);
        shot = offscreen.Shoot();
        ASSERT_FALSE(shot.empty());
    }
    // The screenshot's pixel where the camera's world-to-screen puts a world point.
    Rgb At(glm::vec3 world) const {
        platform::Vec3 s = platform::WorldToScreen(lens, world);
        const int x = static_cast<int>(std::lround(s.x)), y = static_cast<int>(std::lround(s.y));
        EXPECT_TRUE(x >= 0 && y >= 0 && x < shot.width && y < shot.height) << "off screen: " << x << "," << y;
        if (!(x >= 0 && y >= 0 && x < shot.width && y < shot.height)) return {};
        return shot.At(x, y);
    }

    platform::Engine engine;
    platform::UiSystem& ui = engine.AddSystem<platform::UiSystem>();
    OffscreenWindow offscreen;
    platform::RenderFrame frame;
    platform::CameraView lens;
    Screenshot shot;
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
