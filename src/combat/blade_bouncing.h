#pragma once
// The bouncing blade of the circling weapon. Launched beside the hero, it sets off 0.3 seconds later
// towards the monsters within 10 of the hero's target, visits them nearest first and starts again
// from the nearest, losing a tenth of its damage with each hit (down to 0.3), until its bounces are
// used up or no live monster is left; then it flies back and ends near the hero. With no monster
// about it flies straight for a second and comes back.

#include "combat/blade.h"

#include <string>
#include <vector>

namespace kaltor {

class KaltorCycle : public Kaltor {
public:
    static constexpr float kFireDelay = 0.3f;
    static constexpr float kSearchRadius = 10;
    static constexpr float kStraightSeconds = 1;  // flight with nothing to visit
    static constexpr float kReturnSpeed = 19;     // units per second
    static constexpr float kVisitSpeed = 16;      // units per second
    static constexpr float kHomeReach = 1.5f;     // it ends this near the hero
    static constexpr float kArrive = 0.38f;       // at a monster, among several
    static constexpr float kFar = 5;              // beyond this it eases in over timeLenght
    static constexpr float kGrownScale = 0.35f;
    static constexpr float kGrowSeconds = 0.35f;
    static constexpr float kLowestMinus = 0.3f;

    float mtimer = 0;
    bool back = false;
    int bounce = 0;                           // bounces left; the hit that takes it below 0 is the last
    std::string fx_hit;                       // hit effect template
    std::vector<platform::ObjectRef> enemis;  // monsters to visit
    bool moveForword = false;
    int moveindex = 0;
    float timeLenght = 0.5f;
    platform::ObjectRef otherGo;  // last monster hit

    void Init(float attack, const platform::Vec3& position, const platform::Quat& rotation) override;
    void Fire();
    void End() { back = true; }

protected:
    void Update() override;
    void OnHitMonster(ITakeDamage& td, platform::GameObject& monster) override;
    void ResetFlight() override;

private:
    // The monsters around `center` on the layer "Enemy" still tagged "Enemy", each once.
    std::vector<platform::ObjectRef> MonstersAround(const platform::Vec3& center) const;
    platform::Routine Bounce();
    // Drops dead monsters at `moveindex`; whether a live one is left there.
    bool SkipDeadAtIndex();
    void FinishBounce();
};

}  // namespace kaltor
