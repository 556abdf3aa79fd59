/*
 * Checks how the canvas maps its 720 by 1280 reference area onto screens of other shapes, and that
 * drawing and hit testing agree on that mapping. The tests set a screen size on the input system,
 * which the canvas follows unless it was given a size of its own. They then read the scale and
 * offset, or collect the draw list and tap at the screen positions it reports.
 */
#include "ui_fixture.h"

#include <map>

namespace platform::ui_test {
namespace {

struct ScreenCase {
    Vec2 screen;
    float scale;
    Vec2 offset;
};

const ScreenCase kScreens[] = {
    {{720, 1280}, 1.0f, {0, 0}},
    {{540, 960}, 0.75f, {0, 0}},             // portrait, same aspect
    {{1920, 1080}, 0.84375f, {656.25f, 0}},  // landscape: bars left and right
    {{200, 200}, 0.15625f, {43.75f, 0}},     // tiny square
    {{1080, 2400}, 1.5f, {0, 240}},          // taller than the reference: bars above and below
};

using UiCanvasScale = UiFixture;

TEST_F(UiCanvasScale, FitsTheReferenceIntoTheScreenByTheSmallerRatio) {
    for (const ScreenCase& sc : kScreens) {
        SCOPED_TRACE(::testing::Message() << sc.screen.x << "x" << sc.screen.y);
        // No frame runs before the checks, so the canvas has to pick up the new size at once.
        input.SetScreenSize(sc.screen);
        EXPECT_FLOAT_EQ(canvas.scaleFactor(), sc.scale);
        ExpectNear(canvas.screenOffset(), sc.offset);
        // The reference corners land on the letterboxed area's corners, y flipped.
        ExpectNear(canvas.CanvasToScreen({0, 1280}), sc.offset);
        ExpectNear(canvas.CanvasToScreen({720, 0}), sc.offset + Vec2(720, 1280) * sc.scale);
        ExpectNear(canvas.ScreenToCanvas(canvas.CanvasToScreen({123, 456})), {123, 456});
    }
}

TEST_F(UiCanvasScale, ExplicitScreenSizeWinsOverTheInputSystems) {
    input.SetScreenSize({1920, 1080});
    canvas.SetScreenSize({540, 960});
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.75f);
    // The input system still holds 1920x1080, so the scale returns to 1080 / 1280 without setting
    // that size again.
    canvas.UseInputScreenSize();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.84375f);
}

// Buttons in the corners, the middle, a bar along the bottom (where the joystick lives) and a turned
// one; on every screen each is drawn inside the screen and a tap at its drawn centre reaches it.
TEST_F(UiCanvasScale, EveryNodeIsOnScreenAndClickableWhereDrawnOnEveryScreen) {
    std::map<std::string, int> clicks;
    // The click handler copies the name, since it runs long after this call has returned; the map
    // it refers to lives until the test ends.
    auto make = [&](const std::string& name, std::function<void(RectTransform&)> place) {
        GameObject& o = engine.scene().CreateObject(name, root());
        place(o.AddComponent<RectTransform>());
        o.AddComponent<Image>();
        o.AddComponent<Button>().onClick.Add([&clicks, name] { ++clicks[name]; });
    };
    make("TopLeft", [](RectTransform& r) { r.SetFixed({0, 1}, {20, -20}, {120, 80}, {0, 1}); });
    make("TopRight", [](RectTransform& r) { r.SetFixed({1, 1}, {-20, -20}, {120, 80}, {1, 1}); });
    make("BottomLeft", [](RectTransform& r) { r.SetFixed({0, 0}, {20, 20}, {120, 80}, {0, 0}); });
    make("BottomRight", [](RectTransform& r) { r.SetFixed({1, 0}, {-20, 20}, {120, 80}, {1, 0}); });
    make("Middle", [](RectTransform& r) { r.SetFixed({0.5f, 0.5f}, {0, 0}, {300, 100}); });
    make("Turned", [&](RectTransform& r) {
        r.SetFixed({0.5f, 0.75f}, {0, 0}, {200, 60});
        r.transform().SetLocalEulerAngles({0, 0, 30});
    });
    // The bar starts at y = 120, above the bottom corner buttons, which end at 20 + 80 = 100, so
    // no tap has two candidates.
    make("BottomBar", [](RectTransform& r) {
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 0};
        r.pivot = {0.5f, 0};
        r.anchoredPosition = {0, 120};
        r.sizeDelta = {-40, 200};
    });

    for (const ScreenCase& sc : kScreens) {
        SCOPED_TRACE(::testing::Message() << sc.screen.x << "x" << sc.screen.y);
        input.SetScreenSize(sc.screen);
        // The same buttons serve every screen, so counts left from the previous one would spoil
        // the check for exactly one click.
        clicks.clear();
        std::vector<UiDrawItem> items = ui.CollectDrawList();
        ASSERT_EQ(items.size(), 7u);
        for (const UiDrawItem& item : items) {
            SCOPED_TRACE(item.path);
            for (Vec2 corner : item.quad.corners) {
                EXPECT_GE(corner.x, -1e-3f);
                EXPECT_GE(corner.y, -1e-3f);
                EXPECT_LE(corner.x, sc.screen.x + 1e-3f);
                EXPECT_LE(corner.y, sc.screen.y + 1e-3f);
            }
            TapScreen(item.quad.center);
            std::string name = item.node->name();
            EXPECT_EQ(clicks[name], 1);
        }
        // The check after each tap looks at one button only. The sum also catches a tap that
        // reached a second button whose own check had already passed.
        int total = 0;
        for (auto& [name, n] : clicks) total += n;
        EXPECT_EQ(total, 7) << "each tap reached exactly the button drawn there";
    }
}

TEST_F(UiCanvasScale, TapInTheLetterboxBarReachesNothing) {
    input.SetScreenSize({1920, 1080});
    int clicks = 0;
    GameObject& full = FullScreen("Full");
    full.AddComponent<Image>();
    full.AddComponent<Button>().onClick.Add([&] { ++clicks; });
    TapScreen({100, 540});  // left of the reference area
    EXPECT_EQ(clicks, 0);
    TapScreen({960, 540});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace platform::ui_test
