#pragma once
// The larger overlay bar of elites and bosses: the share of life left as a fill and a percentage,
// an icon telling the two apart, and the loot above it.

#include "ui/bars/life_bar.h"

#include "platform/scene/handle.h"

#include <string>

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace kaltor {

inline constexpr float kEliteBarScale = 0.6f;

class BossBar : public LifeBar {
public:
    platform::Ref<platform::Image> image;  // the fill
    platform::Ref<platform::Text> text;    // the percentage
    platform::Ref<platform::Text> coinText;
    platform::Ref<platform::Image> iconBoss;
    platform::Ref<platform::Image> iconElite;
    platform::Ref<platform::Image> icon;
    platform::Ref<platform::Text> text_ID;

    // A boss bar at full size with the boss icon, or an elite's smaller one with the elite icon;
    // full either way.
    void SetType(bool boss);

    using LifeBar::Init;
    using LifeBar::UpdateBar;
    void Init() override;
    void Init(int hp, int coin, int gem, int ston) override;
    void Init(int hp, int coin, int gem, int ston, int id) override;
    // Negative shares show 0% and an empty bar.
    void UpdateBar(float fraction) override;
    // Hides the icon and gives the bar back to the bar manager's elite and boss spares.
    void Delete() override;
    platform::Text* LootLabel() override;
};

// "37%" for 0.37: the share as a whole percentage, 0 for a negative share.
std::string PercentText(float fraction);

}  // namespace kaltor
