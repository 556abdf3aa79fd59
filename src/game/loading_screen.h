#pragma once
// The loading screen: the game's name, the caption, the bar in its frame, the version line, and the
// login's error panel as its last child (the boot finds it there). Hidden until the boot shows it.

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

#include <string>

namespace kaltor {

struct LoadingScreen {
    platform::GameObject* root = nullptr;
    platform::Image* bar = nullptr;     // filled by the boot; its parent is the bar's frame
    platform::Button* retry = nullptr;  // the error panel's button: sign in again
};

// Under `canvas`; `version` goes into the version line ("1.2.3", "1.2.3 GM").
LoadingScreen BuildLoadingScreen(platform::GameObject& canvas, std::string version);

}  // namespace kaltor
