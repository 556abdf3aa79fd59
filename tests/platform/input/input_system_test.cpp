/*
 * Feeds key, pointer and stick input into an InputSystem and reads the state after each engine
 * frame. Injected events wait in line until engine.Frame() takes them in, so tests inject first,
 * run a frame and then query. Down and up answers hold for one frame only, while held state lasts
 * until the release arrives.
 */
#include "platform/input/input_system.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The engine must be declared first: members are initialised in order, and `input` refers to a
// system the engine owns.
struct InputFixture : ::testing::Test {
    Engine engine;
    InputSystem& input = engine.AddSystem<InputSystem>();
};

TEST_F(InputFixture, KeyDownHeldAndUpAcrossFrames) {
    input.InjectKey("Space", true);
    EXPECT_FALSE(input.GetKey("Space")) << "an injected event waits for the next frame";
    engine.Frame();
    EXPECT_TRUE(input.GetKeyDown("Space"));
    EXPECT_TRUE(input.GetKey("Space"));
    engine.Frame();
    EXPECT_FALSE(input.GetKeyDown("Space"));
    EXPECT_TRUE(input.GetKey("Space"));
    input.InjectKey("Space", false);
    engine.Frame();
    EXPECT_TRUE(input.GetKeyUp("Space"));
    EXPECT_FALSE(input.GetKey("Space"));
    // A repeated key-down from the keyboard's auto-repeat is not a new press.
    input.InjectKey("A", true);
    engine.Frame();
    input.InjectKey("A", true);
    engine.Frame();
    EXPECT_FALSE(input.GetKeyDown("A"));
}

TEST_F(InputFixture, BackKeyFromEscapeOrInjection) {
    input.InjectKey("Escape", true);
    engine.Frame();
    EXPECT_TRUE(input.BackPressed());
    engine.Frame();
    EXPECT_FALSE(input.BackPressed()) << "held Escape is one back press";
    // Escape is still held here, so this press comes from the injection alone.
    input.InjectBack();
    engine.Frame();
    EXPECT_TRUE(input.BackPressed());
}

// A pointer held over several frames goes through Began, Stationary, Moved and Ended. The touch is
// still listed in the frame it ends and disappears in the next.
TEST_F(InputFixture, MouseIsTouchZeroWithPhases) {
    input.InjectPointerDown({100, 900});
    engine.Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    engine.Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    input.InjectPointerMove({130, 880});
    engine.Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the new position minus the old one: (130 - 100, 880 - 900) = (30, -20).
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(30, -20));
    input.InjectPointerUp({130, 880});
    engine.Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    engine.Frame();
    EXPECT_EQ(input.touchCount(), 0);
}

// Down and up arriving before the same frame must not cancel out: both edges are reported, in
// order, although the button is no longer held.
TEST_F(InputFixture, ATapWithinOneFrameKeepsBothEvents) {
    input.InjectPointerDown({10, 10});
    input.InjectPointerUp({10, 10});
    engine.Frame();
    ASSERT_EQ(input.pointerEvents().size(), 2u);
    EXPECT_EQ(input.pointerEvents()[0].kind, PointerEvent::Down);
    EXPECT_EQ(input.pointerEvents()[1].kind, PointerEvent::Up);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
}

// Two keys would add up to (1, 1), of length 1.41, so the result is scaled to length 1 to keep
// diagonals from being faster. A stick at half tilt keeps its 0.5.
TEST_F(InputFixture, MoveAxisFromKeysOrStick) {
    input.InjectKey("W", true);
    input.InjectKey("D", true);
    engine.Frame();
    Vec2 axis = input.MoveAxis();
    EXPECT_NEAR(glm::length(axis), 1.0f, 1e-6);
    EXPECT_GT(axis.x, 0);
    EXPECT_GT(axis.y, 0);
    input.InjectKey("W", false);
    input.InjectKey("D", false);
    input.SetGamepadStick({0, -0.5f});
    engine.Frame();
    EXPECT_EQ(input.MoveAxis(), Vec2(0, -0.5f));
}

}  // namespace
}  // namespace platform
