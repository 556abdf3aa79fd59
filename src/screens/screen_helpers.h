#pragma once
// The small habits every screen shares: the click sound on a press, video buttons that wait for a
// loaded video, and labels written only when their text changes (so an unchanged text does not
// lay itself out again).

#include <string>

#include "core/sound_manager.h"
#include "platform/scene/handle.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/ad_manager.h"

namespace kaltor::screens {

inline void Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->ClickButton();
}

inline bool VideoLoaded() {
    const AdManager* ads = AdManager::_instance;
    return ads && ads->rewardAdLoaded;
}

inline void Enable(const platform::Ref<platform::Button>& button, bool on) {
    if (button) button->interactable = on;
}

inline void Write(const platform::Ref<platform::Text>& label, const std::string& value) {
    if (label && label->text != value) label->text = value;
}

}  // namespace kaltor::screens
