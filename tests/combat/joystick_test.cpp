// The player's stick as content/Templates/UI/Joystick.json builds it, driven through the real input
// and UI systems: the thumb (the mouse is finger 0), the keys, the gamepad and scripted pushes.
#include "combat/joystick.h"
#include "support/expect_near.h"
#include "support/scene_rig.h"

#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace kaltor {
namespace {

using platform::Vec2;
using platform::testing::ExpectNear;

// Every joystick event as a line: "start", "move X Y" (two decimals), "end", "show", "hide".
struct EventLog {
    std::vector<std::string> lines;
    // The same moves without rounding, for checks finer than the two decimals in lines. Take
    // leaves this list alone, so a test that reads it clears it itself.
    std::vector<Vec2> moves;
    // The handlers capture this, so a log must stay where it was built. The connections are
    // declared after the lists and are therefore dropped before them.
    platform::Connection start =
        Joystick::OnJoystickMoveStart.AddScoped([this] { lines.push_back("start"); });
    platform::Connection moving = Joystick::OnJoystickMoving.AddScoped([this](float dx, float dy) {
        moves.push_back({dx, dy});
        char text[48];
        // Adding 0.0f turns a negative zero into a positive one. Without it a straight push could
        // print as "-0.00" and miss the expected text. The longest line for a unit direction,
        // "move -1.00 -1.00", fits easily.
        std::snprintf(text, sizeof text, "move %.2f %.2f", dx + 0.0f, dy + 0.0f);
        lines.push_back(text);
    });
    platform::Connection end = Joystick::OnJoystickMoveEnd.AddScoped([this] { lines.push_back("end"); });
    // The argument is true when the stick is shown and false when it is hidden, the reverse of
    // what the event's name suggests.
    platform::Connection hide =
        Joystick::OnJoystickHide.AddScoped([this](bool show) { lines.push_back(show ? "show" : "hide"); });

    // Hands over the lines and leaves the list empty, so each check covers only what happened
    // since the previous one.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// A scene with a canvas, a stand-in for the main screen and the stick built from its template under
// it, on a screen of the given size.
struct JoystickRig : testing::SceneRig {
    platform::GameObject* canvas = nullptr;
    platform::GameObject* panel = nullptr;
    Joystick* joystick = nullptr;
    GUIJoyStick* stick = nullptr;

    // The screen size is set before the canvas and the stick are built. Both parents stretch over
    // their whole area, so the template's own placement decides where the stick rests. The closing
    // frame runs before a test injects its first input.
    explicit JoystickRig(Vec2 screen = {720, 1280}) {
        systems.input->SetScreenSize(screen);
        platform::ContentLoadReport report = LoadTemplates({testing::ContentTemplate("UI/Joystick")});
        EXPECT_TRUE(report.ok()) << report.problems.front();

        platform::Scene& scene = engine.scene();
        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<platform::UiCanvas>();
        canvas->AddComponent<platform::RectTransform>().SetStretch();
        panel = &scene.CreateObject("GamePanel", &canvas->transform());
        panel->AddComponent<platform::RectTransform>().SetStretch();
        // A failed build leaves both component pointers null, and the expectations below report
        // it, since a constructor cannot use ASSERT.
        platform::GameObject* object = scene.Instantiate("UI/Joystick", &panel->transform());
        joystick = object ? object->GetComponent<Joystick>() : nullptr;
        stick = object ? object->GetComponent<GUIJoyStick>() : nullptr;
        EXPECT_NE(joystick, nullptr);
        EXPECT_NE(stick, nullptr);
        EXPECT_EQ(Joystick::_instance, joystick);
        engine.Frame();
    }

    platform::InputSystem& input() { return *systems.input; }
    platform::UiCanvas& ui() { return *canvas->GetComponent<platform::UiCanvas>(); }
    // Tests speak in canvas units with y up, while the input system takes window pixels with y
    // down. Every pointer step of the rig passes through here.
    Vec2 Px(Vec2 canvasPoint) { return ui().CanvasToScreen(canvasPoint); }

