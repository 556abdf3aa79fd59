/*
 * Turns the drop rules' entries into objects in the world. An entry's kind selects a template and
 * an id, TakePickup fetches the object, and Init starts its life. Chest entries go to the chest
 * manager instead, or are unpacked into a plan whose entries take the same path.
 * ConnectDropRulesToLoot has to run before the rules can reach any of this through their hooks.
 */
#include "loot/drop_item_placing.h"

#include <string>

#include "core/game_context.h"
#include "core/game_object_pool.h"
#include "loot/chest_manager.h"
#include "loot/drop_manager.h"
#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace kaltor {

namespace {

platform::GameObject* TakePickupObject(std::string_view templatePath, const platform::Vec3& position) {
    // The template path doubles as the pool's key, so pickups of one template share a pool entry.
    // Without a pool the object comes straight from the scene, its hand-out number is 0, and it is
    // destroyed after collecting.
    if (GameObjectPool* pool = GameObjectPool::Instance())
        return pool->CreateObject(templatePath, templatePath, position, platform::kIdentityRotation);
    if (!GameContext::bound()) return nullptr;
    return GameContext::engine().scene().Instantiate(templatePath, position, platform::kIdentityRotation);
}

DropItem* TakePickup(std::string_view templatePath, const platform::Vec3& position) {
    platform::GameObject* object = TakePickupObject(templatePath, position);
    DropItem* item = object ? object->GetComponent<DropItem>() : nullptr;
    if (item) return item;
    // The path is part of the log key, so each unusable template is reported once, however often
    // it is asked for.
    platform::LogOnce(platform::LogLevel::Error, "loot:" + std::string(templatePath),
                      fmt::format("loot template '{}' {}; its loot cannot be shown and is not given. "
                                  "Add the template under content/Templates with a DropItem component",
                                  templatePath, object ? "has no DropItem component" : "is not registered"));
    // An object without a DropItem would never put itself away, so it goes back here the way it
    // came: to the pool if it has a hand-out number, else destroyed.
    if (object) {
        if (GameObjectPool* pool = GameObjectPool::Instance(); pool && pool->HandOutOf(*object) != 0)
            pool->CollectObject(*object, 0);
        else
            object->scene().Destroy(*object);
    }
    return nullptr;
}

// Zero and negative values count as not set: OrDefault(0, 1) gives 1, OrDefault(3, 1) gives 3.
int OrDefault(int value, int fallback) {
    return value > 0 ? value : fallback;
}

// The result only points into the entry or the fallback, so both must outlive its use.
std::string_view PathOr(const DropEntry& entry, std::string_view fallback) {
    return entry.templatePath.empty() ? fallback : std::string_view(entry.templatePath);
}

}  // namespace

DropItem* PlacePickup(std::string_view templatePath, const platform::Vec3& position, int count) {
    DropItem* item = TakePickup(templatePath, position);
    // Init must follow at once, since it starts the wait before the flight. A null result means
    // nothing was placed.
    if (item) item->Init(count);
    return item;
}

DropItem* PlacePickup(std::string_view templatePath, const platform::Vec3& position, int id, int count) {
    DropItem* item = TakePickup(templatePath, position);
    if (item) item->Init(id, count);
    return item;
}

DropItem* PlaceCoin(const platform::Vec3& position, int coins) {
    return PlacePickup(kCoinPickup, position, coins);
}

DropItem* PlaceExp(const platform::Vec3& position, int experience) {
    return PlacePickup(kExpPickup, position, experience);
}

DropItem* PlaceGem(const platform::Vec3& position, int gems) {
    // The id is passed explicitly because a pickup of kind other credits gems only when it carries
    // kGemItemId.
    return PlacePickup(kGemPickup, position, kGemItemId, gems);
}

DropItem* PlaceStone(const platform::Vec3& position, int stones) {
    return PlacePickup(kStonePickup, position, DropManager::kStoneId, stones);
}

DropItem* PlaceMaterial(const platform::Vec3& position, int id, int count) {
    return PlacePickup(kMaterialPickup, position, id, count);
}

DropItem* PlaceKey(const platform::Vec3& position, int id, int count) {
    return PlacePickup(kKeyPickup, position, id, count);
}

DropItem* PlaceEquipment(const platform::Vec3& position, int id) {
    return PlacePickup(EquipmentPickup(QualityOfId(id)), position, id, 1);
}

void PlaceChest(const platform::Vec3& position, int level, int coin, int id, bool boss) {
    if (ChestManager* chests = ChestManager::Instance()) {
        chests->Show(position, level, coin, id, boss);
        return;
    }
    // No chest to show it in: what it holds falls where it would have stood.
    platform::LogOnce(platform::LogLevel::Warning, "loot:no-chest-manager",
                      "the scene has no ChestManager, so chests drop their contents at once");
    // The chest is filled first and its contents then planned as if it had been opened at this
    // position, so the loot follows the same rules with or without a chest.
    PlaceDropPlan(DropManager::PlanChestOpen(DropManager::FillChest(level, coin, id, boss), position));
}

void PlaceDropEntry(const DropEntry& entry) {
    const platform::Vec3& at = entry.position;
    switch (entry.kind) {
        case DropKind::coin:
            PlacePickup(PathOr(entry, kCoinPickup), at, entry.count);
            break;
        case DropKind::exp:
            PlacePickup(PathOr(entry, kExpPickup), at, entry.count);
            break;
        case DropKind::gem:
            PlacePickup(PathOr(entry, kGemPickup), at, OrDefault(entry.id, kGemItemId), entry.count);
            break;
        case DropKind::stone:
            PlacePickup(PathOr(entry, kStonePickup), at, OrDefault(entry.id, DropManager::kStoneId),
                        entry.count);
            break;
        case DropKind::material:
            // Materials have no fallback id: the entry's id and count go through unchanged.
            PlacePickup(PathOr(entry, kMaterialPickup), at, entry.id, entry.count);
            break;
        case DropKind::key:
            PlacePickup(PathOr(entry, kKeyPickup), at, OrDefault(entry.id, kSmallKeyItemId),
                        OrDefault(entry.count, 1));
            break;
        case DropKind::equipment: {
            // The path handed on may point into this string, so it is a local that lives until the
            // pickup is placed.
            const std::string byQuality = EquipmentPickup(QualityOfId(entry.id));
            PlacePickup(PathOr(entry, byQuality), at, entry.id, OrDefault(entry.count, 1));
            break;
        }
        case DropKind::chest:
            // For a chest, count means the coins inside and id the main item.
            PlaceChest(at, entry.level, entry.count, entry.id, entry.boss);
            break;
    }
}

void PlaceDropPlan(const DropPlan& plan) {
    for (const DropEntry& entry : plan) PlaceDropEntry(entry);
}

void ConnectDropRulesToLoot() {
    // The lambdas capture nothing, so they depend on no object's lifetime, and connecting again
    // merely replaces them.
    DropManager::hooks.placePickup = [](const DropEntry& entry) { PlaceDropEntry(entry); };
    DropManager::hooks.showChest = [](const platform::Vec3& position, int level, int coin, int id,
                                      bool boss) { PlaceChest(position, level, coin, id, boss); };
}

}  // namespace kaltor
