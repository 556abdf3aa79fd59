/*
 * Moves a blade through three states around target: it circles, strikes at enemy once its timer
 * has run long enough, and returns. Start draws the orbit, and Update does nothing while there is
 * no target. The timer is shared between rounds and is reset only when a strike begins.
 */
#include "combat/blade_parabola.h"

#include "combat/blade_steering.h"

#include "platform/engine.h"
#include "platform/random/random_system.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace kaltor {

using platform::Vec3;

void parabola::Start() {
    auto* random = engine().system<platform::RandomSystem>();
    r = random ? random->source().Range(1.0f, 3.1f) : 2.0f;
    // Ties speed to radius, so that near blades circle faster: a radius of 1 gives 300 degrees per
    // second, 2 gives 200 and 3 gives 100.
    step = (4 - r) * 100;
    // Starts above the default attackCoolTimer of 0.5, so the first strike needs no wait.
    timer = 3;
}

void parabola::Update() {
    platform::GameObject* around = target.get();
    if (!around) return;
    const float dt = time().deltaTime();
    const Vec3 center = around->transform().position();
    platform::Transform& t = transform();
    platform::GameObject* foe = enemy.get();
    switch (state) {
        case Circling: {
            // Exactly on the centre there is no direction to turn, so the x axis stands in.
            const Vec3 offset = DirectionOr(t.position() - center, Vec3(1, 0, 0));
            const Vec3 turned = platform::YawRotation(step * dt) * offset;
            t.SetPosition(platform::Lerp(t.position(), center + turned * r, dt * backSpeed));
            const bool inFront = t.position().z > center.z;
            if (foe && platform::Distance(foe->transform().position(), center) <= attackdistance && inFront) {
                // Counts only while the enemy is near and the blade is on the larger z side;
                // otherwise the timer holds its value.
                timer += dt;
                if (timer > attackCoolTimer) {
                    timer = 0;
                    state = Striking;
                }
            }
            break;
        }
        case Striking: {
            if (!foe) {
                state = Returning;
                break;
            }
            const Vec3 at = foe->transform().position();
            MoveToward(t, at, attackSpeed * dt);
            if (platform::Distance(t.position(), at) < 0.2f) state = Returning;
            break;
        }
        case Returning: {
            MoveToward(t, center, attackSpeed * dt);
            if (platform::Distance(t.position(), center) < 1) state = Circling;
            break;
        }
        // state is a plain int, so any other value falls back to circling.
        default:
            state = Circling;
    }
}

}  // namespace kaltor