    // Pointer (finger 0) steps in canvas units, one frame each.
    void Press(Vec2 p) {
        input().InjectPointerDown(Px(p));
        Frames();
    }
    void MoveTo(Vec2 p) {
        input().InjectPointerMove(Px(p));
        Frames();
    }
    void Lift(Vec2 p) {
        input().InjectPointerUp(Px(p));
        Frames();
    }
    // Runs no frame, unlike the pointer steps, so several keys can change before the same frame
    // sees them.
    void Key(const char* name, bool down) { input().InjectKey(name, down); }

    // Maps the node's own origin into canvas space. The result does not depend on which parent the
    // stick hangs under, so it still holds after the stick has been moved to another screen.
    static Vec2 PivotOf(const platform::RectTransform* node) {
        return platform::FrameOf(node->gameObject()).toCanvas.Apply({0, 0});
    }
    Vec2 RingAt() const { return PivotOf(stick->joystickRing.get()); }
    Vec2 KnobAt() const { return PivotOf(stick->joystickPoint.get()); }
};

// The stick rests with its ring and knob at the bottom centre of the screen.
constexpr Vec2 kRest{360, 320};

class JoystickTest : public ::testing::Test {
protected:
    // Declared before the rig, so it already listens while the stick is being built and still
    // exists while the rig is torn down. An event raised during the build would show up in the
    // first check of a test.
    EventLog log;
    JoystickRig rig;
};

// --- The thumb ------------------------------------------------------------------------------------

struct DragCase {
    const char* name;
    Vec2 from, to;  // canvas units, y up
    Vec2 dir;       // what the hero is told: x right, y forward
    Vec2 knob;      // where the knob shows
};

// Each drag starts its own press, and the ring jumps to that point. Direction and knob are
// measured from there. In the "far" case the pull is (300, 400), length 500, so the direction is
// (0.6, 0.8) and the knob sits at (200, 150) + 200 * (0.6, 0.8) = (320, 310).
TEST_F(JoystickTest, ADragOnTheLowerScreenSendsItsUnitDirectionAndTheKnobStaysWithinRange) {
    const DragCase cases[] = {
        // Up the screen is forward, away from the camera; screen pixels grow downwards.
        {"up", {360, 300}, {360, 400}, {0, 1}, {360, 400}},
        {"down", {360, 400}, {360, 250}, {0, -1}, {360, 250}},
        {"right", {200, 300}, {320, 300}, {1, 0}, {320, 300}},
        {"left", {500, 200}, {470, 200}, {-1, 0}, {470, 200}},
        // 500 units pulled: the knob stops at 200 and the direction is still of unit length.
        {"far", {200, 150}, {500, 550}, {0.6f, 0.8f}, {320, 310}},
        // Leaving the touch area upwards does not lose the drag.
        {"out of the area", {360, 500}, {360, 1000}, {0, 1}, {360, 700}},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        rig.Press(c.from);
        ExpectNear(rig.RingAt(), c.from);
        ExpectNear(rig.KnobAt(), c.from);
        EXPECT_TRUE(log.Take().empty()) << "a press alone is no move";
        rig.MoveTo(c.to);
        // The frame that starts the move also sends its first direction, so one step gives two
        // lines.
        ASSERT_EQ(log.lines.size(), 2u);
        EXPECT_EQ(log.lines[0], "start");
        ExpectNear(log.moves.back(), c.dir);
        EXPECT_NEAR(glm::length(log.moves.back()), 1.0f, 1e-5f);
        ExpectNear(rig.RingAt(), c.from);
        ExpectNear(rig.KnobAt(), c.knob);
        // currentPos is the knob's offset from the ring. The small allowance covers rounding when
        // a long pull is cut back to the range.
        EXPECT_LE(glm::length(rig.stick->currentPos), rig.stick->range + 1e-3f);
        rig.Lift(c.to);
        // Throws away the "end" of the lift. The moves are cleared separately because Take does
        // not touch them.
        log.Take();
        log.moves.clear();
    }
}

// One move comes from the frame of MoveTo and three from the frames the thumb holds still, which
// makes four after the single start.
TEST_F(JoystickTest, AHeldThumbSendsEveryFrameAndTheLiftEndsOnceAndPutsTheStickBack) {
    rig.Press({300, 300});
    rig.MoveTo({300, 360});
    rig.Frames(3);  // the thumb holds still
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"start", "move 0.00 1.00", "move 0.00 1.00",
                                                    "move 0.00 1.00", "move 0.00 1.00"}));
    // The direction is measured from the press at (300, 300), so this is exactly right. Measured
    // from the thumb's last place at (300, 360) it would point down as well.
    rig.MoveTo({400, 300});
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"move 1.00 0.00"}));
    rig.Lift({400, 300});
    // Two more frames show that the end is not sent again once the thumb is gone.
    rig.Frames(2);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"end"}));
    EXPECT_FALSE(rig.joystick->moving());
    ExpectNear(rig.RingAt(), kRest);
    ExpectNear(rig.KnobAt(), kRest);
}

