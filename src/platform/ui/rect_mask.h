#pragma once
// Clips the node's children to its rect (the axis-aligned bounds of it): they are drawn only inside
// it and the pointer reaches them only there. A ScrollRect's viewport clips the same way without one.

#include "platform/scene/component.h"

namespace platform {

class RectMask : public Component {
protected:
    bool TicksEveryFrame() const override { return false; }  // nothing of it runs per frame
};

}  // namespace platform
