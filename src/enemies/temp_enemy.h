#pragma once
// The scripted monster of the opening story. It is placed in the story scene rather than spawned:
// it has no spawn point and is not pooled, counts as a plain ground melee monster, starts wounded
// (200 of 500) so the first fight is short, and drops a single coin. Besides the fixed-step chase
// machine it runs a second, looser pass every frame (always at its base notice distance, never
// parked, the attack clock always started 0.3 s short), so it closes in and strikes faster than a
// spawned monster with the same numbers.

#include "enemies/enemy.h"

#include <functional>

namespace kaltor {

inline constexpr int kStoryEnemyAttack = 8;
inline constexpr int kStoryEnemyHp = 500;
inline constexpr int kStoryEnemyStartHp = 200;
inline constexpr int kStoryEnemyCoin = 10;
inline constexpr float kStoryCoinScatter = 2;  // the coin lands up to this far off on x and z

class TempEnemy : public Enemy {
public:
    std::function<void()> action_Die;  // the story's next step

    // Makes the story monster's coin pickup worth `value` at `at`; the loot pickups set it. Empty:
    // the coin is not dropped.
    static inline std::function<void(const platform::Vec3& at, int value)> dropCoin;

    using Enemy::InitEnemy;
    void InitEnemy(int level, EnemySpawnPoint* spwaner, int coin, int gem, int ston, bool isSplite) override;
    EnemyType GetEnemyType() const override { return EnemyType::def; }
    EnemyAttackType GetAttackType() const override { return EnemyAttackType::combat; }
    EnemyMoveType GetMoveType() const override { return EnemyMoveType::ground; }
    void Die() override;

protected:
    void Update() override;
};

}  // namespace kaltor
