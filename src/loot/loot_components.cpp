/*
 * Connects the loot components to the template system, so that template data can fill their
 * members. Each binder pairs property names with members of one component, and
 * RegisterLootComponents hands the binders to the factory under the component names. The names are
 * plain strings that have to agree with the template data, so renaming a member leaves them
 * untouched, while changing a string also means changing the templates.
 */
#include "loot/loot_components.h"

#include <string_view>
#include <utility>

#include "loot/chest_manager.h"
#include "loot/chest_manager_box.h"
#include "loot/coin_ui_drop.h"
#include "loot/drop_item.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/templates/property_binder.h"
#include "platform/templates/template_values.h"

namespace platform {

// Gives the text form of each DropType listed here. A specialisation has to be declared before the
// first use that would instantiate it, so it stands above the binders. A new DropType value needs
// its own row to have a name in templates.
template <>
struct TemplateEnumNames<kaltor::DropType> {
    static constexpr std::pair<std::string_view, kaltor::DropType> kNames[] = {
        {"coin", kaltor::DropType::coin},
        {"buff", kaltor::DropType::buff},
        {"equipment", kaltor::DropType::equipment},
        {"other", kaltor::DropType::other},
        {"exp", kaltor::DropType::exp},
    };
};

}  // namespace platform

namespace kaltor {

namespace {

using platform::PropertyBinder;

void BindDropItem(PropertyBinder<DropItem>& p) {
    // "type" names the component itself in a template entry.
    p.Field("dropType", &DropItem::type);
    p.Field("equipmentID", &DropItem::equipmentID);
    p.Field("startDistance", &DropItem::startDistance);
    p.Reference("sprite", &DropItem::sprite);
    p.Reference("textMesh", &DropItem::textMesh);
}

void BindDropBox(PropertyBinder<DropBox>& p) {
    // The template gives only a colour while the box holds a material, so the material is made
    // during binding; the boss variant below works the same way.
    p.Apply<platform::Color>("material_def", [](DropBox& box, const platform::Color& color) {
        box.material_def = platform::MakeMaterial("Chest", color);
    });
    p.Apply<platform::Color>("material_boss", [](DropBox& box, const platform::Color& color) {
        box.material_boss = platform::MakeMaterial("BossChest", color);
    });
    p.Reference("SkinnedMesh", &DropBox::SkinnedMesh);
}

void BindCoinUIDrop(PropertyBinder<CoinUIDrop>& p) {
    p.Reference("coinTarget", &CoinUIDrop::coinTarget);
    p.Reference("gemTarget", &CoinUIDrop::gemTarget);
    p.Reference("expTarget", &CoinUIDrop::expTarget);
    p.Field("coinIcon", &CoinUIDrop::coinIcon);
    p.Field("gemIcon", &CoinUIDrop::gemIcon);
    p.Field("expIcon", &CoinUIDrop::expIcon);
}

}  // namespace

// Makes the five component names known to the factory, so it has to run before templates that use
// them are built.
void RegisterLootComponents(platform::ComponentFactory& factory) {
    factory.Register<DropItem>("DropItem", [](PropertyBinder<DropItem>& p) { BindDropItem(p); });
    factory.Register<DropBox>("DropBox", [](PropertyBinder<DropBox>& p) { BindDropBox(p); });
    // Components with a single property are bound in place instead of through a function above.
    factory.Register<ChestManager>("ChestManager", [](PropertyBinder<ChestManager>& p) {
        p.Field("chestTemplate", &ChestManager::chestTemplate);
    });
    factory.Register<CoinUIDrop>("CoinUIDrop", [](PropertyBinder<CoinUIDrop>& p) { BindCoinUIDrop(p); });
    factory.Register<CoinAnim>("CoinAnim",
                               [](PropertyBinder<CoinAnim>& p) { p.Field("speed", &CoinAnim::speed); });
}

}  // namespace kaltor
