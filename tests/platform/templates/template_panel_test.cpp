// UI panels built from template files: names, hierarchy, rects and widget values as written, game
// components that look at their children in Awake, references between nodes, and included
// templates with overrides.

#include "template_test_support.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"

namespace platform::template_test {
namespace {

// Two tests use this text, and one of them searches it for the opening of the root's Image entry,
// so that entry must keep its exact spelling. "Buttons" has no "rect" on purpose, and the two
// buttons differ in "interactable" so that one takes a click and the other refuses it.
constexpr const char* kPrivacyPanel = R"({
  "name": "PrivacyPanel",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
  "components": [{"type": "Image", "color": "#10203080", "sprite": "UIPanel/frame"}],
  "children": [
    {"name": "Title",
     "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "pos": [0, -20], "size": [-40, 80]},
     "components": [{"type": "Text", "text": "Privacy", "fontSize": 36, "color": [1, 0.5, 0, 1],
                     "alignment": "MiddleCenter", "bestFit": true, "minSize": 20, "maxSize": 48,
                     "richText": false, "raycastTarget": false}]},
    {"name": "Buttons", "children": [
      {"name": "button_Ok", "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pos": [-120, 100], "size": [200, 80]},
       "components": [{"type": "Image"}, {"type": "Button"}],
       "children": [{"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                     "components": [{"type": "Text", "text": "OK", "raycastTarget": false}]}]},
      {"name": "button_Clam", "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pos": [120, 100], "size": [200, 80]},
       "components": [{"type": "Image", "color": "#FF000000"}, {"type": "Button", "interactable": false}]}
    ]}
  ]
})";

// Direct children only, in sibling order, so comparing the result checks both the names and the
// order written in the file.
std::vector<std::string> ChildNames(const GameObject& object) {
    std::vector<std::string> names;
    for (Transform* child : object.transform().children()) names.push_back(child->gameObject().name());
    return names;
}

// The sides come out of float arithmetic on anchors, pivots and sizes, so they are compared with
// gtest's small tolerance and not bit for bit.
void ExpectRect(const UiRect& actual, const UiRect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

using TemplatePanel = TemplateFixture;

TEST_F(TemplatePanel, BuildsNamesHierarchyRectsAndWidgetsAsWritten) {
    ContentLoadReport report = Load({{"UI/PrivacyPanel", kPrivacyPanel}});
    ASSERT_TRUE(report.ok()) << report.problems.front();
    EXPECT_EQ(report.loaded, std::vector<std::string>{"UI/PrivacyPanel"});

    // Placed under a canvas because the root stretches over its parent; the numbers expected below
    // follow from a parent of 720 by 1280.
    GameObject& panel = Make("UI/PrivacyPanel", &Canvas().transform());
    EXPECT_EQ(panel.name(), "PrivacyPanel");
    EXPECT_EQ(ChildNames(panel), (std::vector<std::string>{"Title", "Buttons"}));
    GameObject& buttons = Node(panel, "Buttons");
    EXPECT_EQ(ChildNames(buttons), (std::vector<std::string>{"button_Ok", "button_Clam"}));
    EXPECT_EQ(ChildNames(Node(buttons, "button_Ok")), std::vector<std::string>{"Label"});
    EXPECT_EQ(buttons.GetComponent<RectTransform>(), nullptr)
        << "a node without \"rect\" passes its parent's through";

    auto& title = *Node(panel, "Title").GetComponent<RectTransform>();
    EXPECT_EQ(title.anchorMin, Vec2(0, 1));
    EXPECT_EQ(title.anchorMax, Vec2(1, 1));
    EXPECT_EQ(title.pivot, Vec2(0.5f, 1));
    EXPECT_EQ(title.anchoredPosition, Vec2(0, -20));
    EXPECT_EQ(title.sizeDelta, Vec2(-40, 80));
    // The anchors span the full width, so the width is 720 - 40 = 680 and, with the pivot in the
    // middle, x is 360 - 340 = 20. The top lies 20 below the upper edge, at 1260, which puts the
    // lower edge at 1260 - 80 = 1180.
    ExpectRect(title.Rect(), {20, 1180, 680, 80});
    // The anchor is the middle of the bottom edge, x = 360. The offset moves the centre to (240,
    // 100), and half of 200 by 80 taken off gives (140, 60). It is measured against the panel,
    // because "Buttons" has no rect of its own.
    ExpectRect(Node(buttons, "button_Ok").GetComponent<RectTransform>()->Rect(), {140, 60, 200, 80});
    // Stretched over its parent with a size of 0, so it equals the button's rect.
    ExpectRect(Node(buttons, "button_Ok/Label").GetComponent<RectTransform>()->Rect(), {140, 60, 200, 80});

    const Image& background = *panel.GetComponent<Image>();
    // Hex pairs are divided by 255: 10, 20, 30 and 80 are 16, 32, 48 and 128. The fourth pair is
    // the alpha.
    EXPECT_EQ(background.color, (Color{16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 128 / 255.0f}));
    EXPECT_EQ(background.sprite, "UIPanel/frame");
    // Alpha comes last in the eight digits, so "#FF000000" is a fully transparent red, not an
    // opaque black.
    EXPECT_EQ(Node(buttons, "button_Clam").GetComponent<Image>()->color, (Color{1, 0, 0, 0}));
    EXPECT_EQ(Node(buttons, "button_Ok").GetComponent<Image>()->color, Color{})
        << "unset values keep defaults";

    const Text& text = *Node(panel, "Title").GetComponent<Text>();
    EXPECT_EQ(text.text, "Privacy");
    EXPECT_EQ(text.fontSize, 36);
    EXPECT_EQ(text.color, (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(text.alignment, TextAlignment::MiddleCenter);
    EXPECT_TRUE(text.bestFit);
    EXPECT_EQ(text.minSize, 20);
    EXPECT_EQ(text.maxSize, 48);
    EXPECT_FALSE(text.richText);
    EXPECT_FALSE(text.raycastTarget);

    // The widgets work as the UI's own: the disabled button is found but takes no click.
    int clicks = 0;
    // The listener holds the local counter by reference, so clicks on this button must stay within
    // the test body.
    Node(buttons, "button_Ok").GetComponent<Button>()->onClick.Add([&] { ++clicks; });
    // The lookups by path are made before the second panel exists, while each of these paths fits
    // a single node.
    EXPECT_EQ(systems.ui->ClickNode("PrivacyPanel/Buttons/button_Ok").status, UiClickResult::Status::Clicked);
    EXPECT_EQ(clicks, 1);
    // A path may start below the root, as here at "Buttons". The status tells a button that was
    // found but is disabled apart from a successful click.
    EXPECT_EQ(systems.ui->ClickNode("Buttons/button_Clam").status, UiClickResult::Status::NotInteractable);
    // The button node has no Text itself; the answer comes from its child "Label".
    EXPECT_EQ(systems.ui->TextOf("Buttons/button_Ok"), "OK");

    // Every instance is built afresh from the kept tree.
    GameObject& second = Make("UI/PrivacyPanel", &Canvas().transform());
    EXPECT_NE(&second, &panel);
    EXPECT_EQ(Node(second, "Title").GetComponent<Text>()->text, "Privacy");
}

// A game panel that wires itself up in Awake, as the game's panels do.
class PanelScript : public Component {
public:
    bool sawButton = false;
    std::string labelInAwake;
    int awakeCount = 0;

protected:
    // Looks up nodes by path below its own transform and records what it finds at that moment.
    // Each lookup is checked for null, so a tree without the button or label, as in the inactive
    // panel's test, leaves the fields at their defaults.
    void Awake() override {
        ++awakeCount;
        Transform* ok = transform().Find("Buttons/button_Ok");
        sawButton = ok && ok->gameObject().GetComponent<Button>();
        if (Transform* label = transform().Find("Buttons/button_Ok/Label"))
            if (Text* t = label->gameObject().GetComponent<Text>()) labelInAwake = t->text;
    }
};

TEST_F(TemplatePanel, AwakeOfAGameComponentSeesTheWholeTreeWithItsValues) {
    factory.Register<PanelScript>("PanelScript");
    std::string text = kPrivacyPanel;
    // Replaces just the opening brace of the Image entry, which turns {"type": "Image" into
    // {"type": "PanelScript"}, {"type": "Image". The script is thus listed ahead of the Image. If
    // the searched text were changed in the panel, find would return npos and replace would throw
    // std::out_of_range.
    text.replace(text.find(R"({"type": "Image", "color": "#10203080")"), 1, R"({"type": "PanelScript"}, {)");
    ASSERT_TRUE(Load({{"UI/PrivacyPanel", text}}).ok());

    GameObject& panel = Make("UI/PrivacyPanel", &Canvas().transform());
    auto* script = panel.GetComponent<PanelScript>();
    ASSERT_NE(script, nullptr);
    // Exactly one Awake, so building the tree in steps must not wake the component more than once.
    EXPECT_EQ(script->awakeCount, 1);
    EXPECT_TRUE(script->sawButton) << "children and their components exist before the root's Awake";
    EXPECT_EQ(script->labelInAwake, "OK") << "properties are set before Awake";
}

// The root is written as inactive. Its components exist and can be found, but Awake waits until
// the object is switched on, and by then the whole tree is there.
TEST_F(TemplatePanel, InactiveNodesWaitForActivationBeforeAwake) {
    factory.Register<PanelScript>("PanelScript");
    ASSERT_TRUE(Load({{"UI/Hidden", R"({"active": false, "components": [{"type": "PanelScript"}],
                                        "children": [{"name": "Buttons", "children": [
                                          {"name": "button_Ok", "components": [{"type": "Button"}]}]}]})"}})
                    .ok());
    // The parent canvas does not matter for the state: activeSelf is the node's own flag as the
    // file gave it.
    GameObject& panel = Make("UI/Hidden", &Canvas().transform());
    EXPECT_FALSE(panel.activeSelf());
    auto* script = panel.GetComponent<PanelScript>();
    EXPECT_EQ(script->awakeCount, 0);
    panel.SetActive(true);
    // No frame is run in between, so SetActive itself must have called Awake.
    EXPECT_EQ(script->awakeCount, 1);
    EXPECT_TRUE(script->sawButton);
}

// Node paths in this text count from the template's root, not from the node that holds the
// property: the toggle on "tab_Weapons" writes "Tabs/tab_Weapons/Mark" for its own child. The root
// has no "name", and the second toggle leaves out "isOn", "colors" and "targetGraphic".
constexpr const char* kShopPanel = R"({
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
  "components": [
    {"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport", "horizontal": true,
     "vertical": false, "scrollSensitivity": 12}
  ],
  "children": [
    {"name": "Viewport", "rect": {"size": [600, 400]}, "components": [{"type": "RectMask"}], "children": [
      {"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "size": [1200, 400]},
       "components": [{"type": "HorizontalLayoutGroup", "spacing": 8, "padding": {"left": 4, "top": 2},
                       "childAlignment": "MiddleLeft", "controlChildHeight": true},
                      {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize", "verticalFit": "Unconstrained"}]}
    ]},
    {"name": "Tabs", "components": [{"type": "ToggleGroup", "allowSwitchOff": true}], "children": [
      {"name": "tab_Weapons", "rect": {}, "components": [
        {"type": "Image"},
        {"type": "Toggle", "isOn": true, "checkmark": "Tabs/tab_Weapons/Mark", "group": "Tabs",
         "targetGraphic": "Tabs/tab_Weapons", "colors": {"pressed": "#808080"}}],
       "children": [{"name": "Mark", "components": [{"type": "Image"}]}]},
      {"name": "tab_Armour", "rect": {}, "components": [
        {"type": "Image"}, {"type": "Toggle", "checkmark": "Tabs/tab_Armour/Mark", "group": "Tabs"}],
       "children": [{"name": "Mark", "components": [{"type": "Image"}]}]}
    ]},
    {"name": "Search", "rect": {}, "components": [
      {"type": "Image"},
      {"type": "InputField", "textComponent": "Search/Text", "placeholder": "Search/Hint", "characterLimit": 4,
       "text": "swords"}],
     "children": [{"name": "Text", "components": [{"type": "Text"}]},
                  {"name": "Hint", "components": [{"type": "Text", "text": "Search..."}]}]},
    {"name": "Sort", "rect": {}, "components": [
      {"type": "Image"},
      {"type": "Dropdown", "options": ["Price", "Name", "Power"], "value": 2, "captionText": "Sort/Caption"}],
     "children": [{"name": "Caption", "components": [{"type": "Text"}]}]}
  ]
})";

TEST_F(TemplatePanel, NodeReferencesResolveToTheInstancesOwnNodes) {
    ASSERT_TRUE(Load({{"UI/Shop", kShopPanel}}).ok());
    // This first instance exists to be compared with the second. If references were resolved once
    // per template, both would point into the same tree.
    GameObject& first = Make("UI/Shop", &Canvas().transform());
    GameObject& shop = Make("UI/Shop", &Canvas().transform());

    const ScrollRect& scroll = *shop.GetComponent<ScrollRect>();
    // The path names a node, while the field decides which component is taken from it: here the
    // RectTransform, elsewhere a Text, an Image or a ToggleGroup.
    EXPECT_EQ(scroll.content.get(), Node(shop, "Viewport/Content").GetComponent<RectTransform>());
    EXPECT_EQ(scroll.viewport.get(), Node(shop, "Viewport").GetComponent<RectTransform>());
    EXPECT_NE(scroll.content.get(), Node(first, "Viewport/Content").GetComponent<RectTransform>())
        << "each instance points into its own tree";
    EXPECT_TRUE(scroll.horizontal);
    EXPECT_FALSE(scroll.vertical);
    EXPECT_EQ(scroll.scrollSensitivity, 12);

    const auto& row = *Node(shop, "Viewport/Content").GetComponent<HorizontalLayoutGroup>();
    EXPECT_EQ(row.spacing, 8);
    EXPECT_EQ(row.padding.left, 4);
    EXPECT_EQ(row.padding.top, 2);
    EXPECT_EQ(row.padding.right, 0) << "a group changes only the members it names";
    EXPECT_EQ(row.childAlignment, UiAlignment::MiddleLeft);
    EXPECT_TRUE(row.controlChildHeight);
    EXPECT_EQ(Node(shop, "Viewport/Content").GetComponent<ContentSizeFitter>()->horizontalFit,
              ContentSizeFitter::FitMode::PreferredSize);

    // Both toggles name the node "Tabs" as their group, so they must end up with the same
    // ToggleGroup of this instance.
    auto& weapons = *Node(shop, "Tabs/tab_Weapons").GetComponent<Toggle>();
    auto& armour = *Node(shop, "Tabs/tab_Armour").GetComponent<Toggle>();
    auto& group = *Node(shop, "Tabs").GetComponent<ToggleGroup>();
    EXPECT_TRUE(group.allowSwitchOff);
    EXPECT_EQ(weapons.group(), &group);
    EXPECT_EQ(armour.group(), &group);
    EXPECT_TRUE(weapons.isOn());
    // "isOn" was left out for this toggle and is expected to be off.
    EXPECT_FALSE(armour.isOn());
    EXPECT_TRUE(Node(shop, "Tabs/tab_Weapons/Mark").GetComponent<Image>()->enabled());
    // The mark is hidden by disabling its Image; the node itself is still found.
    EXPECT_FALSE(Node(shop, "Tabs/tab_Armour/Mark").GetComponent<Image>()->enabled())
        << "a checkmark shows the state its toggle starts in";
    EXPECT_EQ(weapons.targetGraphic.get(), Node(shop, "Tabs/tab_Weapons").GetComponent<Image>());
    // 80 in hex is 128, and six digits leave the alpha at 1. The group "colors" names only
    // "pressed", so "normal" below must still equal the default.
    EXPECT_EQ(weapons.colors.pressed, (Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}));
    EXPECT_EQ(weapons.colors.normal, ColorTint{}.normal);

    const InputField& search = *Node(shop, "Search").GetComponent<InputField>();
    EXPECT_EQ(search.textComponent.get(), Node(shop, "Search/Text").GetComponent<Text>());
    EXPECT_EQ(search.placeholder.get(), Node(shop, "Search/Hint").GetComponent<Text>());
    // "swords" is cut to the characterLimit of 4.
    EXPECT_EQ(search.text(), "swor") << "the limit is applied before the text";

    const Dropdown& sort = *Node(shop, "Sort").GetComponent<Dropdown>();
    EXPECT_EQ(sort.options, (std::vector<std::string>{"Price", "Name", "Power"}));
    // The value is an index counted from 0, so 2 chooses the third option, "Power".
    EXPECT_EQ(sort.value(), 2);
    EXPECT_EQ(sort.captionText.get(), Node(shop, "Sort/Caption").GetComponent<Text>());
    engine.Frame();  // Start shows the chosen option
    // The caption's Text was given no words in the file; the frame before this line is what fills
    // it in.
    EXPECT_EQ(Node(shop, "Sort/Caption").GetComponent<Text>()->text, "Power");
}

// Used both as an include and as the base of a variant. It has no "name", so as an include it is
// called "CloseButton" after the last part of its path, and the offsets and size here are the
// values that remain where an override is silent.
constexpr const char* kCloseButton = R"({
  "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "pos": [-10, -10], "size": [64, 64]},
  "components": [{"type": "Image", "color": "#FFFFFF"}, {"type": "Button"}],
  "children": [{"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                "components": [{"type": "Text", "text": "X"}]}]
})";

// "UI/Bag" includes the same template twice: first with a new name and position, then without a
// name but with other state, an added component and an added child. Checking both shows that the
// overrides of one include do not reach the other.
TEST_F(TemplatePanel, IncludedTemplatesTakeTheIncludingNodesOverrides) {
    ContentLoadReport report = Load({
        {"UI/CloseButton", kCloseButton},
        {"UI/Bag", R"({"rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                       "components": [{"type": "ScrollRect", "content": "button_Close/Label"}],
                       "children": [
          {"template": "UI/CloseButton", "name": "button_Close", "rect": {"pos": [-20, -30]}},
          {"template": "UI/CloseButton", "active": false, "tag": "Extra", "scale": [2, 2, 1],
           "components": [{"type": "CanvasGroup", "alpha": 0.5}],
           "children": [{"name": "Badge", "components": [{"type": "Text", "text": "!"}]}]}
        ]})"},
    });
    ASSERT_TRUE(report.ok()) << report.problems.front();

    GameObject& bag = Make("UI/Bag", &Canvas().transform());
    // The list also checks the order: included nodes stand where the including file lists them.
    EXPECT_EQ(ChildNames(bag), (std::vector<std::string>{"button_Close", "CloseButton"}))
        << "an include without a name keeps its template's";

    GameObject& close = Node(bag, "button_Close");
    // The override names "pos" alone, so the offset changes from (-10, -10) to (-20, -30), while
    // size and pivot come from the included file.
    const auto& rect = *close.GetComponent<RectTransform>();
    EXPECT_EQ(rect.anchoredPosition, Vec2(-20, -30)) << "the override wins";
    EXPECT_EQ(rect.sizeDelta, Vec2(64, 64)) << "what the override does not name stays as included";
    EXPECT_EQ(rect.pivot, Vec2(1, 1));
    // The override has to change the RectTransform that the include brought along; adding a second
    // one would leave it unclear which of them counts.
    EXPECT_EQ(close.GetComponents<RectTransform>().size(), 1u);
    EXPECT_TRUE(close.activeSelf());
    EXPECT_EQ(Node(close, "Label").GetComponent<Text>()->text, "X");
    // The path uses the name given by the including file, "button_Close", and then goes on to
    // "Label", a node that exists only in the included file.
    EXPECT_EQ(bag.GetComponent<ScrollRect>()->content.get(),
              Node(close, "Label").GetComponent<RectTransform>())
        << "paths reach into included templates";

    GameObject& extra = Node(bag, "CloseButton");
    // Inactive, unlike the first include, and still reachable by path.
    EXPECT_FALSE(extra.activeSelf());
    EXPECT_EQ(extra.tag(), "Extra");
    EXPECT_EQ(extra.transform().localScale(), Vec3(2, 2, 1));
    EXPECT_EQ(extra.GetComponent<CanvasGroup>()->alpha, 0.5f);
    EXPECT_NE(extra.GetComponent<Button>(), nullptr) << "added components come after the included ones";
    // The included template's own child stays and comes first, and the child added by the
    // including file follows it.
    EXPECT_EQ(ChildNames(extra), (std::vector<std::string>{"Label", "Badge"}));
}

// Here the template is named at the root and not on a child. The overrides merge in the same way,
// but the name does not: an include without a name takes that of its template, while a variant is
// named after its own path.
TEST_F(TemplatePanel, ARootNamingATemplateIsAVariantOfIt) {
    ASSERT_TRUE(Load({
                         {"UI/CloseButton", kCloseButton},
                         {"UI/RedCloseButton", R"({"template": "UI/CloseButton", "rect": {"size": [80, 80]},
                                                   "components": [{"type": "CanvasGroup", "alpha": 0.25}],
                                                   "children": [{"name": "Glow", "components": [{"type": "Image"}]}]})"},
                     })
                    .ok());
    GameObject& red = Make("UI/RedCloseButton", &Canvas().transform());
    EXPECT_EQ(red.name(), "RedCloseButton") << "a variant keeps its own name";
    // One RectTransform, as with an include: the variant's "rect" is merged into the one from the
    // base.
    EXPECT_EQ(red.GetComponents<RectTransform>().size(), 1u);
    // The size is the variant's 80 by 80, while the offset of (-10, -10) comes from the base,
    // because the variant's "rect" does not name it.
    EXPECT_EQ(red.GetComponent<RectTransform>()->sizeDelta, Vec2(80, 80));
    EXPECT_EQ(red.GetComponent<RectTransform>()->anchoredPosition, Vec2(-10, -10));
    EXPECT_NE(red.GetComponent<Button>(), nullptr);
    EXPECT_EQ(red.GetComponent<CanvasGroup>()->alpha, 0.25f);
    // "Label" comes from the base and "Glow" from the variant, in that order.
    EXPECT_EQ(ChildNames(red), (std::vector<std::string>{"Label", "Glow"}));
}

}  // namespace
}  // namespace platform::template_test
