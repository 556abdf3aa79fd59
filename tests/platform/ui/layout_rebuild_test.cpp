// The UI notices by itself when a layout's inputs change, however deep in the tree the change is,
// and lays the tree out again before the next hit test or draw.

#include "platform/ui/layout_group.h"
#include "ui_fixture.h"

#include <functional>

namespace platform::ui_test {
namespace {

// Outer (a fitted column) holds Inner (a fitted column of rows) and a Footer below it.
class UiRebuild : public UiFixture {
protected:
    GameObject& outer = Node("Outer", nullptr, {0, 0, 400, 1000});
    GameObject& inner = Node("Inner", &outer.transform(), {0, 0, 400, 10});
    GameObject& footer = ImageNode("Footer", &outer.transform(), {0, 0, 100, 30});
    std::vector<GameObject*> rows;

    void SetUp() override {
        for (GameObject* o : {&outer, &inner}) {
            o->AddComponent<VerticalLayoutGroup>();
            o->AddComponent<ContentSizeFitter>();
        }
        for (int i = 0; i < 3; ++i) Row(50);
        ui.Prepare();
        ExpectLaidOut();
    }
    GameObject& Row(float height) {
        GameObject& row =
            ImageNode("Row" + std::to_string(rows.size()), &inner.transform(), {0, 0, 100, height});
        rows.push_back(&row);
        return row;
    }
    static RectTransform& Rt(GameObject& o) { return *o.GetComponent<RectTransform>(); }

