/*
 * Gives the overhead bars their shared placement and label writing: overlay bars follow a world
 * point through their rect, and loot amounts become letters that the text draws as icons.
 */
#include "ui/bars/life_bar.h"

#include "ui/bars/overlay_placement.h"

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace kaltor {

bool LifeBar::FollowWorldPoint(const platform::Vec3& world) {
    auto* rect = gameObject().GetComponent<platform::RectTransform>();
    // A bar without a RectTransform answers false and is not moved.
    return rect && PlaceOverWorldPoint(*rect, world);
}

std::string LootText(int coin, int gem, int ston) {
    std::string text;
    // These letters must match the keys in LootIconSprites, or the amount loses its icon.
    if (coin > 0) text += "c" + std::to_string(coin);
    if (gem > 0) text += "g" + std::to_string(gem);
    if (ston > 0) text += "s" + std::to_string(ston);
    return text;
}

const platform::LetterSprites& LootIconSprites() {
    static const platform::LetterSprites sprites{
        {U'c', "UI/coin"}, {U'g', "UI/gem"}, {U's', "Bag/Item_TalentStone"}};
    return sprites;
}

void WriteLootText(platform::Text* coinText, int coin, int gem, int ston) {
    if (!coinText) return;
    coinText->text = LootText(coin, gem, ston);
    // Filled only when empty, so a mapping the label already has is kept and reused bars skip the
    // copy.
    if (coinText->letterSprites.empty()) coinText->letterSprites = LootIconSprites();
}

void WriteIdText(platform::Text* idText, int id) {
    if (idText) idText->text = id > 0 ? std::to_string(id) : std::string();
}

}  // namespace kaltor
