#pragma once
// The physics layers the game puts its objects on. Templates write the number (a layer name is only
// known once the scene has named it, which may come after the templates are read), and the scene
// names the layer so that masks built from names agree with the number.

namespace kaltor {

// Monsters: the monster queries of the game manager and the blades look here.
inline constexpr int kEnemyLayer = 9;
inline constexpr const char* kEnemyLayerName = "Enemy";

}  // namespace kaltor
