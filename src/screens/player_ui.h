#pragma once
// The marker of the stage the hero has reached, over one node of a row of stage nodes: a second
// after it starts it moves onto the node of the saved stage (the last node when the stage is past
// the row) and shows itself, then follows that node every frame. A row without nodes has nowhere
// to put it, so the marker stays hidden.

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/ui/rect_transform.h"

namespace kaltor {

class PlayerUI : public platform::Component {
public:
    static constexpr float kFirstPlacingDelay = 1.0f;  // scaled seconds

    platform::Ref<platform::RectTransform> content;  // one child per stage
    platform::Ref<platform::RectTransform> g0;       // the marker's picture

    // Moves onto the stage's node; false (and hidden) when there is none.
    bool Place();

protected:
    void Start() override;

private:
    platform::Routine Follow();
};

}  // namespace kaltor
