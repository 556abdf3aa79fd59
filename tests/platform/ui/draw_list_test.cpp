/*
 * Checks the flat list of draw items that CollectDrawList makes from the canvas tree: the order,
 * the final colours, what is left out, and the screen quads. Each test builds a few nodes with the
 * fixture's helpers, collects the list and compares it, collecting again after a change. Nodes
 * with neither an image nor a text add no item, so indexes into the list count drawn things, not
 * nodes.
 */
#include "ui_fixture.h"

namespace platform::ui_test {
namespace {

using UiDrawList = UiFixture;

// A node with both an image and a text gives two items with the same path, so the text one is
// marked to tell them apart.
std::vector<std::string> Paths(const std::vector<UiDrawItem>& items) {
    std::vector<std::string> out;
    for (const UiDrawItem& i : items)
        out.push_back(i.path + (i.kind == UiDrawItem::Kind::Text ? " (text)" : ""));
    return out;
}

TEST_F(UiDrawList, DepthFirstInSiblingOrder) {
    GameObject& a = ImageNode("A", nullptr, {0, 0, 100, 100});
    GameObject& child = ImageNode("Child", &a.transform(), {0, 0, 50, 50});
    child.AddComponent<Text>("hi");
    ImageNode("B", nullptr, {0, 0, 100, 100});
    EXPECT_EQ(Paths(ui.CollectDrawList()),
              (std::vector<std::string>{"Canvas/A", "Canvas/A/Child", "Canvas/A/Child (text)", "Canvas/B"}));
    // The whole subtree moves with A, so Child and its text also end up after B.
    a.transform().SetAsLastSibling();
    EXPECT_EQ(Paths(ui.CollectDrawList()),
              (std::vector<std::string>{"Canvas/B", "Canvas/A", "Canvas/A/Child", "Canvas/A/Child (text)"}));
}

TEST_F(UiDrawList, GroupAlphaMultipliesDownTheTree) {
    GameObject& a = ImageNode("A", nullptr, {0, 0, 100, 100}, {1, 1, 1, 0.8f});
    a.AddComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& child = ImageNode("Child", &a.transform(), {0, 0, 50, 50});
    child.AddComponent<CanvasGroup>().alpha = 0.5f;
    Text& text = FullScreen("Label", &child.transform()).AddComponent<Text>("<color=#FF000080>x</color>");
    text.color = {0, 0, 1, 1};
    std::vector<UiDrawItem> items = ui.CollectDrawList();
    ASSERT_EQ(items.size(), 3u);
    // A's group applies to its own image too: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(items[0].color.a, 0.4f);
    // Only group alphas pass down: 0.5 * 0.5 = 0.25. If the 0.8 of A's image counted as well, this
    // would be 0.2.
    EXPECT_FLOAT_EQ(items[1].color.a, 0.25f);
    EXPECT_FLOAT_EQ(items[2].color.a, 0.25f);
    ASSERT_EQ(items[2].runs.size(), 1u);
    // The tag's alpha 80 is 128 of 255, and the groups' 0.25 multiplies it, giving about 0.125.
    // The tag's red replaces the text's blue for this run.
    EXPECT_NEAR(items[2].runs[0].color.a, 0.25f * 128.0f / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(items[2].runs[0].color.r, 1);
}

TEST_F(UiDrawList, HiddenThingsAreLeftOut) {
    GameObject& faded = ImageNode("Faded", nullptr, {0, 0, 100, 100});
    // A group alpha of 0 removes the item from the list instead of leaving a transparent one.
    faded.AddComponent<CanvasGroup>().alpha = 0;
    ImageNode("Inactive", nullptr, {0, 0, 100, 100}).SetActive(false);
    ImageNode("Disabled", nullptr, {0, 0, 100, 100}).GetComponent<Image>()->SetEnabled(false);
    ImageNode("Shown", nullptr, {0, 0, 100, 100});
    EXPECT_EQ(Paths(ui.CollectDrawList()), std::vector<std::string>{"Canvas/Shown"});
}

TEST_F(UiDrawList, ButtonTintShowsPressedAndDisabled) {
    int clicks = 0;
    Button& b = ButtonNode("Buy", nullptr, {100, 100, 200, 100}, clicks);
    // A red of 0.5 tells multiplying from replacing: the pressed tint must give 0.5 * 0.5 = 0.25,
    // where replacing would leave 0.5.
    b.gameObject().GetComponent<Image>()->color = {0.5f, 1, 1, 1};
    b.colors.pressed = {0.5f, 0.5f, 0.5f, 1};
    b.colors.disabled = {1, 1, 1, 0.5f};
    EXPECT_FLOAT_EQ(ui.CollectDrawList()[0].color.r, 0.5f);
    input.InjectPointerDown(canvas.CanvasToScreen({200, 150}));
    // The injected press takes effect when a frame runs, so the tint is read after it.
    engine.Frame();
    EXPECT_FLOAT_EQ(ui.CollectDrawList()[0].color.r, 0.25f);
    EXPECT_FLOAT_EQ(b.gameObject().GetComponent<Image>()->color.r, 0.5f) << "the image's own colour stays";
    input.InjectPointerUp(canvas.CanvasToScreen({200, 150}));
    engine.Frame();
    // The pointer was released first, so that the pressed tint is out of the way. No frame is
    // needed here, as the list already shows the disabled tint when it is next collected.
    b.interactable = false;
    EXPECT_FLOAT_EQ(ui.CollectDrawList()[0].color.a, 0.5f);
}

TEST_F(UiDrawList, QuadIsInScreenPixelsWithTheRotation) {
    input.SetScreenSize({360, 640});  // half scale
    GameObject& node = Node("Dial", nullptr, {0, 0, 200, 100});
    auto* rt = node.GetComponent<RectTransform>();
    rt->SetFixed({0, 0}, {200, 250}, {200, 100});  // centred on (200, 250)
    node.transform().SetLocalEulerAngles({0, 0, 30});
    Image& image = node.AddComponent<Image>();
    image.sprite = "ui/cooldown";
    image.fill = {ImageFillMethod::Radial360, ImageFillOrigin::Top, 0.25f, false};
    std::vector<UiDrawItem> items = ui.CollectDrawList();
    ASSERT_EQ(items.size(), 1u);
    const UiScreenQuad& q = items[0].quad;
    // Canvas y goes up and screen y goes down, so y is flipped and then halved: (1280 - 250) * 0.5
    // = 515.
    ExpectNear(q.center, {100, (1280 - 250) * 0.5f});
    ExpectNear(q.size, {100, 50});
    EXPECT_NEAR(q.rotationDegrees, 30, 1e-4);
    // The bottom-right corner, turned 30° counter-clockwise, rises on the screen (y down).
    Vec2 br = q.corners[3] - q.center;
    // Before turning, the corner is 50 right of the centre and 25 below it. The turn lifts it by
    // 50 * sin 30° - 25 * cos 30°, about 3.3 pixels above the centre, so a turn the wrong way
    // would fail here.
    EXPECT_LT(br.y, 0);
    EXPECT_NEAR(glm::length(br), glm::length(Vec2(50, 25)), 1e-3);
    EXPECT_EQ(items[0].sprite, "ui/cooldown");
    EXPECT_EQ(items[0].fill, image.fill);
    EXPECT_FALSE(items[0].clipped);
}

}  // namespace
}  // namespace platform::ui_test
