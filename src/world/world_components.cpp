#include "world/world_components.h"

#include "platform/render/text_mesh.h"
#include "platform/templates/property_binder.h"
#include "world/door.h"
#include "world/home_re_hp.h"
#include "world/map_manager.h"
#include "world/room_model.h"

namespace kaltor {

using platform::PropertyBinder;

void RegisterWorldComponents(platform::ComponentFactory& factory) {
    // A door finds its barriers, texts, particles and collider among its children by name.
    factory.Register<Door>("Door",
                           [](PropertyBinder<Door>& p) { p.Field("npcTemplate", &Door::npcTemplate); });
    factory.Register<RoomModel>("RoomModel", [](PropertyBinder<RoomModel>& p) {
        p.Field("id", &RoomModel::id);
        p.Reference("text", &RoomModel::text);
    });
    factory.Register<MapManager>("MapManager");
    factory.Register<HomeReHp>("HomeReHp");
}

}  // namespace kaltor
