/*
 * Shows the hero's life in one of two ways, chosen by isLong: a continuous bar with a number, or a
 * row of segments over a row of backs. Awake hides the parts the long form does not use, or the
 * long parts for the segmented form; Init and UpdateBar then touch only the chosen form.
 */
#include "ui/bars/hero_bar.h"

#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <cstddef>

namespace kaltor {

namespace {

void ShowFirst(const std::vector<platform::ObjectRef>& row, int count) {
    // The index is cast to a signed type so that a negative count hides the whole row; compared as
    // unsigned, -1 would become huge and show every segment. A count beyond the row's size shows
    // the full row.
    for (std::size_t i = 0; i < row.size(); ++i)
        if (platform::GameObject* o = row[i].get()) o->SetActive(static_cast<long long>(i) < count);
}

}  // namespace

void HeroBar::ShowLong(bool shown) {
    for (const platform::Ref<platform::Image>* part : {&longBar, &longBack})
        if (platform::Image* image = part->get()) image->gameObject().SetActive(shown);
}

void HeroBar::Awake() {
    ShowLong(isLong);
    if (isLong) {
        ShowFirst(points, 0);
        ShowFirst(backs, 0);
    }
}

void HeroBar::Init(int count) {
    // The long form ignores the count and simply starts full.
    if (isLong) {
        if (platform::Image* fill = longBar.get()) fill->SetFillAmount(1);
        return;
    }
    ShowFirst(points, count);
    ShowFirst(backs, count);
}

void HeroBar::UpdateBar(int curry, int max) {
    if (isLong) {
        // No maximum yet (a hero sheet not loaded) reads as an empty bar rather than a division by zero.
        float share = max > 0 ? static_cast<float>(curry) / static_cast<float>(max) : 0.0f;
        if (platform::Image* fill = longBar.get()) fill->SetFillAmount(share);
        // Life below zero reads "0".
        if (platform::Text* t = text.get()) t->text = std::to_string(curry > 0 ? curry : 0);
        return;
    }
    // With 3 of 5 life, three points are shown over five backs, which leaves two empty places
    // visible.
    ShowFirst(points, curry);
    ShowFirst(backs, max);
}

}  // namespace kaltor
