/*
 * Plays keys, pad and taps into a small dialog and checks which button has the keyboard focus and
 * what input is left for the game. A FocusScope on the dialog gathers the buttons below it, and
 * the engine's frame is what applies input and moves the focus, so tests run a frame before they
 * look. Counters tell which buttons were pressed. Later tests put a second scope on top and
 * examine the focus frame in the draw list.
 */
#include "platform/ui/focus_scope.h"
#include "ui_fixture.h"

#include <algorithm>

namespace platform::ui_test {
namespace {

// A dialog with two buttons side by side and one under them, as the game's confirms are laid out:
//   [Stay] [Leave]
//      [Help]
class FocusNavigation : public UiFixture {
protected:
    // Members are initialised in this order: the dialog before everything placed on it, and the
    // counters before the buttons that add to them. Rectangles are x, y, width and height within
    // the parent, with y going up, so Help at 150 lies below the two at 400.
    GameObject& dialog = ImageNode("Dialog", nullptr, {60, 200, 600, 700});
    FocusScope& scope = dialog.AddComponent<FocusScope>();
    int stays = 0, leaves = 0, helps = 0;
    Button& stay = ButtonNode("button_Stay", &dialog.transform(), {40, 400, 200, 80}, stays);
    Button& leave = ButtonNode("button_Leave", &dialog.transform(), {360, 400, 200, 80}, leaves);
    Button& help = ButtonNode("button_Help", &dialog.transform(), {200, 150, 200, 80}, helps);

