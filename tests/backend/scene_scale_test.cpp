// How large the offscreen 3D scene is drawn: the driver decides whether pixels are dear, the window
// how many there are.

#include "backend/sdl/scene_scale.h"

#include <gtest/gtest.h>

#include <limits>

namespace kaltor::sdl {
namespace {

TEST(SceneScale, OnlyRasterisersOnTheProcessorCountAsSoftware) {
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
                 {"softpipe", true},
                 {"Software Rasterizer", true},
                 {"Mesa DRI swrast", true},
                 {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
                 {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                 {"", false}};
    for (const auto& c : cases) EXPECT_EQ(IsSoftwareRenderer(c.renderer), c.software) << c.renderer;
}

TEST(SceneScale, AutomaticScaleKeepsASoftwareSceneWithinItsBudget) {
    EXPECT_EQ(AutomaticSceneScale(540, 960, false), 1.0f);  // graphics hardware: every pixel
    EXPECT_EQ(AutomaticSceneScale(3840, 2160, false), 1.0f);
    EXPECT_FLOAT_EQ(AutomaticSceneScale(540, 960, true), 0.5f);  // the default window
    EXPECT_EQ(AutomaticSceneScale(270, 480, true), 1.0f);        // small enough already
    EXPECT_EQ(AutomaticSceneScale(200, 300, true), 1.0f);        // never above all of it
    EXPECT_EQ(AutomaticSceneScale(1920, 1080, true), 0.5f);      // never below half
    EXPECT_EQ(AutomaticSceneScale(0, 0, true), 1.0f);            // a window not shown yet
}

TEST(SceneScale, SceneSizeIsAShareOfTheWindowAndNeverEmpty) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        int width, height;
        float scale;
        int sceneWidth, sceneHeight;
    } cases[] = {{540, 960, 0.5f, 270, 480}, {540, 960, 1, 540, 960},   {540, 960, 2, 540, 960},
                 {541, 961, 0.5f, 271, 481}, {540, 960, 0.01f, 54, 96}, {540, 960, nan, 540, 960},
                 {1, 1, 0.1f, 1, 1},         {0, 0, 0.5f, 1, 1}};
    for (const auto& c : cases) {
        SceneSize s = SceneSizeFor(c.width, c.height, c.scale);
        EXPECT_EQ(s.width, c.sceneWidth) << c.width << "x" << c.height << " at " << c.scale;
        EXPECT_EQ(s.height, c.sceneHeight) << c.width << "x" << c.height << " at " << c.scale;
    }
}

// Repeated pixels only where each scene pixel becomes an even block; uneven blocks would show as
// a wobble in every edge, so those ratios are smoothed.
TEST(SceneScale, StretchRepeatsPixelsOnlyAtWholeRatios) {
    const struct {
        SceneSize scene;
        int width, height;
        bool nearest;
    } cases[] = {{{540, 960}, 540, 960, true},   // the same size: a plain copy
                 {{270, 480}, 540, 960, true},   // the default window at half scale
                 {{180, 320}, 540, 960, true},   // a third
                 {{271, 481}, 541, 961, false},  // nearly half
                 {{270, 480}, 540, 961, false},  // whole one way only
                 {{378, 672}, 540, 960, false},  // 0.7
                 {{540, 960}, 270, 480, false},  // shrunk, never repeated
                 {{0, 0}, 540, 960, false}};
    for (const auto& c : cases)
        EXPECT_EQ(StretchFilterIsNearest(c.scene, c.width, c.height), c.nearest)
            << c.scene.width << "x" << c.scene.height << " over " << c.width << "x" << c.height;
}

}  // namespace
}  // namespace kaltor::sdl
