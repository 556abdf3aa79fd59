#pragma once
// Fades and locks a whole branch of the UI at once: alpha multiplies down the tree, interactable
// false makes every widget below ignore the pointer, blocksRaycasts false lets the pointer pass
// through the branch to whatever is drawn below it.

#include "platform/scene/component.h"

namespace platform {

class CanvasGroup : public Component {
protected:
    bool TicksEveryFrame() const override { return false; }  // nothing of it runs per frame

public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace platform
