/*
 * Drives injected mouse and touch input through whole engine frames and checks which pointer
 * callbacks reach a component, in what order and with which coordinates. The recording component
 * turns each callback into a line of text, so one comparison covers order and payload together.
 * Points are written in canvas units, converted to screen pixels for injection, and come back to
 * the handler in canvas units. Injected events take effect when the engine runs a frame, so the
 * tests split or group them by frame on purpose.
 */
#include "platform/ui/pointer_handler.h"
#include "ui_fixture.h"

#include <fmt/format.h>

namespace platform::ui_test {
namespace {

// A stand-in for the game's touch joystick: records what it gets.
class RecordingPad : public Component, public PointerHandler {
public:
    std::vector<std::string> log;
    void OnPointerEnter(const PointerEventData&) override { log.push_back("enter"); }
    void OnPointerExit(const PointerEventData&) override { log.push_back("exit"); }
    void OnPointerDown(const PointerEventData& e) override {
        log.push_back(fmt::format("down {} {}", e.position.x, e.position.y));
    }
    void OnPointerUp(const PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(const PointerEventData&) override { log.push_back("click"); }
    void OnBeginDrag(const PointerEventData& e) override {
        log.push_back(fmt::format("begin {} {}", e.pressPosition.x, e.pressPosition.y));
    }
    void OnDrag(const PointerEventData& e) override {
        log.push_back(fmt::format("drag {} {} d {} {}", e.position.x, e.position.y, e.delta.x, e.delta.y));
    }
    void OnEndDrag(const PointerEventData&) override { log.push_back("end"); }
};

class UiPointerHandler : public UiFixture {
protected:
    // The wide area covers the canvas below y = 500, which leaves the upper part free for touches
    // that must miss it. It is declared before the recorder because the recorder is added to it.
    GameObject& pad = ImageNode("JoystickArea", nullptr, {0, 0, 720, 500});
    RecordingPad& rec = pad.AddComponent<RecordingPad>();

    // Halving is exact in floating point, so a point such as 230 goes to 115 pixels and back
    // unchanged, and the logged numbers can be compared as text.
    void SetUp() override { input.SetScreenSize({360, 640}); }  // half scale: 2 canvas units per pixel
    Vec2 Px(Vec2 canvasPoint) { return canvas.CanvasToScreen(canvasPoint); }
};

TEST_F(UiPointerHandler, DragBeginsPastTheThresholdWithCanvasDeltas) {
    input.InjectPointerDown(Px({200, 200}));
    engine.Frame();
    input.InjectPointerMove(Px({204, 200}));  // under the 10-unit threshold
    engine.Frame();
    // The pointer is now 30 units from the press, so the drag begins here. The begin event carries
    // the press point, while the first delta counts from the last position: 230 - 204 = 26.
    input.InjectPointerMove(Px({230, 200}));
    engine.Frame();
    input.InjectPointerMove(Px({260, 180}));
    input.InjectPointerUp(Px({260, 180}));
    engine.Frame();
    // The click still arrives after a drag, since press and release were both over this node, and
    // it comes between up and end.
    EXPECT_EQ(rec.log,
              (std::vector<std::string>{"enter", "down 200 200", "begin 200 200", "drag 230 200 d 26 0",
                                        "drag 260 180 d 30 -20", "up", "click", "end", "exit"}));
}

TEST_F(UiPointerHandler, TapWithoutMovingIsAClickWithoutDrag) {
    Tap({300, 300});
    EXPECT_EQ(rec.log, (std::vector<std::string>{"enter", "down 300 300", "up", "click", "exit"}));
}

TEST_F(UiPointerHandler, TouchOnTheUpperScreenDoesNotReachThePad) {
    Tap({300, 900});
    EXPECT_TRUE(rec.log.empty());
}

TEST_F(UiPointerHandler, SecondFingerTapsAButtonWhileTheFirstDrags) {
    int clicks = 0;
    // The button starts at y = 520, above the pad's top edge at 500, so the two fingers land on
    // different nodes.
    ButtonNode("Attack", nullptr, {560, 520, 140, 140}, clicks);
    input.InjectTouch(0, TouchPhase::Began, Px({200, 200}));
    engine.Frame();
    input.InjectTouch(0, TouchPhase::Moved, Px({260, 200}));
    input.InjectTouch(1, TouchPhase::Began, Px({630, 590}));
    engine.Frame();
    input.InjectTouch(1, TouchPhase::Ended, Px({630, 590}));
    input.InjectTouch(0, TouchPhase::Moved, Px({280, 220}));
    engine.Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(rec.log.back(), "drag 280 220 d 20 20") << "the drag goes on undisturbed";
    input.InjectTouch(0, TouchPhase::Ended, Px({280, 220}));
    engine.Frame();
    EXPECT_EQ(rec.log.back(), "exit");
    EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "end"), 1);
}

TEST_F(UiPointerHandler, SlidingOffAndBackSendsExitAndEnter) {
    input.InjectPointerDown(Px({300, 300}));
    engine.Frame();
    input.InjectPointerMove(Px({300, 900}));
    engine.Frame();
    input.InjectPointerMove(Px({300, 310}));
    engine.Frame();
    // Sliding also logs drag lines, so the hover events are picked out before comparing.
    std::vector<std::string> hover;
    for (const std::string& s : rec.log)
        if (s == "enter" || s == "exit") hover.push_back(s);
    EXPECT_EQ(hover, (std::vector<std::string>{"enter", "exit", "enter"}));
}

TEST_F(UiPointerHandler, NoEventsUnderANonInteractableGroup) {
    pad.AddComponent<CanvasGroup>().interactable = false;
    Tap({300, 300});
    EXPECT_TRUE(rec.log.empty());
}

}  // namespace
}  // namespace platform::ui_test
