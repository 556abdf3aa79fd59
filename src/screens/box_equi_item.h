#pragma once
// One item cell of the box screen's reveal: it rests where the template put it, and shows an item
// by flying from the opened box to that place while it grows from nothing, in real time so the
// frozen game below does not hold it.

#include "platform/animation/tween_handle.h"
#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/ui/image.h"

#include <string>

namespace kaltor {

class BoxEquiItem : public platform::Component {
public:
    static constexpr float kFlySeconds = 1.0f;

    platform::Ref<platform::Image> image_Bg;    // the frame, coloured by quality
    platform::Ref<platform::Image> image_Icon;  // the item's picture

    // Shows frame colour `bg` and the sprite `icon`, setting off from the canvas point `from`.
    void Show(platform::Color bg, const std::string& icon, platform::Vec2 from);
    void Hide();
    platform::Vec2 restingPlace() const { return rest_; }

protected:
    void Awake() override;

private:
    void TakeRestingPlace();

    platform::Vec2 rest_{0.0f};
    bool restTaken_ = false;
    platform::TweenHandle move_;
    platform::TweenHandle grow_;
};

}  // namespace kaltor
