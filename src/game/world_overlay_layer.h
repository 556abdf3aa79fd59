#pragma once
// Keeps the overlays bound to the world (the bar manager's node: bars, hit numbers, name labels)
// the canvas's first child, so that they draw below every panel and dialog whatever is added to the
// canvas later or moved to its front. A panel the stack closes is put first and stays hidden; the
// overlays go in front of it again in the same frame.

#include "platform/scene/component.h"

namespace kaltor {

class WorldOverlayLayer : public platform::Component {
protected:
    void Awake() override { KeepAtTheBottom(); }
    void LateUpdate() override { KeepAtTheBottom(); }

private:
    void KeepAtTheBottom();
};

}  // namespace kaltor
