#pragma once
// The hero's bar: either one long bar with the hit points written on it, or a row of segments (one
// a life) in front of a row of backs (one a possible life).

#include "ui/bars/life_bar.h"

#include "platform/scene/handle.h"

#include <vector>

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace kaltor {

class HeroBar : public LifeBar {
public:
    bool isLong = true;
    std::vector<platform::ObjectRef> points;  // segments, in order
    std::vector<platform::ObjectRef> backs;   // the segments' backs, in order
    platform::Ref<platform::Image> longBar;   // the long bar's fill
    platform::Ref<platform::Image> longBack;
    platform::Ref<platform::Text> text;  // optional hit-point count on the long bar

    using LifeBar::Init;
    using LifeBar::UpdateBar;
    // A long bar fills; a segmented one shows its first `count` segments and backs.
    void Init(int count) override;
    // A long bar fills to curry / max and writes curry (0 when negative); a segmented one shows the
    // segments below curry and the backs below max.
    void UpdateBar(int curry, int max) override;

protected:
    void Awake() override;

private:
    void ShowLong(bool shown);
};

}  // namespace kaltor
