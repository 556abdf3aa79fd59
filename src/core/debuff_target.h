#pragma once
// What a status effect may touch on the monster it was put on. The monster keeps its own speed
// fields and animator; an effect reads the base speed once, lowers the current one, slows the
// animations and checks that the monster is still in play before each step. Poison damage goes
// through the monster's ITakeDamage like every other hit.

namespace kaltor {

class DebuffTarget {
public:
    virtual ~DebuffTarget() = default;

    // The speed the monster has without any slow (its record's value).
    virtual float DebuffMaxSpeed() const = 0;
    // Sets the speed the monster moves at from now on.
    virtual void SetDebuffMoveSpeed(float speed) = 0;
    // Playback speed of the monster's animations (1 is normal).
    virtual void SetDebuffAnimatorSpeed(float speed) = 0;
    // False once the monster has left play (given back to the pool); an effect then stops touching it.
    virtual bool IsDebuffTargetActive() const = 0;

protected:
    DebuffTarget() = default;
    DebuffTarget(const DebuffTarget&) = default;
    DebuffTarget& operator=(const DebuffTarget&) = default;
};

}  // namespace kaltor