    // One key pressed and let go over two frames, as a player types it.
    void Key(const char* name) {
        input.InjectKey(name, true);
        engine.Frame();
        input.InjectKey(name, false);
        engine.Frame();
    }
    void Back() {
        input.InjectBack();
        engine.Frame();
    }
    std::string Focused() const {
        Selectable* s = ui.keyboardFocus();
        // Selectable may be null, which is the normal state of a scope that is not modal.
        return s ? s->gameObject().name() : "(none)";
    }
};

TEST_F(FocusNavigation, ArrowsMoveByPlaceOnScreenAndReturnPressesTheFocusedButton) {
    engine.Frame();
    EXPECT_EQ(Focused(), "button_Stay") << "the first button in reading order is focused at once";
    struct Step {
        const char* key;
        const char* focused;
    };
    // Help's centre at x = 300 is 160 away from both Stay (140) and Leave (460), and Up is
    // expected to choose Stay. D acts like Right, and Tab follows the reading order and goes from
    // the last button back to the first.
    for (Step step : {Step{"Right", "button_Leave"}, Step{"Right", "button_Leave"},  // nothing further right
                      Step{"Down", "button_Help"}, Step{"Up", "button_Stay"},  // straight up beats across
                      Step{"D", "button_Leave"}, Step{"Tab", "button_Help"}, Step{"Tab", "button_Stay"}}) {
        Key(step.key);
        EXPECT_EQ(Focused(), step.focused) << "after " << step.key;
    }
    Key("Return");
    Key("Space");
    EXPECT_EQ(stays, 2);
    EXPECT_EQ(leaves + helps, 0);
}

TEST_F(FocusNavigation, TheDefaultButtonAndTheBackButtonComeFromTheScope) {
    // Set before the first frame, because that is when the scope chooses its first focus.
    scope.defaultFocus = "button_Leave";
    scope.backButton = "button_Stay";
    engine.Frame();
    EXPECT_EQ(Focused(), "button_Leave");
    Back();
    EXPECT_EQ(stays, 1) << "back presses the back button, wherever the focus is";
    EXPECT_EQ(leaves, 0);
}

TEST_F(FocusNavigation, BackWithoutABackButtonRaisesOnBackOrIsSwallowedByAModalScope) {
    engine.Frame();
    Back();
    // Back is taken from the game even though nothing answers it. Once onBack has a listener, the
    // same key reaches that instead.
    EXPECT_FALSE(input.BackPressed()) << "a modal dialog with no way back keeps Escape from the game";
    int backs = 0;
    scope.onBack.Add([&] { ++backs; });
    Back();
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(stays + leaves + helps, 0);
}

TEST_F(FocusNavigation, AModalScopeTakesEveryKeyAndThePadFromTheGame) {
    input.InjectKey("W", true);
    input.SetGamepadStick({0.0f, 0.9f});
    input.InjectText("w");
    engine.Frame();
    EXPECT_FALSE(input.GetKey("W"));
    EXPECT_EQ(input.MoveAxis(), Vec2(0.0f));
    EXPECT_EQ(input.gamepadStick(), Vec2(0.0f));
    EXPECT_TRUE(input.textThisFrame().empty());

    // W and the stick were never let go, so they must reach the game again without a new press:
    // the scope hides the input from the game and does not clear it.
    scope.modal = false;
    engine.Frame();
    EXPECT_TRUE(input.GetKey("W")) << "the main screen leaves the keys to the hero";
    EXPECT_GT(input.MoveAxis().y, 0.5f);
}

TEST_F(FocusNavigation, AScopeThatIsNotModalAnswersOnlyTabAndThenReturn) {
    scope.modal = false;
    engine.Frame();
    EXPECT_EQ(Focused(), "(none)") << "no frame on the main screen until the keyboard asks for one";
    // With nothing focused yet, Return and Right must neither press a button nor bring up the
    // focus. Only Tab does that.
    Key("Return");
    Key("Right");
    EXPECT_EQ(stays + leaves, 0);
    Key("Tab");
    EXPECT_EQ(Focused(), "button_Stay");
    Key("Return");
    EXPECT_EQ(stays, 1);
    Back();
    EXPECT_TRUE(input.BackPressed()) << "the back key goes on to the game";

    // A click hides the keyboard's frame again.
    Tap({60 + 200 + 100, 200 + 150 + 40});
    // The tap is at (360, 390): the dialog's corner (60, 200), plus Help's corner (200, 150), plus
    // half of its 200 by 80 size.
    EXPECT_EQ(helps, 1);
    EXPECT_EQ(Focused(), "(none)");
}

TEST_F(FocusNavigation, TheStickMovesFocusOncePerPush) {
    engine.Frame();
    input.SetGamepadStick({0.9f, 0.1f});
    for (int i = 0; i < 10; ++i) engine.Frame();
    EXPECT_EQ(Focused(), "button_Leave") << "held, it moves once";
    // Letting the stick return to the centre ends the push, so that the next one counts as new.
    input.SetGamepadStick({0.0f, 0.0f});
    engine.Frame();
    input.SetGamepadStick({-0.9f, 0.0f});
    engine.Frame();
    EXPECT_EQ(Focused(), "button_Stay");
}

TEST_F(FocusNavigation, AnInnerScopeOwnsItsButtonsAndAPausedOneGivesWay) {
    engine.Frame();
    // A page over the dialog, as an agreement page opens over its consent dialog.
    GameObject& page = ImageNode("page", &dialog.transform(), {0, 0, 600, 700});
    // The page is a child of the dialog, so its button lies below both scopes. The inner scope has
    // to claim it, and the dialog's own buttons must be out of reach while the page is open.
    FocusScope& pageScope = page.AddComponent<FocusScope>();
    pageScope.backButton = "button_Close";
    int closes = 0;
    // ButtonNode already counts the click, and this second handler hides the page.
    ButtonNode("button_Close", &page.transform(), {200, 50, 200, 80}, closes).onClick.Add([&] {
        page.SetActive(false);
    });
    engine.Frame();
    EXPECT_EQ(Focused(), "button_Close");
    Key("Up");
    EXPECT_EQ(Focused(), "button_Close") << "the dialog's buttons under the page are out of reach";
    Back();
    EXPECT_EQ(closes, 1);
    // Back has just hidden the page, and this frame gives the focus back to the outer scope.
    engine.Frame();
    EXPECT_EQ(Focused(), "button_Stay") << "the dialog has the keys again";

    // A panel covered by another stops taking the pointer, and the keys go with it.
    CanvasGroup& group = dialog.AddComponent<CanvasGroup>();
    // The dialog stays active and visible here. Losing the pointer alone is enough for its scope
    // to let go of the keys.
    group.blocksRaycasts = false;
    engine.Frame();
    EXPECT_EQ(Focused(), "(none)");
    Key("Return");
    EXPECT_EQ(stays, 0);
}

TEST_F(FocusNavigation, TheFocusFrameIsDrawnRightAfterTheFocusedButton) {
    engine.Frame();
    Key("Right");
    std::vector<UiDrawItem> items = ui.CollectDrawList();
    // All four bars have the same name, so a test on the end of the path finds each of them.
    auto isFrame = [](const UiDrawItem& i) { return i.path.ends_with(std::string(kFocusFrameName)); };
    ASSERT_EQ(std::count_if(items.begin(), items.end(), isFrame), 4) << "four bars round the button";
    auto first = std::find_if(items.begin(), items.end(), isFrame);
    EXPECT_EQ(first->path, "Canvas/Dialog/button_Leave/" + std::string(kFocusFrameName));
    // Has to hold before the entry ahead of it is read below.
    ASSERT_NE(first, items.begin());
    EXPECT_EQ((first - 1)->path, "Canvas/Dialog/button_Leave") << "drawn over its button";
    // Later items are painted over earlier ones, so the frame covers its own button but not Help,
    // which follows it.
    EXPECT_EQ((items.end() - 1)->path, "Canvas/Dialog/button_Help") << "and under what comes later";
    // The frame lies round the button, a little outside it.
    const UiScreenQuad button = (first - 1)->quad;
    // Y grows downwards on the screen, unlike in the node rectangles, so the upper edge is the
    // centre minus half the height, and a smaller value lies further out.
    float top = first->quad.center.y - first->quad.size.y / 2;
    EXPECT_LT(top, button.center.y - button.size.y / 2);
}

}  // namespace
}  // namespace platform::ui_test
