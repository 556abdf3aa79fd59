#pragma once
// The small panel over an offline-earning character: what it has earned and for how long.

#include "ui/bars/life_bar.h"

#include "platform/scene/handle.h"

#include <string>
#include <string_view>

namespace platform {
class Text;
}

namespace kaltor {

class OfflineBar : public LifeBar {
public:
    platform::Ref<platform::Text> text_Earnings;
    platform::Ref<platform::Text> text_Timer;

    using LifeBar::UpdateBar;
    // The earnings as given and the seconds as hh:mm:ss.
    void UpdateBar(std::string_view text, int seconds) override;
    // Gives the panel back to the bar manager.
    void Delete() override;
};

// hh:mm:ss, two digits at least each ("01:02:03" for 3723). A negative count (a clock set back)
// shows 00:00:00.
std::string OfflineTimerText(int seconds);

}  // namespace kaltor
