/*
 * Fills in a normal monster's bar and sends it back when its owner is done. The level set-up makes
 * it visible and full, the loot set-ups write the labels, and Delete passes it to the manager's
 * ReBack.
 */
#include "ui/bars/enemy_bar.h"

#include "ui/bars/bar_manager.h"

#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace kaltor {

void EnemyBar::Init(int count) {
    gameObject().SetActive(true);
    if (platform::Text* t = level.get()) t->text = std::to_string(count);
    HideIcon();
    if (platform::Image* fill = image.get()) fill->SetFillAmount(1);
}

void EnemyBar::Init(int /*hp*/, int coin, int gem, int ston) {
    WriteLootText(coinText.get(), coin, gem, ston);
    // A bar reused from a monster shown with its id must not keep that id.
    WriteIdText(text_ID.get(), 0);
}

void EnemyBar::Init(int hp, int coin, int gem, int ston, int id) {
    // Empties the id as well, so the real one has to be written after it.
    Init(hp, coin, gem, ston);
    WriteIdText(text_ID.get(), id);
}

void EnemyBar::UpdateBar(float fraction) {
    // The comparison is false for NaN too, which therefore shows an empty bar.
    if (platform::Image* fill = image.get()) fill->SetFillAmount(fraction > 0 ? fraction : 0);
}

void EnemyBar::HideIcon() {
    if (platform::Image* i = icon.get()) i->gameObject().SetActive(false);
}

platform::Text* EnemyBar::LootLabel() {
    return coinText.get();
}

void EnemyBar::Delete() {
    // Done before the bar is returned, so that its next owner does not start with the icon
    // showing.
    HideIcon();
    if (BarManager* manager = BarManager::_instance)
        manager->ReBack(*this);
    else
        gameObject().SetActive(false);
}

}  // namespace kaltor
