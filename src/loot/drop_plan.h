#pragma once
// What a kill or an opened chest leaves in the world, as plain data: the drop rules decide it, the
// pickup and chest code turns each entry into an object. Keeping the decision apart from the objects
// lets the rules run, and be checked, without a scene.

#include <string>
#include <vector>

#include "platform/math.h"

namespace kaltor {

enum class DropKind : int {
    coin = 0,       // count coins; id 0
    gem = 1,        // count gems; id 10001
    stone = 2,      // count talent stones; id 10002
    material = 3,   // a stack of count of material id
    equipment = 4,  // one piece of equipment (a pet too); count 1
    key = 5,        // one small key, id 10003, a bag item
    exp = 6,        // count experience; id 0
    chest = 7,      // a treasure chest: id its main item, count its coin argument
};

struct DropEntry {
    DropKind kind = DropKind::coin;
    // The pickup template ("Drop/Coin", "Drop/Equipment_3" ...); empty for a chest.
    std::string templatePath;
    int id = 0;     // the item id (see DropKind); a chest's main item
    int count = 0;  // the amount a pickup carries; a chest's coin argument
    platform::Vec3 position{0.0f};
    // Chests only: the monster's level, and whether it is a boss chest.
    int level = 0;
    bool boss = false;

    friend bool operator==(const DropEntry&, const DropEntry&) = default;
};

// In the order the objects are to be made.
using DropPlan = std::vector<DropEntry>;

// Pickup templates by resource path.
inline constexpr const char* kCoinPickup = "Drop/Coin";
inline constexpr const char* kGemPickup = "Drop/Gem";
inline constexpr const char* kStonePickup = "Drop/Stone";
inline constexpr const char* kMaterialPickup = "Drop/Mat";
inline constexpr const char* kKeyPickup = "Drop/Key";
inline constexpr const char* kExpPickup = "Drop/Exp";
// "Drop/Equipment_" + the quality digit; the frame colour of the pickup follows it.
std::string EquipmentPickup(int qualityDigit);

}  // namespace kaltor
