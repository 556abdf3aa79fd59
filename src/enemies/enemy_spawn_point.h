#pragma once
// What a monster needs from the spawn point that made it: its class, which the monster catalogue
// cannot be trusted for (one catalogue record is shared by every point that names it, and holds the
// type of the point set up last), and where to report its death. The spawn point component derives
// from this.

#include "data/enemy_types.h"

#include "platform/math.h"
#include "platform/scene/component.h"

namespace kaltor {

class EnemySpawnPoint : public platform::Component {
public:
    // The point's own monster class.
    virtual EnemyType SpawnEnemyType() const = 0;
    virtual EnemyAttackType SpawnAttackType() const = 0;
    virtual EnemyMoveType SpawnMoveType() const = 0;
    // Its monster died at `position`: the drops and the respawn. `isSplite` is not used.
    virtual void isDie(const platform::Vec3& position, bool isSplite) = 0;
};

}  // namespace kaltor
