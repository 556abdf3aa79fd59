#pragma once
// Falling strikes: one on the hero's spot and the rest in a ring around it, each marking the ground
// and falling after the wind-up.

#include "enemies/enemy_attack.h"

#include "platform/math.h"

#include <string>

namespace kaltor {

inline constexpr float kStrikeFallbackReach = 5;  // ahead of the monster when there is no hero

class EnemyAttackDrop : public EnemyAttack {
public:
    int attack = 0;
    platform::Vec3 target{0.0f};
    std::string strikeTemplate;  // falling-strike template path
    int bulletSize = 1;
    float bulletDistance = 3;
    float waitTimer = 0;  // not used
    float minusAngle = 0;

    void Init(const std::string& path, float h, float d) override;
    void Fire(int dam, float waitTime) override;
    void Stop() override;

protected:
    void OnDestroy() override;

private:
    void StrikeAt(const platform::Vec3& at, float waitTime);
};

}  // namespace kaltor
