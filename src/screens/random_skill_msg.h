#pragma once
// The talent screen's tip bubble: a talent's bonus shown over its slot. The next press of the
// pointer or a touch anywhere hides it, and so does moving the key focus to another button: the
// screen's modal scope keeps the keys from everyone else, so a moved focus is how the keyboard and
// the pad say they are done reading.

#include <cstdint>
#include <string_view>

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/text.h"

namespace kaltor {

class RandomSkillMsg : public platform::Component {
public:
    platform::Ref<platform::Text> text;

    // Shows `st` with the bubble's centre at `canvasPoint` (canvas units).
    void ShowMsg(platform::Vec2 canvasPoint, std::string_view st);
    void Hide();
    bool shown() const;

protected:
    void Update() override;

private:
    std::int64_t shownFrame_ = -1;
    const platform::Selectable* focusedWhenShown_ = nullptr;
};

}  // namespace kaltor