// Where the press lands decides who owns the drag: it begins above the touch area here, and moving
// on from there never picks the stick up.
TEST_F(JoystickTest, TheUpperScreenAndButtonsAboveTheStickAreNotTheStick) {
    rig.Press({360, 900});
    rig.MoveTo({360, 1100});
    rig.Lift({360, 1100});
    EXPECT_TRUE(log.lines.empty());
    ExpectNear(rig.RingAt(), kRest);

    // A button of a screen drawn over the stick's area takes its own presses.
    int clicks = 0;
    platform::GameObject& button = rig.engine.scene().CreateObject("button_Skill", &rig.canvas->transform());
    button.AddComponent<platform::RectTransform>().SetFixed({0, 0}, {600, 100}, {120, 120});
    button.AddComponent<platform::Image>();
    button.AddComponent<platform::Button>().onClick.Add([&] { ++clicks; });
    // The point lies on the button and also in the lower screen, where a press would otherwise go
    // to the stick. The click count shows that both the press and the lift reached the button.
    rig.Press({600, 100});
    rig.Lift({600, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.lines.empty());
    ExpectNear(rig.RingAt(), kRest);
}

// A tap sends neither a start nor an end.
TEST_F(JoystickTest, ATapOrAMoveUnderTheDragThresholdIsNoMove) {
    rig.Press({300, 300});
    rig.Lift({300, 300});
    rig.Press({300, 300});
    // The thumb is 5 across and 3 up from the press, about 5.8 units, which is still under the
    // threshold. Holding it there for more frames does not turn it into a drag.
    rig.MoveTo({305, 303});
    rig.Frames(2);
    EXPECT_TRUE(log.lines.empty());
    // Once the threshold is passed the direction still counts from the press, giving exactly (0,
    // 1). Counted from (305, 303) it would lean to the left.
    rig.MoveTo({300, 330});
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"start", "move 0.00 1.00"}));
}

