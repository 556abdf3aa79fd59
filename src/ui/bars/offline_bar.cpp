/*
 * Fills the panel's two labels with the earnings text and the elapsed time, passing over a label
 * that is not set, and gives the panel back when it is deleted.
 */
#include "ui/bars/offline_bar.h"

#include "ui/bars/bar_manager.h"

#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

namespace kaltor {

std::string OfflineTimerText(int seconds) {
    int time = seconds > 0 ? seconds : 0;
    int hours = time / 3600;
    // Whole minutes less those already in the hours: 3723 s gives 62 - 60 = 2. Hours do not wrap
    // into days, so 90000 s reads 25:00:00.
    int minutes = time / 60 - hours * 60;
    return fmt::format("{:02d}:{:02d}:{:02d}", hours, minutes, time % 60);
}

void OfflineBar::UpdateBar(std::string_view text, int seconds) {
    if (platform::Text* t = text_Earnings.get()) {
        t->text = std::string(text);
        // "c5012" / "e91" read as the coin or experience picture and the amount.
        static const platform::LetterSprites kEarningIcons{{U'c', "UI/coin"}, {U'e', "Icon/Exp"}};
        if (t->letterSprites.empty()) t->letterSprites = kEarningIcons;
    }
    if (platform::Text* t = text_Timer.get()) t->text = OfflineTimerText(seconds);
}

void OfflineBar::Delete() {
    if (BarManager* manager = BarManager::_instance)
        manager->OfflineReBack(*this);
    else
        gameObject().SetActive(false);
}

}  // namespace kaltor
