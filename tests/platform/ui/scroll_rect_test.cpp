/*
 * Scrolls a tall list inside a shorter view by code, by dragging and by mouse wheel, then checks
 * clamping, clicks and clipping. The scroll state is the vertical anchored position of the
 * content: 0 shows the top, and larger values move the content up to reveal lower rows. With 1500
 * units of content in a 500-unit view it ranges from 0 to 1000.
 */
#include "platform/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace platform::ui_test {
namespace {

// A 400×500 view at (100, 200) over a 1500-tall list of fifteen 100-tall rows.
class UiScroll : public UiFixture {
protected:
    GameObject& view = ImageNode("Scroll", nullptr, {100, 200, 400, 500});
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    GameObject& content = engine.scene().CreateObject("Content", &view.transform());
    RectTransform& contentRt = content.AddComponent<RectTransform>();
    int clicks[15] = {};

    void SetUp() override {
        // Anchors and pivot sit on the view's top edge, so an anchored y of 0 lines up both tops.
        // The zero width delta makes the content as wide as the view.
        contentRt.anchorMin = {0, 1};
        contentRt.anchorMax = {1, 1};
        contentRt.pivot = {0.5f, 1};
        contentRt.sizeDelta = {0, 1500};
        scroll.content = &contentRt;
        for (int i = 0; i < 15; ++i) {
            GameObject& row = engine.scene().CreateObject("Row" + std::to_string(i), &content.transform());
            row.AddComponent<RectTransform>().SetFixed({0, 1}, {0, -100.0f * static_cast<float>(i)},
                                                       {400, 100}, {0, 1});
            row.AddComponent<Image>();
            // The index is captured by value, so each button counts its own clicks after the loop
            // has moved on.
            row.AddComponent<Button>().onClick.Add([this, i] { ++clicks[i]; });
        }
    }
    float offset() const { return contentRt.anchoredPosition.y; }
    // Presses in one frame and then moves and releases in the next, so the release frame has to
    // handle the whole movement before it ends the drag.
    void Drag(Vec2 from, Vec2 to) {
        input.InjectPointerDown(canvas.CanvasToScreen(from));
        engine.Frame();
        input.InjectPointerMove(canvas.CanvasToScreen((from + to) * 0.5f));
        input.InjectPointerMove(canvas.CanvasToScreen(to));
        input.InjectPointerUp(canvas.CanvasToScreen(to));
        engine.Frame();
    }
};

TEST_F(UiScroll, PositionIsClampedToTheContent) {
    ui.Prepare();
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1) << "starts at the top";
    scroll.ScrollBy({0, -300});
    EXPECT_FLOAT_EQ(offset(), 0) << "cannot pull past the top";
    scroll.ScrollBy({0, 400});
    EXPECT_FLOAT_EQ(offset(), 400);
    // The normalized position runs from 1 at the top to 0 at the bottom, so an offset of 400 gives
    // 1 - 400 / 1000.
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.6f, 1e-5);
    scroll.ScrollBy({0, 5000});
    EXPECT_FLOAT_EQ(offset(), 1000) << "cannot push past the bottom";
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0);
    scroll.SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(offset(), 750);
    EXPECT_FLOAT_EQ(contentRt.anchoredPosition.x, 0) << "not a horizontal scroller";

    // Content that shrinks below the view snaps back to the top at the next prepare.
    contentRt.sizeDelta.y = 300;
    // Writing the size directly moves nothing; the clamp happens here. At 300 units the content
    // fits in the view, leaving 0 as the valid offset.
    ui.Prepare();
    EXPECT_FLOAT_EQ(offset(), 0);
}

TEST_F(UiScroll, DragMovesTheContentWithTheFingerAndDoesNotClick) {
    Drag({300, 400}, {300, 700});
    // The content follows the full 300 units of finger travel, with nothing deducted for the drag
    // threshold.
    EXPECT_FLOAT_EQ(offset(), 300);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.7f, 1e-5);
    for (int n : clicks) EXPECT_EQ(n, 0) << "a drag that starts on a row is a scroll, not a click";
    // From 300, another 950 would give 1250, so the limit applies. The finger also ends above the
    // view, and the drag still counts.
    Drag({300, 300}, {300, 1250});
    EXPECT_FLOAT_EQ(offset(), 1000);
}

TEST_F(UiScroll, MouseWheelScrollsTheViewUnderTheMouse) {
    int wheelEvents = 0;
    scroll.onValueChanged.Add([&](Vec2) { ++wheelEvents; });
    input.InjectPointerMove(canvas.CanvasToScreen({300, 400}));
    input.InjectScroll(-2);  // toward the bottom
    engine.Frame();
    // Two notches move 80 units, 40 each. The five notches back would be 200, which stops at the
    // top.
    EXPECT_FLOAT_EQ(offset(), 80);
    EXPECT_EQ(wheelEvents, 1);
    input.InjectScroll(5);
    engine.Frame();
    EXPECT_FLOAT_EQ(offset(), 0);
    input.InjectPointerMove(canvas.CanvasToScreen({600, 1000}));  // outside the view
    input.InjectScroll(-2);
    engine.Frame();
    EXPECT_FLOAT_EQ(offset(), 0);
}

TEST_F(UiScroll, ChildrenAreClippedToTheViewport) {
    scroll.ScrollBy({0, 150});  // rows 1..6 show, row 1 cut in half, row 0 gone
    std::vector<UiDrawItem> items = ui.CollectDrawList();
    // The draw list measures y down from the top of the screen, so the view's top edge at 700
    // becomes 1280 - 700 = 580.
    UiRect viewOnScreen{100, 1280 - 700, 400, 500};
    std::vector<std::string> drawn;
    for (const UiDrawItem& item : items) {
        if (item.path == "Canvas/Scroll") {
            EXPECT_FALSE(item.clipped) << "the viewport itself is not clipped";
            continue;
        }
        drawn.push_back(item.node->name());
        EXPECT_TRUE(item.clipped);
        ExpectRectNear(item.clipRect, viewOnScreen);
    }
    // The content top is at 700 + 150 = 850, so row 6 spans 150 to 250 and crosses the view's
    // bottom edge at 200. Rows wholly outside are left out of the list, not just clipped.
    EXPECT_EQ(drawn, (std::vector<std::string>{"Row1", "Row2", "Row3", "Row4", "Row5", "Row6"}));

    // Row 0 now sits above the view, where the pointer cannot reach it; row 1 shows its lower half.
    Tap({300, 760});
    EXPECT_EQ(clicks[0], 0);
    // Row 1 spans 650 to 750 and shows below 700, so 680 hits its visible part.
    Tap({300, 680});
    EXPECT_EQ(clicks[1], 1);
    EXPECT_EQ(ui.ClickNode("Row0").status, UiClickResult::Status::NothingThere);
}

}  // namespace
}  // namespace platform::ui_test