// The second finger begins inside the stick's own area, so only the first finger's claim keeps it
// out. Its three frames each repeat the first finger's direction: with the frame that started the
// move, that makes four moves.
TEST_F(JoystickTest, ASecondFingerDoesNotTakeTheStickFromTheFirst) {
    auto touch = [&](int finger, platform::TouchPhase phase, Vec2 p) {
        rig.input().InjectTouch(finger, phase, rig.Px(p));
    };
    touch(0, platform::TouchPhase::Began, {200, 300});
    rig.Frames();
    touch(0, platform::TouchPhase::Moved, {300, 300});
    rig.Frames();
    touch(1, platform::TouchPhase::Began, {500, 200});
    rig.Frames();
    touch(1, platform::TouchPhase::Moved, {500, 500});
    rig.Frames();
    touch(1, platform::TouchPhase::Ended, {500, 500});
    rig.Frames();
    ExpectNear(rig.RingAt(), {200, 300});
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"start", "move 1.00 0.00", "move 1.00 0.00",
                                                    "move 1.00 0.00", "move 1.00 0.00"}));
    // The second finger's lift sent no end above. Only the finger that owns the stick can finish
    // the move.
    touch(0, platform::TouchPhase::Ended, {300, 300});
    rig.Frames();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"end"}));
}

// Builds its own log and rig because the window differs from the fixture's. The points are raw
// window pixels, y down, and skip Px because they lie outside the canvas. With a height of 1080
// the lower half begins at 540.
TEST(JoystickWideWindow, TheSideBarsOfAWideWindowSteerToo) {
    EventLog log;
    JoystickRig rig({1920, 1080});
    // Left of the layout, in the lower half of the window: outside the canvas, still the stick.
    rig.input().InjectPointerDown({100, 1000});
    rig.Frames();
    rig.input().InjectPointerMove({100, 900});  // up the window: forward
    rig.Frames();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"start", "move 0.00 1.00"}));
    rig.input().InjectPointerUp({100, 900});
    rig.Frames();
    // The upper half of the window stays free.
    rig.input().InjectPointerDown({100, 300});
    rig.Frames();
    rig.input().InjectPointerMove({300, 300});
    rig.Frames();
    // The only line is the end of the first drag. The drag in the upper half has added nothing,
    // not even a start.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"end"}));
}

// --- Keys, gamepad and scripted pushes ------------------------------------------------------------

struct SourceCase {
    const char* name;
    // Brings the source into effect and runs the frame in which the move starts. The loop then
    // adds one frame, so every source is held for two moves.
    std::function<void(JoystickRig&)> hold;
    // Lets the source go. It may leave the end to the two frames that follow, so a source that
    // ends at once and one that ends in the next frame give the same log.
    std::function<void(JoystickRig&)> let;
};

// The sources share one rig, so each must leave the stick at rest or the next case would see a
// longer log. The thumb's press takes a frame of its own but sends nothing, which keeps its count
// equal to the others.
TEST_F(JoystickTest, EverySourceSendsTheSameEvents) {
    const SourceCase cases[] = {
        {"thumb",
         [](JoystickRig& r) {
             r.Press({360, 200});
             r.MoveTo({360, 300});
         },
         [](JoystickRig& r) {
             r.Lift({360, 300});
         }},
        {"W",
         [](JoystickRig& r) {
             r.Key("W", true);
             r.Frames();
         },
         [](JoystickRig& r) {
             r.Key("W", false);
             r.Frames();
         }},
        {"Up",
         [](JoystickRig& r) {
             r.Key("Up", true);
             r.Frames();
         },
         [](JoystickRig& r) {
             r.Key("Up", false);
             r.Frames();
         }},
        {"gamepad",
         [](JoystickRig& r) {
             // A partial deflection is sent as a full unit direction: 0.4 forward arrives as 1.00,
             // as does the push of 0.5 below.
             r.input().SetGamepadStick({0, 0.4f});
             r.Frames();
         },
         [](JoystickRig& r) {
             r.input().SetGamepadStick({0, 0});
             r.Frames();
         }},
        {"push",
         [](JoystickRig& r) {
             r.joystick->Push(0, 0.5f);
             r.Frames();
         },
         [](JoystickRig& r) { r.joystick->Release(); }},
        {"console",
         [](JoystickRig& r) {
             // The console functions take no stick. They report false when there is none to push,
             // so the result is checked too.
             EXPECT_TRUE(PushJoystick(0, 1));
             r.Frames();
         },
         [](JoystickRig&) { EXPECT_TRUE(ReleaseJoystick()); }},
    };
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.hold(rig);
        rig.Frames();
        c.let(rig);
        rig.Frames(2);
        EXPECT_EQ(log.Take(), (std::vector<std::string>{"start", "move 0.00 1.00", "move 0.00 1.00", "end"}));
    }
}

