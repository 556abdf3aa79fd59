#pragma once
// The pointer as the UI hands it to a node: a component that also derives from PointerHandler gets
// these calls when its node is the one the pointer is on (the top-most raycast target under it, or
// the nearest ancestor of that with a handler). Positions and deltas are canvas units.
//
// Order for one touch: Enter, Down, then on moves Drag events once the pointer has gone further
// than the drag threshold from where it went down (BeginDrag, Drag..., EndDrag), and on release
// Up, Click (when released over the node it went down on and no other node took the drag), EndDrag,
// Exit.

#include "platform/math.h"

namespace platform {

struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0.0f};        // canvas units
    Vec2 delta{0.0f};           // since the previous event of this pointer
    Vec2 pressPosition{0.0f};   // where it went down
    Vec2 screenPosition{0.0f};  // pixels, origin top left
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    // Whether drags started on this node go to it. A widget that only clicks says no, so a drag that
    // starts on a button in a list still scrolls the list.
    virtual bool HandlesDrag() const { return true; }
};

}  // namespace platform
