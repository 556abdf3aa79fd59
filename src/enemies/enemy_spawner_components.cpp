/*
 * Ties the component names found in templates to their classes; of the two, only the spawn point
 * has a property to bind, its label reference.
 */
#include "enemies/enemy_spawner_components.h"

#include "enemies/enemy_manager.h"
#include "enemies/enemy_spawner.h"

#include "platform/render/text_mesh.h"
#include "platform/templates/property_binder.h"

namespace kaltor {

void RegisterSpawnComponents(platform::ComponentFactory& factory) {
    factory.Register<EnemySpwaner>("EnemySpwaner", [](platform::PropertyBinder<EnemySpwaner>& p) {
        p.Reference("meshText", &EnemySpwaner::meshText);
    });
    factory.Register<EnemyManager>("EnemyManager");
}

}  // namespace kaltor