TEST_F(JoystickTest, KeysAndTheGamepadGiveUnitDirections) {
    struct KeyCase {
        std::vector<const char*> keys;
        Vec2 stick;
        std::vector<std::string> want;
    };
    const KeyCase cases[] = {
        {{"S"}, {0, 0}, {"start", "move 0.00 -1.00", "end"}},
        {{"A"}, {0, 0}, {"start", "move -1.00 0.00", "end"}},
        {{"Right"}, {0, 0}, {"start", "move 1.00 0.00", "end"}},
        {{"W", "D"}, {0, 0}, {"start", "move 0.71 0.71", "end"}},
        {{"Left", "Right"}, {0, 0}, {}},  // cancelled out: no move
        {{}, {0.2f, -0.2f}, {"start", "move 0.71 -0.71", "end"}},
        {{}, {0.001f, 0}, {"start", "move 1.00 0.00", "end"}},  // the window keeps the dead zone
    };
    for (const KeyCase& c : cases) {
        // All keys of a case go down before the frame, so a pair is seen as one diagonal and not
        // as two moves in turn.
        for (const char* key : c.keys) rig.Key(key, true);
        rig.input().SetGamepadStick(c.stick);
        rig.Frames();
        for (const char* key : c.keys) rig.Key(key, false);
        rig.input().SetGamepadStick({0, 0});
        rig.Frames();
        EXPECT_EQ(log.Take(), c.want) << (c.keys.empty() ? "gamepad" : c.keys.front());
    }
}

// The knob shows how far the stick is pushed although the hero is told only a direction: 0.5 of
// the 200 range is 100 units. The ring stays at rest because no thumb has placed it.
TEST_F(JoystickTest, AHeldKeyOrPushShowsOnTheKnob) {
    rig.input().SetGamepadStick({0.5f, 0});
    rig.Frames();
    ExpectNear(rig.RingAt(), kRest);
    ExpectNear(rig.KnobAt(), kRest + Vec2(100, 0));
    rig.input().SetGamepadStick({0, 0});
    rig.joystick->Push(-1, -1);
    rig.Frames();
    // The push has length 1.41 and is cut to the full range, so the knob moves about 141 units
    // left and 141 down. It comes back on Release without waiting for a frame.
    ExpectNear(rig.KnobAt(), kRest + Vec2(-1, -1) / std::sqrt(2.0f) * 200.0f);
    rig.joystick->Release();
    ExpectNear(rig.KnobAt(), kRest);
}

// Start and end are raised inside Push and Release, while the direction itself waits for the next
// frame. The push (0.3, 0.4) has length 0.5 and is sent as (0.6, 0.8).
TEST_F(JoystickTest, APushStartsAtOnceAndAZeroPushLetsGo) {
    rig.joystick->Push(0.3f, 0.4f);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"start"}));
    EXPECT_TRUE(rig.joystick->pushed());
    rig.Frames();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"move 0.60 0.80"}));
    ExpectNear(rig.joystick->direction(), {0.6f, 0.8f});
    rig.joystick->Push(-1, 0);  // a new push while pushed turns without a new start
    rig.Frames();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"move -1.00 0.00"}));
    rig.joystick->Push(0, 0);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"end"}));
    EXPECT_FALSE(rig.joystick->pushed());
    // A direction that is not a number is refused. If it were taken, it would count as a push, and
    // the Release below would send an end.
    rig.joystick->Push(std::nanf(""), 1);  // nothing the hero could face
    rig.joystick->Release();               // releasing what is not pushed does nothing
    rig.Frames();
    EXPECT_TRUE(log.lines.empty());
}

