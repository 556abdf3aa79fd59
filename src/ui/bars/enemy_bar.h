#pragma once
// The overlay bar of a normal monster: a filled bar, the monster's level beside it and the loot it
// carries above it.

#include "ui/bars/life_bar.h"

#include "platform/scene/handle.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace kaltor {

class EnemyBar : public LifeBar {
public:
    platform::Ref<platform::Image> image;  // the fill
    platform::Ref<platform::Text> level;
    platform::Ref<platform::Text> coinText;
    platform::Ref<platform::Image> icon;
    platform::Ref<platform::Text> text_ID;

    using LifeBar::Init;
    using LifeBar::UpdateBar;
    // Shows the bar full, with the level.
    void Init(int count) override;
    void Init(int hp, int coin, int gem, int ston) override;
    void Init(int hp, int coin, int gem, int ston, int id) override;
    // The fill; 0 for 0 or less.
    void UpdateBar(float fraction) override;
    void HideIcon();
    // Hides the icon and gives the bar back to the bar manager.
    void Delete() override;
    platform::Text* LootLabel() override;
};

}  // namespace kaltor
