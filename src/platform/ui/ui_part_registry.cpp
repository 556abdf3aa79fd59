#include "platform/ui/ui_part_registry.h"

#include "platform/scene/game_object.h"

namespace platform {

bool ReachedFrom(const GameObject& root, const GameObject& object) {
    // An inactive node has no active descendant, so the first test settles most candidates.
    if (!object.activeInHierarchy()) return false;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (!o.alive()) return false;
        if (&o == &root) return true;
    }
    return false;
}

}  // namespace platform