// One start and one end frame the whole chain. The press alone gives no direction, so the key
// steers for that frame too, which explains the second forward move.
TEST_F(JoystickTest, SourcesTakingOverEachOtherMakeOneMove) {
    rig.Key("W", true);
    rig.Frames();
    rig.Press({200, 300});
    rig.MoveTo({300, 300});  // the thumb has the say while it is down
    rig.Lift({300, 300});    // the key is still held: the move goes on
    // The key goes up and the push begins before the same frame, so there is always something
    // steering. A frame in between would end the move and make the push start a new one.
    rig.Key("W", false);
    rig.joystick->Push(-1, 0);
    rig.Frames();
    rig.joystick->Release();
    EXPECT_EQ(log.Take(),
              (std::vector<std::string>{"start", "move 0.00 1.00", "move 0.00 1.00", "move 1.00 0.00",
                                        "move 0.00 1.00", "move -1.00 0.00", "end"}));
}

TEST_F(JoystickTest, KeysTypedIntoATextFieldDoNotSteer) {
    platform::GameObject& field = rig.engine.scene().CreateObject("input_Name", &rig.canvas->transform());
    // Hangs from the middle of the top edge, well away from the stick's area.
    field.AddComponent<platform::RectTransform>().SetFixed({0.5f, 1}, {0, -100}, {400, 80});
    field.AddComponent<platform::Image>();
    auto& input = field.AddComponent<platform::InputField>();
    rig.Frames();
    input.ActivateInputField();
    ASSERT_EQ(rig.systems.ui->focusedField(), &input);
    rig.Key("W", true);
    rig.Frames(2);
    EXPECT_TRUE(log.lines.empty());
    // W is still down and the field still has the focus, yet the direction is purely (1, 0): the
    // key adds nothing to it.
    rig.input().SetGamepadStick({1, 0});  // the gamepad still steers
    rig.Frames();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"start", "move 1.00 0.00"}));
}

// The instance pointer is static, so this also needs every stick built by an earlier test to have
// cleared it when it was destroyed.
TEST(JoystickConsole, WithoutAJoystickTheConsoleIsTold) {
    ASSERT_EQ(Joystick::_instance, nullptr);
    EXPECT_FALSE(PushJoystick(1, 0));
    EXPECT_FALSE(ReleaseJoystick());
}

// --- On and off ----------------------------------------------------------------------------------

TEST_F(JoystickTest, OffMeansNoEventsFromAnySourceAndOnAgainWorks) {
    // An end is sent although no move was running, and again on showing below. Listeners must
    // therefore accept an end without a start.
    Joystick::ActiveJoystick(false);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"hide", "end"}));
    EXPECT_FALSE(rig.joystick->isOn());
    EXPECT_FALSE(rig.stick->gameObject().activeSelf());
    rig.Press({300, 300});
    rig.MoveTo({300, 400});
    rig.Lift({300, 400});
    // The key and the push are left held on purpose, to see what they do once the stick is shown
    // again.
    rig.Key("D", true);
    rig.Frames(2);
    rig.joystick->Push(1, 0);
    rig.Frames(2);
    EXPECT_TRUE(log.lines.empty());

    // Shown again: the held key and the push made while hidden steer (the push first).
    Joystick::ActiveJoystick(true);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"show", "end"}));
    EXPECT_TRUE(rig.joystick->isOn());
    rig.Frames();
    // The key takes over from the push without a new start. Both point right, so only the number
    // of moves shows that the move went on.
    rig.joystick->Release();
    rig.Frames();
    rig.Key("D", false);
    rig.Frames();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"start", "move 1.00 0.00", "move 1.00 0.00", "end"}));
}

