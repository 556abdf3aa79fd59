#pragma once
// A canvas with input and UI systems, and short ways to build nodes for the UI tests.

#include "platform/engine.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_system.h"
#include "support/expect_near.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::ui_test {

class UiFixture : public ::testing::Test {
protected:
    Engine engine;
    InputSystem& input = engine.AddSystem<InputSystem>();
    UiSystem& ui = engine.AddSystem<UiSystem>();
    GameObject& canvasObject = engine.scene().CreateObject("Canvas");
    UiCanvas& canvas = canvasObject.AddComponent<UiCanvas>();

    Transform* root() { return &canvasObject.transform(); }

    // A node at a fixed rect of its parent, given by its bottom-left corner and size in the parent's
    // units (anchors and pivot at the bottom left).
    GameObject& Node(const std::string& name, Transform* parent, UiRect r) {
        GameObject& o = engine.scene().CreateObject(name, parent ? parent : root());
        o.AddComponent<RectTransform>().SetFixed(Vec2(0.0f), r.min(), r.size(), Vec2(0.0f));
        return o;
    }
    GameObject& ImageNode(const std::string& name, Transform* parent, UiRect r, Color c = {1, 1, 1, 1}) {
        GameObject& o = Node(name, parent, r);
        o.AddComponent<Image>(c);
        return o;
    }
    // A button with an Image; each click adds one to `clicks`.
    Button& ButtonNode(const std::string& name, Transform* parent, UiRect r, int& clicks) {
        GameObject& o = ImageNode(name, parent, r);
        Button& b = o.AddComponent<Button>();
        b.onClick.Add([&clicks] { ++clicks; });
        return b;
    }
    GameObject& FullScreen(const std::string& name, Transform* parent = nullptr) {
        GameObject& o = engine.scene().CreateObject(name, parent ? parent : root());
        o.AddComponent<RectTransform>().SetStretch();
        return o;
    }

    // A press and release at a canvas point through the input system, then one frame.
    void Tap(Vec2 canvasPoint) {
        Vec2 screen = canvas.CanvasToScreen(canvasPoint);
        input.InjectPointerDown(screen);
        input.InjectPointerUp(screen);
        engine.Frame();
    }
    void TapScreen(Vec2 screen) {
        input.InjectPointerDown(screen);
        input.InjectPointerUp(screen);
        engine.Frame();
    }
};

using platform::testing::ExpectNear;

inline void ExpectRectNear(const UiRect& actual, const UiRect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace platform::ui_test
