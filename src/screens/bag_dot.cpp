/*
 * Lights the dot when either equipment check says yes.
 */
#include "screens/bag_dot.h"

#include "progress/equipment_manager.h"

namespace kaltor {

bool BagDotShown() {
    return EquipmentManager::CanUpLevel() || EquipmentManager::CanCompose();
}

}  // namespace kaltor