// Hiding ends the move within the call and forgets the finger. The thumb stays down while the
// stick is hidden and shown again, but its later steps and its lift do nothing: a drag needs a
// press made while the stick is on.
TEST_F(JoystickTest, HidingInMidDragEndsTheMoveAndTheSameThumbNoLongerSteers) {
    rig.Press({300, 300});
    rig.MoveTo({300, 400});
    Joystick::ActiveJoystick(false);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"start", "move 0.00 1.00", "hide", "end"}));
    EXPECT_FALSE(rig.stick->touching);
    rig.MoveTo({300, 450});
    Joystick::ActiveJoystick(true);
    rig.MoveTo({400, 450});
    rig.Lift({400, 450});
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"show", "end"}));
    ExpectNear(rig.RingAt(), kRest);
    // A new press works as ever.
    rig.Press({300, 300});
    rig.MoveTo({200, 300});
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"start", "move -1.00 0.00"}));
}

TEST_F(JoystickTest, SwitchingTheStickObjectOffInMidDragEndsTheMove) {
    rig.Press({300, 300});
    rig.MoveTo({300, 400});
    log.Take();
    // Only the parent is switched off, not the stick through ActiveJoystick, so the end comes
    // without a "hide". It is raised within the call, and the lift after the screen returns does
    // not add a second one.
    rig.panel->SetActive(false);  // a screen covering the main screen hides its node
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"end"}));
    rig.Frames(2);
    EXPECT_TRUE(log.lines.empty());
    rig.panel->SetActive(true);
    rig.Lift({300, 400});
    rig.Frames();
    EXPECT_TRUE(log.lines.empty());
}

// Asking for the stick while its screen is inactive moves it to the canvas, since a child of an
// inactive node could not be shown. Asking again once the screen is active brings it home.
TEST_F(JoystickTest, ShownWhileItsScreenIsHiddenTheStickMovesUnderTheCanvasAndBackLater) {
    platform::Transform& stickNode = rig.stick->transform();
    // The main screen's own button in the stick's area, drawn above it.
    int clicks = 0;
    platform::GameObject& button = rig.engine.scene().CreateObject("button_Bag", &rig.panel->transform());
    button.AddComponent<platform::RectTransform>().SetFixed({0, 0}, {80, 80}, {120, 120});
    button.AddComponent<platform::Image>();
    button.AddComponent<platform::Button>().onClick.Add([&] { ++clicks; });
    rig.panel->SetActive(false);
    Joystick::ActiveJoystick(true);
    EXPECT_EQ(stickNode.parent(), &rig.canvas->transform());
    EXPECT_TRUE(rig.joystick->isOn());
    rig.Press({300, 300});
    rig.MoveTo({300, 200});
    EXPECT_EQ(log.lines.back(), "move 0.00 -1.00") << "usable there";
    rig.Lift({300, 200});

    rig.panel->SetActive(true);
    Joystick::ActiveJoystick(true);
    EXPECT_EQ(stickNode.parent(), &rig.panel->transform());
    // Later siblings are drawn above earlier ones. Coming back as the last child would cover the
    // button and take its presses.
    EXPECT_EQ(stickNode.GetSiblingIndex(), 0u) << "back under the screen's button";
    log.Take();
    rig.Press({80, 80});
    rig.Lift({80, 80});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.lines.empty());

    // A screen that takes the stick under its own node becomes its home.
    platform::GameObject& other = rig.engine.scene().CreateObject("DialogPanel", &rig.canvas->transform());
    other.AddComponent<platform::RectTransform>().SetStretch();
    // The move is made from outside the joystick code. Hiding and showing must then keep the new
    // parent and not return the stick to the old panel. That panel stretches over the canvas too,
    // so the resting place is the same.
    stickNode.SetParent(&other.transform(), false);
    Joystick::ActiveJoystick(false);
    Joystick::ActiveJoystick(true);
    EXPECT_EQ(stickNode.parent(), &other.transform());
    ExpectNear(rig.RingAt(), kRest);
}

}  // namespace
}  // namespace kaltor
