/*
 * Builds an equipment pickup's template path, so digit 3 gives "Drop/Equipment_3".
 */
#include "loot/drop_plan.h"

namespace kaltor {

std::string EquipmentPickup(int qualityDigit) {
    return "Drop/Equipment_" + std::to_string(qualityDigit);
}

}  // namespace kaltor
