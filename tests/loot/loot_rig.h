#pragma once
// A headless game scene for loot: the pickup and chest templates from content/, the real item
// tables and texts, the object pool, a chest manager, a game manager on a fresh save and a hero
// tagged "Player" with a solid body. The toast and the chest screen are recorded.

#include <string>
#include <vector>

#include "core/game_manager_fixture.h"
#include "core/language_manager.h"
#include "loot/chest_manager.h"
#include "loot/drop_item.h"
#include "loot/drop_item_placing.h"
#include "loot/drop_manager.h"
#include "platform/physics/shape_colliders.h"
#include "progress/equipment_manager.h"

namespace kaltor::testing {

class LootTest : public GameManagerTest {
protected:
    LootTest() {
        const platform::ContentLoadReport report = LoadTemplates(ContentTemplatesIn("Drop"));
        EXPECT_TRUE(report.ok()) << report.problems.front();

        EXPECT_TRUE(EquipmentManager::Init(ReadContentFile("Data/Equipment.json"),
                                           ReadContentFile("Data/Attributes.json")));
        LanguageManager::Init(ReadContentFile("Data/Language.json"), "Language.json");

        // Experience reaches the hero through the game manager; without its double-experience run the
        // amounts credited are the pickups' own.
        SetInfo::doubleTimer.Set(0);
        DropItem::hooks = {};
        DropItem::hooks.showToast = [this](std::string_view text) { toasts.emplace_back(text); };
        ChestManager::hooks = {};
        ChestManager::hooks.openChestScreen = [this] { ++chestScreens; };
        DropManager::hooks = {};
        DropManager::ResetRun();
        DropManager::SeedRandomTool(7);

        hero->AddComponent<platform::SphereCollider>().radius = 0.5f;
        AddPool();
        chests = &engine.scene().CreateObject("ChestManager").AddComponent<ChestManager>();
        Frames(1);
        logged.clear();
    }
    ~LootTest() override {
        DropItem::hooks = {};
        ChestManager::hooks = {};
        DropManager::hooks = {};
        DropManager::ResetRun();
        LanguageManager::Reset();
    }

    // The handed-out pickups of a template, in the pool's order.
    std::vector<DropItem*> Lying(std::string_view templatePath) {
        std::vector<DropItem*> out;
        auto it = pool->cache.find(templatePath);
        if (it == pool->cache.end()) return out;
        for (const platform::ObjectRef& ref : it->second)
            if (platform::GameObject* go = ref.get(); go && go->activeSelf())
                if (auto* item = go->GetComponent<DropItem>()) out.push_back(item);
        return out;
    }
    std::vector<int> SizesLying(std::string_view templatePath) {
        std::vector<int> sizes;
        for (DropItem* item : Lying(templatePath)) sizes.push_back(item->size);
        return sizes;
    }

    // Fills the bag to its capacity with copies of `id`.
    void FillBag(int id = 20000) {
        const int free = EquipmentManager::EmptyCount();
        if (free > 0) {
            ASSERT_TRUE(EquipmentManager::AddItem(id, free));
        }
        ASSERT_FALSE(EquipmentManager::CanAddItem());
    }

    std::vector<std::string> toasts;
    int chestScreens = 0;
    ChestManager* chests = nullptr;
};

}  // namespace kaltor::testing
