/*
 * Drives the elite and boss bar from set-up to return. SetType picks the look and resets the bar
 * to full, the Init overloads write loot and id, UpdateBar moves fill and percentage together, and
 * Delete returns the bar to the manager. Image and text references may be unset; each is checked
 * before use.
 */
#include "ui/bars/boss_bar.h"

#include "ui/bars/bar_manager.h"

#include "platform/numbers/saturating.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace kaltor {

namespace {

void Show(const platform::Ref<platform::Image>& image, bool shown) {
    if (platform::Image* i = image.get()) i->gameObject().SetActive(shown);
}

float ClampedShare(float fraction) {
    // There is no upper limit: a share of 1.2 passes through unchanged.
    return fraction > 0 ? fraction : 0;  // NaN lands on 0 as well
}

}  // namespace

std::string PercentText(float fraction) {
    // Rounds to the nearest whole: 0.376 gives "38%", while 0.004 gives "0%" although some life is
    // left.
    return std::to_string(platform::RoundHalfAwayToInt(ClampedShare(fraction) * 100.0f)) + "%";
}

void BossBar::SetType(bool boss) {
    if (platform::Text* t = text.get()) t->text = PercentText(1);
    Show(iconBoss, boss);
    Show(iconElite, !boss);
    // Written for bosses too, because a reused elite bar is still at 0.6.
    transform().SetLocalScale(platform::Vec3(boss ? 1.0f : kEliteBarScale));
    Show(icon, false);
    if (platform::Image* fill = image.get()) fill->SetFillAmount(1);
}

void BossBar::Init() {
    if (platform::Text* t = text.get()) t->text = PercentText(1);
    gameObject().SetActive(true);
    if (platform::Image* fill = image.get()) fill->SetFillAmount(1);
}

void BossBar::Init(int /*hp*/, int coin, int gem, int ston) {
    WriteLootText(coinText.get(), coin, gem, ston);
    // Clears the id left by an earlier owner of a reused bar.
    WriteIdText(text_ID.get(), 0);
}

void BossBar::Init(int hp, int coin, int gem, int ston, int id) {
    // Must come before the id is written, since this overload empties it.
    Init(hp, coin, gem, ston);
    WriteIdText(text_ID.get(), id);
}

void BossBar::UpdateBar(float fraction) {
    float share = ClampedShare(fraction);
    if (platform::Text* t = text.get()) t->text = PercentText(share);
    if (platform::Image* fill = image.get()) fill->SetFillAmount(share);
}

platform::Text* BossBar::LootLabel() {
    return coinText.get();
}

void BossBar::Delete() {
    Show(icon, false);
    if (BarManager* manager = BarManager::_instance)
        manager->BossReBack(*this);
    else
        gameObject().SetActive(false);
}

}  // namespace kaltor
