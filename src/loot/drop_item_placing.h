#pragma once
// Where loot comes into the world: the drop rules' plans (a kill, an opened chest) and the other
// givers of pickups call these. Each pickup is taken from the object pool under its template path,
// at the given position, and initialised at once, so its two seconds of lying start now.
//
// Nothing a plan holds is dropped silently: without a pool the pickup is built from its template
// directly (and destroyed when collected); a template that is missing or carries no pickup is
// reported once and placed nowhere, since there is nothing to show the loot with.

#include <string_view>

#include "data/equipment_ids.h"
#include "loot/drop_item.h"
#include "loot/drop_plan.h"
#include "platform/math.h"

namespace kaltor {

// A pickup of the template initialised with Init(count): coins and experience.
DropItem* PlacePickup(std::string_view templatePath, const platform::Vec3& position, int count);
// A pickup of the template initialised with Init(id, count): gems and bag items.
DropItem* PlacePickup(std::string_view templatePath, const platform::Vec3& position, int id, int count);

DropItem* PlaceCoin(const platform::Vec3& position, int coins);      // "Drop/Coin"
DropItem* PlaceExp(const platform::Vec3& position, int experience);  // "Drop/Exp"
DropItem* PlaceGem(const platform::Vec3& position, int gems);        // "Drop/Gem", item 10001
DropItem* PlaceStone(const platform::Vec3& position, int stones);    // "Drop/Stone", item 10002
// A stack of a material (any item that goes to the material stacks): "Drop/Mat".
DropItem* PlaceMaterial(const platform::Vec3& position, int id, int count);
// A key: "Drop/Key", the small key unless told otherwise.
DropItem* PlaceKey(const platform::Vec3& position, int id = kSmallKeyItemId, int count = 1);
// One piece of equipment or a pet: "Drop/Equipment_" + the id's quality digit.
DropItem* PlaceEquipment(const platform::Vec3& position, int id);
// A chest through the scene's chest manager (its contents fall at once when there is none).
void PlaceChest(const platform::Vec3& position, int level, int coin, int id, bool boss);

// One entry of a plan, by its kind; an entry's template path wins over the kind's usual one.
void PlaceDropEntry(const DropEntry& entry);
void PlaceDropPlan(const DropPlan& plan);

// Points the drop rules' placing hooks at the functions above.
void ConnectDropRulesToLoot();

}  // namespace kaltor
