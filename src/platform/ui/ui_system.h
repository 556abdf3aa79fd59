#pragma once
// The retained UI: every canvas (a root object with a UiCanvas) and the nodes under it.
//
// Each frame, in BeginFrame (added after the InputSystem so it reads this frame's input), the UI
// rebuilds layouts whose inputs changed, then hands every pointer event of the frame to the node
// under it, the mouse wheel to the scroll view under the mouse, and typed text to the focused
// input field, and the keys and pad to the topmost FocusScope (focus_scope.h). CollectDrawList gives
// the renderer what to draw, in order, with a frame around the button the keyboard has focused.
//
// Hit testing follows draw order: the top-most active node that is a raycast target (an enabled
// Image or Text with raycastTarget) and whose rect holds the point takes the pointer, unless a
// CanvasGroup above it has blocksRaycasts false or a clipping ancestor cuts the point off. The
// events go to that node or its nearest ancestor with a PointerHandler; a handler under a
// CanvasGroup that is not interactable gets nothing, and a widget that is not interactable
// ignores what it gets. So a blocker drawn above a button (a full-screen image) stops its clicks.

#include "platform/engine.h"
#include "platform/input/input_system.h"
#include "platform/scene/handle.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/text_measurer.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_node_walk.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class InputField;
class Selectable;
class UiCanvas;

// The draw items of the keyboard's focus frame carry the button's path plus this name.
inline constexpr std::string_view kFocusFrameName = "focus_frame";

struct UiHit {
    GameObject* node = nullptr;  // the raycast target under the point, null for none
    UiCanvas* canvas = nullptr;
    Vec2 canvasPoint{0.0f};
    explicit operator bool() const { return node != nullptr; }
};

struct UiClickResult {
    enum class Status { Clicked, NotFound, Inactive, OffScreen, NothingThere, Blocked, NotInteractable };
    Status status = Status::NotFound;
    std::string path;     // of the node found
    std::string blocker;  // Blocked: the node that took the pointer instead
    bool reached() const { return status == Status::Clicked; }
    // One line saying what happened and, when it failed, where to look.
    std::string Describe() const;
};

class UiSystem final : public EngineSystem {
public:
    UiSystem() = default;
    explicit UiSystem(Engine& engine) : engine_(&engine) {}

    void BeginFrame(Engine& engine) override;

    // The engine whose scene holds the canvases; set by the constructor, by the first frame, or by
    // a canvas waking up.
    void Attach(Engine& engine) { engine_ = &engine; }

    // Rebuilds changed layouts and keeps scroll views in range; the UI does this itself before it
    // hit-tests or draws.
    void Prepare();
    std::vector<UiDrawItem> CollectDrawList();
    // Canvases in draw order.
    std::vector<UiCanvas*> Canvases() const;

    UiHit HitTest(Vec2 screenPixels);
    // Hands one pointer event to the UI now, as if it came from the input system.
    void Dispatch(const PointerEvent& event);

    // The node whose path from the canvas ends with `path` ("PrivacyPanel/button_Clam" finds
    // Canvas/Root/PrivacyPanel/button_Clam): the first active one in draw order, else the first
    // inactive one.
    GameObject* FindNode(std::string_view path) const;
    // Presses and releases at the centre of the node through the real hit testing; a node covered
    // by something drawn above it is not clicked.
    UiClickResult ClickNode(std::string_view path);
    // Presses and releases at a canvas point (the console's `tap X Y`; canvas units of the first
    // canvas, origin bottom left). The result names the node that took the click.
    UiClickResult TapCanvasPoint(Vec2 canvasPoint);
    // The plain text of the Text on the node, or of the first active Text below it.
    std::optional<std::string> TextOf(std::string_view path) const;

    void SetTextMeasurer(std::unique_ptr<TextMeasurer> measurer) { measurer_ = std::move(measurer); }
    const TextMeasurer& textMeasurer() const { return measurer_ ? *measurer_ : DefaultTextMeasurer(); }

    // How far (canvas units) a pointer moves from where it went down before a drag begins.
    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float units) { dragThreshold_ = units; }

    InputField* focusedField() const;
    // The button the keyboard and pad would press now (of the topmost FocusScope), or null.
    Selectable* keyboardFocus();

private:
    friend class InputField;
    struct PointerState {
        int id = 0;
        ObjectRef canvas;
        ObjectRef press, drag, hover;
        Vec2 pressPosition{0.0f}, lastPosition{0.0f};
        bool dragging = false;
        bool clickEligible = false;
    };
    struct Outcome {
        // Compared only, never followed: the click may have destroyed the node.
        const GameObject* clicked = nullptr;
    };

    std::vector<UiNode> Walk() const;
    void AddFocusFrame(const std::vector<UiNode>& nodes, std::vector<UiDrawItem>& items);
    Outcome DispatchEvent(const PointerEvent& event);
    void Down(const PointerEvent& e, Outcome& out);
    void Move(const PointerEvent& e);
    void Up(const PointerEvent& e, Outcome& out);
    PointerState* StateOf(int id);
    UiCanvas* CanvasFor(const UiHit& hit) const;
    PointerEventData DataFor(const PointerState& s, Vec2 screen, Vec2 canvasPoint) const;
    void Scroll(Vec2 screen, float delta);
    void Keyboard(const InputSystem& input);
    UiClickResult ClickAtScreen(Vec2 screen, GameObject* expectedNode);

    Engine* engine_ = nullptr;
    std::unique_ptr<TextMeasurer> measurer_;
    float dragThreshold_ = 10;
    std::vector<PointerState> pointers_;
    Ref<InputField> focused_;
    FocusNavigator navigator_;
};

// The nearest object from `node` up to its canvas with an enabled PointerHandler, or null.
GameObject* PointerHandlerOf(GameObject* node);

}  // namespace platform
