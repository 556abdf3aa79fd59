/*
 * Checks how a node's anchors, pivot, size, scale and rotation combine with its parent's rectangle
 * into a final rectangle on the canvas. A table of setups runs over one shared parent and child,
 * and the later tests look at local rectangles, corners, point tests and nodes that have no
 * rectangle of their own. Expected values are bounds in canvas units, with y growing upwards.
 */
#include "ui_fixture.h"

#include <functional>

namespace platform::ui_test {
namespace {

// One row of the table: the setup may change both nodes, and the expected value is the
// axis-aligned bounds of the child afterwards.
struct RectCase {
    const char* name;
    std::function<void(RectTransform& parent, RectTransform& child)> setup;
    UiRect expected;  // canvas units
};

// The parent is 400×200 with its bottom-left corner at (100, 300) on the canvas, so its centre is
// (300, 400).
class UiRectTransform : public UiFixture {
protected:
    GameObject& parent = Node("Parent", nullptr, {100, 300, 400, 200});
    // The child starts as a bare object and gets its rect component below, so these members must
    // stay in this order.
    GameObject& child = engine.scene().CreateObject("Child", &parent.transform());
    RectTransform& parentRt = *parent.GetComponent<RectTransform>();
    RectTransform& childRt = child.AddComponent<RectTransform>();
};

TEST_F(UiRectTransform, RectFromAnchorsPivotScaleAndRotation) {
    const RectCase cases[] = {
        {"stretch over the parent",
         [](RectTransform&, RectTransform& c) { c.SetStretch(); },
         {100, 300, 400, 200}},
        {"stretch with insets",
         [](RectTransform&, RectTransform& c) {
             // The insets are signed offsets of the two corners: left 100 + 10, bottom 300 + 20,
             // width 400 - 10 - 30 and height 200 - 20 - 40.
             c.SetStretch({10, 20}, {-30, -40});
         },
         {110, 320, 360, 140}},
        {"stretch with insets and an off-centre pivot",
         [](RectTransform&, RectTransform& c) {
             // Insets fix the edges, so moving the pivot must leave the rectangle equal to the one
             // in the case before.
             c.pivot = {0.2f, 0.9f};
             c.SetStretch({10, 20}, {-30, -40});
         },
         {110, 320, 360, 140}},
        {"fixed size at the centre",
         [](RectTransform&, RectTransform& c) {
             c.SetFixed({0.5f, 0.5f}, {0, 0}, {100, 50});
         },
         {250, 375, 100, 50}},
        {"pivot top-right at the top-right anchor",
         [](RectTransform&, RectTransform& c) {
             // The anchor is the parent's corner (500, 500). The pivot lands at (495, 495), and
             // the child extends 50 down and left from it.
             c.SetFixed({1, 1}, {-5, -5}, {50, 50}, {1, 1});
         },
         {445, 445, 50, 50}},
        {"top bar stretched horizontally",
         [](RectTransform&, RectTransform& c) {
             c.anchorMin = {0, 1};
             c.anchorMax = {1, 1};
             c.pivot = {0.5f, 1};
             // Along a stretched axis this is added to the anchor span, so 0 keeps the full 400
             // width. Vertically the anchors coincide, so 60 is the whole height.
             c.sizeDelta = {0, 60};
         },
         {100, 440, 400, 60}},
        {"anchors at fractions of the parent",
         [](RectTransform&, RectTransform& c) {
             // These fractions span x from 100 + 0.25 × 400 = 200 to 400, and the y anchors span
             // 400 to 500.
             c.anchorMin = {0.25f, 0.5f};
             c.anchorMax = {0.75f, 1};
             c.sizeDelta = {0, 0};
         },
         {200, 400, 200, 100}},
        {"scale about a centre pivot",
         [](RectTransform&, RectTransform& c) {
             c.SetFixed({0.5f, 0.5f}, {0, 0}, {100, 50});
             c.transform().SetLocalScale({2, 2, 1});
         },
         {200, 350, 200, 100}},
        {"uneven scale about a bottom-left pivot",
         [](RectTransform&, RectTransform& c) {
             c.SetFixed({0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0});
             // The pivot sits at (300, 400) and stays put, so that corner is unchanged while the
             // size becomes 100 × 0.5 by 50 × 2.
             c.transform().SetLocalScale({0.5f, 2, 1});
         },
         {300, 400, 50, 100}},
        {"quarter turn about the centre",
         [](RectTransform&, RectTransform& c) {
             c.SetFixed({0.5f, 0.5f}, {0, 0}, {100, 50});
             c.transform().SetLocalEulerAngles({0, 0, 90});
         },
         {275, 350, 50, 100}},
        {"quarter turn about the bottom-left corner",
         [](RectTransform&, RectTransform& c) {
             c.SetFixed({0, 0}, {0, 0}, {100, 50}, {0, 0});
             // The turn is counter-clockwise, so the 100-long side points up and the 50-long side
             // points left, from x = 100 back to 50.
             c.transform().SetLocalEulerAngles({0, 0, 90});
         },
         {50, 300, 50, 100}},
        {"nested under a scaled parent",
         [](RectTransform& p, RectTransform& c) {
             p.transform().SetLocalScale({2, 2, 1});  // about the parent's bottom-left pivot
             // The parent's scale applies to the offset as well as the size: 10 becomes 20 and 20
             // becomes 40.
             c.SetFixed({0, 0}, {10, 10}, {20, 20}, {0, 0});
         },
         {120, 320, 40, 40}},
        {"nested under a turned parent",
         [](RectTransform& p, RectTransform& c) {
             p.transform().SetLocalEulerAngles({0, 0, 180});  // about (100, 300)
             // Half a turn mirrors the child through (100, 300): its x span 110 to 130 becomes 70
             // to 90, and y 310 to 330 becomes 270 to 290.
             c.SetFixed({0, 0}, {10, 10}, {20, 20}, {0, 0});
         },
         {70, 270, 20, 20}},
    };
    for (const RectCase& rc : cases) {
        SCOPED_TRACE(rc.name);
        // The cases share both nodes, so whatever a setup may leave untouched is reset first.
        // Anchors and size are not reset, so each setup has to set them itself.
        parentRt.transform().SetLocalScale(Vec3(1.0f));
        parentRt.transform().SetLocalEulerAngles(Vec3(0.0f));
        childRt.transform().SetLocalScale(Vec3(1.0f));
        childRt.transform().SetLocalEulerAngles(Vec3(0.0f));
        childRt.pivot = Vec2(0.5f);
        childRt.anchoredPosition = Vec2(0.0f);
        rc.setup(parentRt, childRt);
        ExpectRectNear(childRt.Rect(), rc.expected, 1e-3f);
    }
}

TEST_F(UiRectTransform, LocalRectIsRelativeToThePivotAndIgnoresScale) {
    // With the pivot a quarter across and at the top, the local rectangle runs from -25 to 75 in x
    // and from -50 to 0 in y.
    childRt.SetFixed({0.5f, 0.5f}, {0, 0}, {100, 50}, {0.25f, 1});
    child.transform().SetLocalScale({3, 3, 1});
    ExpectRectNear(childRt.LocalRect(), {-25, -50, 100, 50});
    ExpectNear(childRt.size(), {100, 50});
}

TEST_F(UiRectTransform, WorldCornersFollowTheRotation) {
    childRt.SetFixed({0.5f, 0.5f}, {0, 0}, {100, 50});
    child.transform().SetLocalEulerAngles({0, 0, 90});
    auto c = childRt.WorldCorners();
    // Counter-clockwise: the bottom-left corner swings to the bottom right.
    ExpectNear(c[0], {325, 350});
    // Corners keep the order of the unturned rectangle: bottom left, top left, top right, bottom
    // right. The top left corner, at (-50, 25) from the centre, turns to (-25, -50).
    ExpectNear(c[1], {275, 350});
    ExpectNear(c[2], {275, 450});
    ExpectNear(c[3], {325, 450});
}

TEST_F(UiRectTransform, ContainsPointHonoursRotationAndScale) {
    childRt.SetFixed({0.5f, 0.5f}, {0, 0}, {200, 10});  // a thin bar through (300, 400)
    child.transform().SetLocalEulerAngles({0, 0, 45});
    EXPECT_TRUE(childRt.ContainsPoint({330, 430})) << "along the turned bar";
    // This point is 50 from the centre but about 35 away from the bar's axis, far more than its
    // half thickness of 5.
    EXPECT_FALSE(childRt.ContainsPoint({350, 400})) << "on the unturned bar's line, off the turned one";
    EXPECT_TRUE(childRt.Rect().Contains({350, 400})) << "the bounds alone would have taken it";

    child.transform().SetLocalEulerAngles({0, 0, 0});
    child.transform().SetLocalScale({0.5f, 1, 1});
    EXPECT_TRUE(childRt.ContainsPoint({349, 400}));
    EXPECT_FALSE(childRt.ContainsPoint({351, 400})) << "the scale halves the width";
    // A zero scale has no inverse to map the point back with, so even the exact centre must be
    // refused.
    child.transform().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(childRt.ContainsPoint({300, 400})) << "a node scaled to nothing holds no point";
}

TEST_F(UiRectTransform, NodeWithoutRectTransformPassesItsParentsRectThrough) {
    child.SetActive(true);
    childRt.SetStretch({10, 10}, {-10, -10});
    GameObject& group = engine.scene().CreateObject("Group", &child.transform());  // no RectTransform
    GameObject& inner = engine.scene().CreateObject("Inner", &group.transform());
    RectTransform& innerRt = inner.AddComponent<RectTransform>();
    // Stretching across the plain group gives the rectangle of the child above it: the parent's
    // edges moved in by 10 on each side.
    innerRt.SetStretch();
    ExpectRectNear(innerRt.Rect(), {110, 310, 380, 180});
}

TEST_F(UiRectTransform, CanvasRectIsTheReferenceResolutionWhateverTheScreen) {
    // A landscape screen differs from the portrait canvas in both size and shape, so a rectangle
    // that leaked screen pixels would show up here.
    canvas.SetScreenSize({1920, 1080});
    GameObject& full = FullScreen("Full");
    ExpectRectNear(full.GetComponent<RectTransform>()->Rect(), {0, 0, 720, 1280});
    EXPECT_EQ(childRt.canvas(), &canvas);
}

}  // namespace
}  // namespace platform::ui_test