    // What a fresh layout of the current tree gives, worked out from the rows' own sizes.
    void ExpectLaidOut() {
        float rowsHeight = 0;
        for (Transform* child : inner.transform().children()) {
            GameObject& row = child->gameObject();
            if (!row.alive() || !row.activeInHierarchy()) continue;
            UiRect r = Rt(row).Rect();
            EXPECT_NEAR(r.yMax(), Rt(inner).Rect().yMax() - rowsHeight, 1e-3f) << row.name() << " stacked";
            rowsHeight += r.height;
        }
        EXPECT_NEAR(Rt(inner).size().y, rowsHeight, 1e-3f) << "the inner fitter follows its rows";
        EXPECT_NEAR(Rt(outer).size().y, rowsHeight + 30, 1e-3f) << "and the outer one follows the inner";
        EXPECT_NEAR(Rt(footer).Rect().yMax(), Rt(outer).Rect().yMax() - rowsHeight, 1e-3f)
            << "the footer sits right below the rows";
    }
};

TEST_F(UiRebuild, AChangeDeepInTheTreeLaysOutEveryLayoutAbove) {
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a row grows", [&] { Rt(*rows[1]).sizeDelta.y = 80; }},
        {"a row is hidden", [&] { rows[0]->SetActive(false); }},
        {"a hidden row comes back", [&] { rows[0]->SetActive(true); }},
        {"a row made inactive is activated late",
         [&] {
             GameObject& late = Row(70);
             late.SetActive(false);
             ui.Prepare();
             late.SetActive(true);
         }},
        {"a row is added", [&] { Row(20); }},
        {"a row is destroyed", [&] { engine.scene().Destroy(*rows[2]); }},
        {"rows are reordered", [&] { rows[1]->transform().SetAsLastSibling(); }},
        {"a row is moved out of the column", [&] { rows[3]->transform().SetParent(&footer.transform()); }},
        {"a row gets a preferred height",
         [&] {
             inner.GetComponent<VerticalLayoutGroup>()->controlChildHeight = true;
             rows[1]->AddComponent<LayoutElement>().preferredHeight = 65;
         }},
        {"the preferred height changes",
         [&] { rows[1]->GetComponent<LayoutElement>()->preferredHeight = 15; }},
        {"a row's label grows a line",
         [&] {
             GameObject& labelled = Row(10);
             Text& t = labelled.AddComponent<Text>("one");
             labelled.AddComponent<ContentSizeFitter>();
             ui.Prepare();
             ExpectLaidOut();
             const float oneLine = Rt(labelled).size().y;
             EXPECT_GT(oneLine, 10.0f) << "the label's fitter sized it";
             t.text = "one\ntwo";
             ui.Prepare();
             EXPECT_NEAR(Rt(labelled).size().y, 2 * oneLine, 1e-3f);
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        ui.Prepare();
        ExpectLaidOut();
    }
}

TEST_F(UiRebuild, LayoutPartsAddedOrRemovedLateTakeEffect) {
    // A loose group of nodes that nothing lays out yet, searched once so every answer is known.
    GameObject& loose = Node("Loose", nullptr, {500, 0, 200, 600});
    GameObject& a = Node("A", &loose.transform(), {0, 0, 50, 40});
    GameObject& b = Node("B", &loose.transform(), {0, 0, 50, 60});
    ui.Prepare();
    EXPECT_EQ(loose.GetComponent<LayoutGroup>(), nullptr);
    ExpectRectNear(Rt(b).Rect(), {500, 0, 50, 60});

    auto& column = loose.AddComponent<VerticalLayoutGroup>();
    ui.Prepare();
    ExpectRectNear(Rt(a).Rect(), {500, 560, 50, 40});
    ExpectRectNear(Rt(b).Rect(), {500, 500, 50, 60});

    auto& fitter = loose.AddComponent<ContentSizeFitter>();
    ui.Prepare();
    EXPECT_NEAR(Rt(loose).size().y, 100, 1e-3f);

    // Without its group the fitter keeps the node's size; the children stay where they were put.
    engine.scene().Destroy(column);
    Rt(a).sizeDelta.y = 10;
    ui.Prepare();
    ExpectRectNear(Rt(b).Rect(), {500, Rt(loose).Rect().yMax() - 100, 50, 60});
    engine.Frame();
    EXPECT_EQ(loose.GetComponent<LayoutGroup>(), nullptr);

    // A disabled fitter does nothing; enabled again, it sizes the node to a new group's rows.
    fitter.SetEnabled(false);
    loose.AddComponent<HorizontalLayoutGroup>();
    ui.Prepare();
    EXPECT_NEAR(Rt(loose).size().y, 100, 1e-3f);
    fitter.SetEnabled(true);
    ui.Prepare();
    EXPECT_NEAR(Rt(loose).size().y, 60, 1e-3f) << "a row is as tall as its tallest child";
}

TEST_F(UiRebuild, OnlyTheLayoutsACanvasShowsDecideWhetherItIsLaidOutAgain) {
    // A second tree, its own root, with a column of its own.
    GameObject& other = engine.scene().CreateObject("OtherCanvas");
    other.AddComponent<UiCanvas>();
    GameObject& otherColumn = engine.scene().CreateObject("Column", &other.transform());
    otherColumn.AddComponent<RectTransform>();
    otherColumn.AddComponent<VerticalLayoutGroup>();
    GameObject& otherRow = engine.scene().CreateObject("Row", &otherColumn.transform());
    otherRow.AddComponent<RectTransform>();
    // A column under a hidden panel of this canvas.
    GameObject& panel = Node("Panel", nullptr, {0, 0, 300, 300});
    GameObject& hiddenColumn = Node("HiddenColumn", &panel.transform(), {0, 0, 300, 300});
    hiddenColumn.AddComponent<VerticalLayoutGroup>();
    GameObject& hiddenRow = Node("HiddenRow", &hiddenColumn.transform(), {0, 0, 10, 10});
    auto settle = [&] {
        LayoutRebuilder::RebuildIfChanged(canvasObject);
        LayoutRebuilder::RebuildIfChanged(other);
    };
    settle();
    ASSERT_FALSE(LayoutRebuilder::RebuildIfChanged(canvasObject)) << "nothing changed since";

    Rt(otherRow).sizeDelta.y = 40;
    EXPECT_FALSE(LayoutRebuilder::RebuildIfChanged(canvasObject)) << "the change is in another tree";
    EXPECT_TRUE(LayoutRebuilder::RebuildIfChanged(other));

    panel.SetActive(false);
    settle();
    Rt(hiddenRow).sizeDelta.y = 40;
    EXPECT_FALSE(LayoutRebuilder::RebuildIfChanged(canvasObject)) << "a hidden column is not laid out";
    panel.SetActive(true);
    EXPECT_TRUE(LayoutRebuilder::RebuildIfChanged(canvasObject)) << "shown again, it is";

    // A column on its way out counts no more, and once freed it is forgotten (a sanitizer run
    // would catch a check that still looked at it).
    RectTransform& hiddenRowRect = Rt(hiddenRow);  // a search no longer finds it once destroyed
    engine.scene().Destroy(panel);
    hiddenRowRect.sizeDelta.y = 10;
    EXPECT_FALSE(LayoutRebuilder::RebuildIfChanged(canvasObject));
    engine.Frame();
    Rt(*rows[0]).sizeDelta.y = 20;
    EXPECT_TRUE(LayoutRebuilder::RebuildIfChanged(canvasObject));
    ExpectLaidOut();
}

}  // namespace
}  // namespace platform::ui_test
