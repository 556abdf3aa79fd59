#pragma once
// The UI tree flattened in draw order (depth first from each canvas, parents before children,
// children in sibling order, canvases by sort order), with what each node inherits from above:
// its frame, clip, group alpha and group flags. Hit testing walks it backwards, drawing forwards.

#include "platform/ui/ui_geometry.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

class GameObject;
class UiCanvas;

struct UiNode {
    GameObject* object = nullptr;
    UiCanvas* canvas = nullptr;
    UiFrame frame;
    bool clipped = false;
    UiRect clip;  // canvas units
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
};

// Whether a node clips its children (a RectMask, a scroll view's viewport).
using ClipsChildren = std::function<bool(const GameObject&)>;

// Active nodes only.
std::vector<UiNode> WalkUi(const std::vector<UiCanvas*>& canvases, const ClipsChildren& clips);
// Every live node, active or not, in the same order.
void VisitAllNodes(const std::vector<UiCanvas*>& canvases, const std::function<void(GameObject&)>& visit);
// Names from the canvas down, "Canvas/Root/Panel"; from the scene root when not under a canvas.
std::string UiPathOf(const GameObject& object);
// Whether `path` names the end of `nodePath` ("Panel/button_Ok" ends "Canvas/Root/Panel/button_Ok").
bool UiPathEndsWith(std::string_view nodePath, std::string_view path);

}  // namespace platform
