/*
 * Checks which node receives a tap and when that becomes a button click. Taps take two routes:
 * injected pointer events followed by a frame, and the UI system's own calls, which aim at a node
 * or canvas point and return a status, the path hit and any blocker. Both routes raise the same
 * click counter, so the tests compare that counter with the reported result. The last group of
 * tests covers looking up nodes and their text by path.
 */
#include "ui_fixture.h"

namespace platform::ui_test {
namespace {

// A button in the middle of a panel, the usual screen the game shows.
class UiClick : public UiFixture {
protected:
    // Members are initialised in order of declaration: the button takes the panel as its parent
    // and binds its handler to the counter, so both must stay above it.
    GameObject& panel = ImageNode("PrivacyPanel", nullptr, {60, 300, 600, 700});
    int clicks = 0;
    Button& button = ButtonNode("button_Clam", &panel.transform(), {200, 100, 200, 80}, clicks);
    // In canvas units: the panel's corner plus the button's centre within the panel, x = 60 + 200
    // + 100 = 360 and y = 300 + 100 + 40 = 440.
    Vec2 buttonCentre{60 + 300, 300 + 140};
};

TEST_F(UiClick, ClickReachesTheButtonAndFiresOnce) {
    Tap(buttonCentre);
    EXPECT_EQ(clicks, 1);
    // A further frame without input shows that the release is not handled a second time.
    engine.Frame();
    EXPECT_EQ(clicks, 1) << "one tap, one click";
    Tap(buttonCentre + Vec2(0, 100));  // on the panel, off the button
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiClick, PressOnTheButtonReleasedElsewhereIsNoClick) {
    input.InjectPointerDown(canvas.CanvasToScreen(buttonCentre));
    // The press gets a frame of its own so that the pressed state can be read before the release
    // arrives.
    engine.Frame();
    EXPECT_TRUE(button.isPressed());
    // The pointer goes to y = 740, off the button but still on the panel behind it.
    input.InjectPointerMove(canvas.CanvasToScreen(buttonCentre + Vec2(0, 300)));
    input.InjectPointerUp(canvas.CanvasToScreen(buttonCentre + Vec2(0, 300)));
    engine.Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.isPressed());
}

TEST_F(UiClick, FullScreenImageAboveBlocksTheClick) {
    // Created after the panel under the same parent, so it is the later sibling and draws above
    // the button.
    GameObject& blocker = FullScreen("Dimmer");
    blocker.AddComponent<Image>(Color{0, 0, 0, 0});  // see-through, still takes the pointer
    Tap(buttonCentre);
    EXPECT_EQ(clicks, 0);
    UiClickResult r = ui.ClickNode("PrivacyPanel/button_Clam");
    EXPECT_EQ(r.status, UiClickResult::Status::Blocked);
    EXPECT_EQ(r.blocker, "Canvas/Dimmer");
    EXPECT_EQ(clicks, 0);

    // Drawn below the button instead (an earlier sibling), it no longer blocks.
    blocker.transform().SetAsFirstSibling();
    Tap(buttonCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiClick, ImageWithRaycastTargetOffDoesNotBlock) {
    FullScreen("Vignette").AddComponent<Image>().raycastTarget = false;
    Tap(buttonCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiClick, NothingReachesThroughANonInteractableGroup) {
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    group.interactable = false;
    Tap(buttonCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_EQ(ui.ClickNode("button_Clam").status, UiClickResult::Status::NotInteractable);

    // The group still stops the pointer: a button below the panel is not reached either.
    int below = 0;
    // This rect contains (360, 440), so the button would take the tap if the panel let it through.
    Button& under = ButtonNode("Under", nullptr, {300, 400, 100, 100}, below);
    under.transform().SetAsFirstSibling();
    Tap(buttonCentre);
    EXPECT_EQ(below, 0);

    group.interactable = true;
    Tap(buttonCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiClick, BlocksRaycastsOffLetsClicksPassToWhatIsBelow) {
    int below = 0;
    // Covers the whole canvas and is moved behind the panel, so it is what the pointer meets once
    // the panel's branch is skipped.
    ButtonNode("Below", nullptr, {0, 0, 720, 1280}, below).transform().SetAsFirstSibling();
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    Tap(buttonCentre);
    EXPECT_EQ(clicks, 0) << "the panel's branch is invisible to the pointer";
    EXPECT_EQ(below, 1);
    // ClickNode aims at the button, but the topmost node that takes the pointer there is another
    // one, so the result is Blocked and names it.
    UiClickResult r = ui.ClickNode("button_Clam");
    EXPECT_EQ(r.status, UiClickResult::Status::Blocked);
    EXPECT_EQ(r.blocker, "Canvas/Below");
}

TEST_F(UiClick, InactiveNodesAreIgnored) {
    int onTop = 0;
    GameObject& cover = ButtonNode("Cover", nullptr, {0, 0, 720, 1280}, onTop).gameObject();
    cover.SetActive(false);
    Tap(buttonCentre);
    EXPECT_EQ(clicks, 1) << "an inactive cover does not block";
    EXPECT_EQ(onTop, 0);

    panel.SetActive(false);
    Tap(buttonCentre);
    EXPECT_EQ(clicks, 1) << "a button under an inactive panel takes nothing";
    // An inactive node is still found by its path, which is why the status is Inactive rather than
    // NotFound.
    UiClickResult r = ui.ClickNode("button_Clam");
    EXPECT_EQ(r.status, UiClickResult::Status::Inactive);
    EXPECT_EQ(r.path, "Canvas/PrivacyPanel/button_Clam");
}

TEST_F(UiClick, NonInteractableButtonTakesThePointerButDoesNotClick) {
    button.interactable = false;
    Tap(buttonCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ui.ClickNode("button_Clam").status, UiClickResult::Status::NotInteractable);
    button.interactable = true;
    UiClickResult r = ui.ClickNode("button_Clam");
    EXPECT_TRUE(r.reached()) << r.Describe();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiClick, ClickOnALabelReachesItsButton) {
    // The label is stretched over the whole button and draws above it, so the text is hit first
    // and the click has to pass up to the parent's Button.
    GameObject& label = FullScreen("Label", &button.transform());
    label.AddComponent<Text>("Accept");
    Tap(buttonCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ui.ClickNode("button_Clam/Label").reached());
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiClick, ClickNodeReportsWhatItCouldNotFind) {
    UiClickResult missing = ui.ClickNode("NoSuchPanel/button_Ok");
    EXPECT_EQ(missing.status, UiClickResult::Status::NotFound);
    EXPECT_NE(missing.Describe().find("NoSuchPanel/button_Ok"), std::string::npos);

    // The centre is (25, 1225), above the panel's top edge at y = 1000, so the panel cannot take
    // the pointer either.
    Node("Empty", nullptr, {0, 1200, 50, 50});  // no graphic: nothing takes the pointer there
    EXPECT_EQ(ui.ClickNode("Empty").status, UiClickResult::Status::NothingThere);

    // Starts at x = 800, to the right of the 720 wide canvas.
    ImageNode("Offscreen", nullptr, {800, 100, 50, 50});
    EXPECT_EQ(ui.ClickNode("Offscreen").status, UiClickResult::Status::OffScreen);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiClick, ClickNodeOnTheButtonFiresItOnce) {
    UiClickResult r = ui.ClickNode("PrivacyPanel/button_Clam");
    EXPECT_EQ(r.status, UiClickResult::Status::Clicked) << r.Describe();
    EXPECT_EQ(r.path, "Canvas/PrivacyPanel/button_Clam");
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiClick, TapCanvasPointNamesWhatItHit) {
    UiClickResult r = ui.TapCanvasPoint(buttonCentre);
    EXPECT_TRUE(r.reached());
    EXPECT_EQ(r.path, "Canvas/PrivacyPanel/button_Clam");
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiClick, HandlerDestroyingItsOwnPanelDuringTheClickIsSafe) {
    // Runs after the counting handler added by ButtonNode. The checks that follow go by path and
    // counter, because the panel and button references outlive their objects.
    button.onClick.Add([this] { engine.scene().Destroy(panel); });
    Tap(buttonCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui.FindNode("button_Clam"), nullptr);
    Tap(buttonCentre);
    EXPECT_EQ(clicks, 1);
}

using UiFindNode = UiClick;

// A path matches when its names equal the last names of the node's full path, with no level left
// out: "Root/button_Clam" fails because PrivacyPanel stands between the two. An empty path finds
// nothing.
TEST_F(UiFindNode, MatchesTheEndOfThePathOnWholeNames) {
    GameObject& rootNode = FullScreen("Root");
    panel.transform().SetParent(&rootNode.transform(), false);
    EXPECT_EQ(ui.FindNode("PrivacyPanel/button_Clam"), &button.gameObject());
    EXPECT_EQ(ui.FindNode("Canvas/Root/PrivacyPanel/button_Clam"), &button.gameObject());
    EXPECT_EQ(ui.FindNode("button_Clam"), &button.gameObject());
    EXPECT_EQ(ui.FindNode("Clam"), nullptr) << "only whole names match";
    EXPECT_EQ(ui.FindNode("Root/button_Clam"), nullptr) << "the path is contiguous";
    EXPECT_EQ(ui.FindNode(""), nullptr);
}

// Two nodes share one path here. An active node wins over an inactive one even if it draws later,
// and among equals the first in draw order is taken.
TEST_F(UiFindNode, PrefersActiveNodesThenDrawOrder) {
    int other = 0;
    GameObject& second = ImageNode("PrivacyPanel", nullptr, {0, 0, 10, 10});
    Button& twin = ButtonNode("button_Clam", &second.transform(), {0, 0, 5, 5}, other);
    EXPECT_EQ(ui.FindNode("PrivacyPanel/button_Clam"), &button.gameObject()) << "first in draw order";
    panel.SetActive(false);
    EXPECT_EQ(ui.FindNode("PrivacyPanel/button_Clam"), &twin.gameObject()) << "the active one";
    second.SetActive(false);
    EXPECT_EQ(ui.FindNode("PrivacyPanel/button_Clam"), &button.gameObject()) << "inactive, first in order";
}

// The search starts at the named node and goes down through its children, so the panel gives the
// text of a label two levels below. Markup tags are stripped. A missing node and a node without
// text both give no value.
TEST_F(UiFindNode, TextOfReadsThePlainTextOnTheNodeOrBelow) {
    GameObject& label = FullScreen("Label", &button.transform());
    label.AddComponent<Text>("<b>Clam</b> it");
    EXPECT_EQ(ui.TextOf("button_Clam"), "Clam it");
    EXPECT_EQ(ui.TextOf("button_Clam/Label"), "Clam it");
    EXPECT_EQ(ui.TextOf("PrivacyPanel"), "Clam it");
    EXPECT_FALSE(ui.TextOf("Missing").has_value());
    ImageNode("Bare", nullptr, {0, 0, 10, 10});
    EXPECT_FALSE(ui.TextOf("Bare").has_value());
}

}  // namespace
}  // namespace platform::ui_test
