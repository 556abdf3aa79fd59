/*
 * Connects the names used in template entries to the world's component types and their members.
 * The Bind functions pair entry names with members, and RegisterWorldComponents hands them to the
 * factory under the component's name. The strings are the contract with the template files:
 * renaming a member in code is harmless to them, while changing a string here needs the same
 * change in the templates.
 */
#include "world/world_components.h"

#include <string_view>
#include <utility>

#include "platform/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/templates/property_binder.h"
#include "platform/templates/template_values.h"
#include "platform/ui/rect_transform.h"
#include "world/chest_manager.h"
#include "world/chest_manager_box.h"
#include "world/coin_ui_drop.h"
#include "world/door.h"
#include "world/drop_item.h"
#include "world/home_re_hp.h"
#include "world/map_manager.h"
#include "world/room_model.h"

namespace platform {

// C++ wants a specialisation declared before its first use, so this stands above the bindings, and
// in the namespace of the primary template.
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
    // The template gives a colour but the box holds a material, so the value is converted on the
    // way in. The boss material below is made the same way under its own name.
    p.Apply<platform::Color>("material_def", [](DropBox& box, const platform::Color& color) {
        box.material_def = platform::MakeMaterial("Chest", color);
    });
    p.Apply<platform::Color>("material_boss", [](DropBox& box, const platform::Color& color) {
        box.material_boss = platform::MakeMaterial("BossChest", color);
    });
    p.Reference("SkinnedMesh", &DropBox::SkinnedMesh);
}

// Each reward kind has two entries, a target bound as a reference and an icon bound as a plain
// field.
void BindCoinUIDrop(PropertyBinder<CoinUIDrop>& p) {
    p.Reference("coinTarget", &CoinUIDrop::coinTarget);
    p.Reference("gemTarget", &CoinUIDrop::gemTarget);
    p.Reference("expTarget", &CoinUIDrop::expTarget);
    p.Field("coinIcon", &CoinUIDrop::coinIcon);
    p.Field("gemIcon", &CoinUIDrop::gemIcon);
    p.Field("expIcon", &CoinUIDrop::expIcon);
}

}  // namespace

void RegisterWorldComponents(platform::ComponentFactory& factory) {
    factory.Register<DropItem>("DropItem", [](PropertyBinder<DropItem>& p) { BindDropItem(p); });
    factory.Register<DropBox>("DropBox", [](PropertyBinder<DropBox>& p) { BindDropBox(p); });
    factory.Register<ChestManager>("ChestManager", [](PropertyBinder<ChestManager>& p) {
        p.Field("chestTemplate", &ChestManager::chestTemplate);
    });
    factory.Register<CoinUIDrop>("CoinUIDrop", [](PropertyBinder<CoinUIDrop>& p) { BindCoinUIDrop(p); });
    factory.Register<CoinAnim>("CoinAnim",
                               [](PropertyBinder<CoinAnim>& p) { p.Field("speed", &CoinAnim::speed); });
    // A door finds its barriers, texts, particles and collider among its children by name.
    factory.Register<Door>("Door",
                           [](PropertyBinder<Door>& p) { p.Field("npcTemplate", &Door::npcTemplate); });
    // The id is a plain int, so Field binds it; text is a Ref to a TextMesh and goes through
    // Reference. The id from a template is replaced when the room takes its table row, and the
    // doors and spawn points are filled in by the wiring, so they have no entry here.
    factory.Register<RoomModel>("RoomModel", [](PropertyBinder<RoomModel>& p) {
        p.Field("id", &RoomModel::id);
        p.Reference("text", &RoomModel::text);
    });
    // No binder: the room and bridge lists are filled by ConnectRooms after it adds the component.
    factory.Register<MapManager>("MapManager");
    factory.Register<HomeReHp>("HomeReHp");
}

}  // namespace kaltor
