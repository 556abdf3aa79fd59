#pragma once
// The base of every overhead bar: monster, elite and boss bars, the hero's bar and the earnings
// panel of the offline characters. Owners hold a LifeBar and call only these operations; each kind
// answers the ones that mean something to it and ignores the rest.

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/ui/text_letter_sprites.h"

#include <string>
#include <string_view>

namespace platform {
class Text;
}

namespace kaltor {

class LifeBar : public platform::Component {
public:
    virtual void Init() {}
    // The level for monster bars, the segment count for the hero's.
    virtual void Init(int /*count*/) {}
    // Loot carried: coins, gems and stones.
    virtual void Init(int /*hp*/, int /*coin*/, int /*gem*/, int /*ston*/) {}
    // As above, plus the spawn point's drop id for the developer display.
    virtual void Init(int /*hp*/, int /*coin*/, int /*gem*/, int /*ston*/, int /*id*/) {}
    virtual void UpdateBar(int /*curry*/, int /*max*/) {}
    // Share of life left, 0..1.
    virtual void UpdateBar(float /*fraction*/) {}
    // A text and a count of seconds (the offline earnings and their time).
    virtual void UpdateBar(std::string_view /*text*/, int /*seconds*/) {}
    // The monster is about to strike in `seconds`.
    virtual void Attack(float /*seconds*/) {}
    // The owner is done with the bar.
    virtual void Delete() {}

    // Keeps the bar over a point of the world; owners call it each frame after moving. Overlay bars
    // go to the main camera's screen point of it; false when it cannot be projected.
    virtual bool FollowWorldPoint(const platform::Vec3& world);
    // The overlay label showing the loot carried, which the bar manager keeps clear of the other
    // bars' labels; null for bars without one.
    virtual platform::Text* LootLabel() { return nullptr; }
};

// The loot text's letters as the icons the main screen shows for them: 'c' the coin, 'g' the gem,
// 's' the talent stone (as in the bag).
const platform::LetterSprites& LootIconSprites();

// "c" + coins, "g" + gems, "s" + stones, each only when above 0 (c10s3); empty when none.
std::string LootText(int coin, int gem, int ston);

// The loot text into `coinText`, when there is one, its letters shown as their icons.
void WriteLootText(platform::Text* coinText, int coin, int gem, int ston);
// The drop id into `idText` for the developer display; empty for 0 or less.
void WriteIdText(platform::Text* idText, int id);

}  // namespace kaltor
