#pragma once
// Projectile volleys: a fan (or a row) of pooled projectiles formed in front of the monster and
// launched together or one by one, once per attack or on a schedule of several volleys.
//
// Stopping the weapon (a new attack, the monster's death) hands back the projectiles it formed but
// had not launched yet; left alone they hung in the air, inert, until the pool was cleared.
//
// With `_Line`, each wait of a volley schedule shows aiming lines: one per projectile, from the
// weapon 15 units out along the direction that projectile will take, drawn like `lineTemplate`
// (a line renderer of the template, or none) and `lineWidth` wide. They are the children
// "Liner_0", "Liner_1", ... made on first use and emptied whenever no wait is running.

#include "enemies/enemy_attack.h"

#include "platform/math.h"
#include "platform/scene/handle.h"
#include "platform/scene/routine.h"

#include <string>
#include <vector>

namespace platform {
class LineRenderer;
}  // namespace platform

namespace kaltor {

class EnemyBullet;

inline constexpr std::size_t kShortestProjectilePath = 10;
inline constexpr float kAimLineLength = 15;
inline constexpr std::string_view kAimLinePrefix = "Liner_";

class EnemyShootAttack : public EnemyAttack {
public:
    platform::Ref<platform::LineRenderer> lineTemplate;
    int attack = 0;
    std::string bulletTemplate;  // projectile template path
    int size = 5;
    float buildTimer = 0.1f;
    float distance = 1;
    float shotTimer = 0;
    float angleSpace = 10;
    float disSpace = 0.5f;
    bool angleByWord = false;
    float addHeight = 0;
    std::vector<float> timers{0.0f};
    bool _Line = false;
    float lineWidth = 0.15f;
    std::vector<platform::Ref<platform::LineRenderer>> lineRenderers;
    std::vector<platform::Ref<EnemyBullet>> moveTs;  // formed and not launched yet
    float waitTmer = 0;
    bool waitLong = false;
    bool minusTime = false;

    void Init(const std::string& path, float h, float d) override;
    void Fire(int dam, float waitTime) override;
    void Stop() override;

protected:
    void OnDestroy() override;

private:
    platform::Routine Volley();
    platform::Routine Schedule();
    EnemyBullet* Form(int index, const platform::Vec3& facing, float half, float width, bool shifted);
    platform::Routine Aim(float seconds);
    void MakeLines();
    void EmptyLines();
};

}  // namespace kaltor
