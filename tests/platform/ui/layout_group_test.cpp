/*
 * Checks where layout groups put their children and when they place them again. A test adds a
 * group to a shared list, fills the list through Item, has the layout rebuilt and reads the
 * results with RectOf. Most rebuild through ui.Prepare, but collecting the draw list, clicking a
 * node or ForceRebuild does it too. Rectangles are x, y, width and height with y going up, so a
 * stack from the top counts down from 600.
 */
#include "platform/ui/layout_group.h"
#include "ui_fixture.h"

namespace platform::ui_test {
namespace {

// A 300×600 list at the canvas origin.
class UiLayout : public UiFixture {
protected:
    // Node can be used in this initialiser because the base fixture is fully constructed before
    // the members of this class.
    GameObject& list = Node("List", nullptr, {0, 0, 300, 600});
    // In order of creation, which need not be sibling order. Entries are not removed, so index and
    // name stay matched, but the entry of a destroyed item must not be used again.
    std::vector<GameObject*> items;

    GameObject& Item(Vec2 size = {100, 50}) {
        GameObject& o =
            Node("Item" + std::to_string(items.size()), &list.transform(), {0, 0, size.x, size.y});
        o.AddComponent<Image>();
        items.push_back(&o);
        return o;
    }
    UiRect RectOf(size_t i) { return items[i]->GetComponent<RectTransform>()->Rect(); }
};

TEST_F(UiLayout, VerticalGroupStacksChildrenFromTheTop) {
    auto& g = list.AddComponent<VerticalLayoutGroup>();
    g.padding = {10, 10, 20, 20};
    g.spacing = 5;
    for (int i = 0; i < 3; ++i) Item();
    ui.Prepare();
    // 600 less 20 of padding and 50 of height is 530; each further item is 50 + 5 lower.
    ExpectRectNear(RectOf(0), {10, 530, 100, 50});
    ExpectRectNear(RectOf(1), {10, 475, 100, 50});
    ExpectRectNear(RectOf(2), {10, 420, 100, 50});
    ExpectNear(g.PreferredSize(), {120, 20 + 150 + 10 + 20});

    g.childAlignment = UiAlignment::MiddleCenter;
    g.controlChildWidth = true;
    ui.Prepare();
    // Inner 280×560, block 160 tall: starts (560 - 160) / 2 = 200 below the padding.
    ExpectRectNear(RectOf(0), {10, 600 - 20 - 200 - 50, 280, 50});
}

TEST_F(UiLayout, HorizontalGroupRunsLeftToRight) {
    auto& g = list.AddComponent<HorizontalLayoutGroup>();
    g.spacing = 10;
    // Items of different heights share the bottom edge, so both have y 0.
    g.childAlignment = UiAlignment::LowerLeft;
    Item({50, 40});
    Item({70, 60});
    ui.Prepare();
    ExpectRectNear(RectOf(0), {0, 0, 50, 40});
    ExpectRectNear(RectOf(1), {60, 0, 70, 60});
}

TEST_F(UiLayout, GridFillsRowsWithCells) {
    auto& g = list.AddComponent<GridLayoutGroup>();
    g.cellSize = {80, 80};
    g.spacing = {10, 10};
    for (int i = 0; i < 7; ++i) Item({5, 5});
    ui.Prepare();
    // (300 + 10) / 90 is 3.4, rounded down to 3; the spacing is added because the last column
    // needs none after it.
    EXPECT_EQ(g.ColumnCount(7), 3) << "as many 90-wide steps as 300 + one spacing holds";
    ExpectRectNear(RectOf(0), {0, 520, 80, 80});
    // Index 4 is the second column of the second row: x is 90 and y is 600 - 90 - 80 = 430.
    ExpectRectNear(RectOf(4), {90, 430, 80, 80});
    ExpectRectNear(RectOf(6), {0, 340, 80, 80});
    ExpectNear(g.PreferredSize(), {260, 260});
    g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g.constraintCount = 2;
    ui.Prepare();
    // With two columns, index 6 begins the fourth row, so three steps of 90 lie above it.
    ExpectRectNear(RectOf(6), {0, 600 - 3 * 90 - 80, 80, 80});
}

TEST_F(UiLayout, RebuildsWhenAChildIsDeactivatedAddedOrMoved) {
    auto& g = list.AddComponent<VerticalLayoutGroup>();
    int clicks = 0;
    for (int i = 0; i < 3; ++i) Item();
    items[2]->AddComponent<Button>().onClick.Add([&] { ++clicks; });
    ui.Prepare();
    ExpectRectNear(RectOf(2), {0, 450, 100, 50});

    items[1]->SetActive(false);
    // The hit test rebuilds first: the third item is clicked where it now is.
    EXPECT_TRUE(ui.ClickNode("Item2").reached());
    ExpectRectNear(RectOf(2), {0, 500, 100, 50});
    // The middle of the third item's new place. It would have missed the old one, which ended at y
    // 500. With ClickNode above, this makes two clicks.
    Tap({50, 525});
    EXPECT_EQ(clicks, 2);

    items[1]->SetActive(true);
    // Stands in for Prepare here: collecting the list must rebuild the layout as well.
    ui.CollectDrawList();
    ExpectRectNear(RectOf(2), {0, 450, 100, 50});

    items[2]->transform().SetAsFirstSibling();
    ui.Prepare();
    ExpectRectNear(RectOf(2), {0, 550, 100, 50});

    // The sibling order is now 2, 0, 1, 3, so the new item is fourth, at 600 - 4 * 50 = 400.
    Item();
    ui.Prepare();
    ExpectRectNear(RectOf(3), {0, 400, 100, 50});

    engine.scene().Destroy(*items[0]);
    ui.Prepare();
    {
        SCOPED_TRACE("a destroyed child leaves the layout at once");
        ExpectRectNear(RectOf(3), {0, 450, 100, 50});
    }

    g.spacing = 10;
    ui.Prepare();
    {
        SCOPED_TRACE("settings changes rebuild too");
        ExpectRectNear(RectOf(3), {0, 600 - 150 - 20, 100, 50});
    }
}

TEST_F(UiLayout, ContentSizeFitterTakesThePreferredSizeOfItsGroup) {
    auto& g = list.AddComponent<VerticalLayoutGroup>();
    g.spacing = 10;
    auto& fitter = list.AddComponent<ContentSizeFitter>();
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) Item();
    ui.Prepare();
    EXPECT_FLOAT_EQ(list.GetComponent<RectTransform>()->size().y, 4 * 50 + 3 * 10);
    // An inactive child takes its spacing with it as well as its height: 230 becomes 170.
    items[3]->SetActive(false);
    ui.Prepare();
    EXPECT_FLOAT_EQ(list.GetComponent<RectTransform>()->size().y, 3 * 50 + 2 * 10);
}

TEST_F(UiLayout, ForceRebuildAppliesAtOnce) {
    list.AddComponent<VerticalLayoutGroup>();
    Item();
    Item();
    // There is no Prepare in this test, so the positions can only come from this call.
    LayoutRebuilder::ForceRebuild(*list.GetComponent<RectTransform>());
    ExpectRectNear(RectOf(1), {0, 500, 100, 50});
}

TEST_F(UiLayout, IgnoredAndPreferredLayoutElements) {
    auto& g = list.AddComponent<VerticalLayoutGroup>();
    // Needed for preferredHeight to show, as the group must be allowed to set the heights of its
    // children.
    g.controlChildHeight = true;
    Item().AddComponent<LayoutElement>().ignoreLayout = true;
    Item().AddComponent<LayoutElement>().preferredHeight = 120;
    Item();
    ui.Prepare();
    {
        SCOPED_TRACE("left where it was");
        ExpectRectNear(RectOf(0), {0, 0, 100, 50});
    }
    // The ignored item takes no slot, so this one starts at the top: 600 - 120 = 480.
    ExpectRectNear(RectOf(1), {0, 480, 100, 120});
    ExpectRectNear(RectOf(2), {0, 430, 100, 50});
}

TEST_F(UiLayout, FittedScrollContentGrowsWithItsRows) {
    GameObject& content = engine.scene().CreateObject("Content", &list.transform());
    auto& rt = content.AddComponent<RectTransform>();
    // Anchored across the parent's top edge with the pivot at the top, the content is as wide as
    // the list, and added height extends it downwards while the top stays at 600.
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {0, 0};
    auto& g = content.AddComponent<VerticalLayoutGroup>();
    g.controlChildWidth = true;
    // Left at its defaults, which must already fit the height to the rows: 20 * 40 = 800.
    content.AddComponent<ContentSizeFitter>();
    for (int i = 0; i < 20; ++i) {
        GameObject& row = Node("Row", &content.transform(), {0, 0, 10, 40});
        row.AddComponent<Text>("row");
    }
    ui.Prepare();
    ExpectRectNear(rt.Rect(), {0, 600 - 800, 300, 800});
    // Fetched by child index because the rows share one name. The row was made 10 wide and is 300
    // now, since the group controls the width.
    UiRect last = content.transform().GetChild(19)->gameObject().GetComponent<RectTransform>()->Rect();
    ExpectRectNear(last, {0, -200, 300, 40});
}

}  // namespace
}  // namespace platform::ui_test
