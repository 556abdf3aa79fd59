#pragma once
// While a fallen hero waits to go home by himself (there is no revive screen yet to take him up), a
// banner over the world says he was defeated and counts down the seconds of game time until he is
// back home; it goes when he is. It sits above the overhead bars and every screen open when he
// fell; a dialog opened later still covers it.
//
// The component lives on the canvas and asks the game manager each frame, after the revive of the
// frame has happened, so the banner never shows a hero who is already home.

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kaltor {

class TableText;

inline constexpr const char* kDefeatBannerTemplate = "UI/DefeatBanner";

class DefeatBanner : public platform::Component {
public:
    // The banner's object while it is shown.
    platform::GameObject* banner() const { return banner_.get(); }

protected:
    void LateUpdate() override;

private:
    void Close();

    platform::ObjectRef banner_;
    platform::Ref<TableText> countdown_;
};

// The banner's look, on the template's root: a band across the upper half of the screen with the
// title and, below it, the countdown (node "band/countdown").
void BuildDefeatBanner(platform::GameObject& root);

// The whole seconds a countdown shows with `left` seconds to go: rounded up, and never 0 while
// the wait lasts.
int SecondsShown(double left);

}  // namespace kaltor
