#pragma once
// An upright capsule that walks: it is moved by the game rather than by forces, stands on the ground
// plane (and on top of solid colliders), and slides along solid colliders instead of passing into
// them. For triggers it is a solid collider, so walking into a trigger zone reports enter.
//
// The defaults put the transform at the character's feet: a 2-unit capsule whose centre is 1 up.

#include "platform/physics/collider.h"

#include <cstdint>
#include <vector>

namespace platform {

enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(uint8_t(a) | uint8_t(b));
}
constexpr bool Has(CollisionFlags flags, CollisionFlags f) {
    return (uint8_t(flags) & uint8_t(f)) != 0;
}

class CharacterController : public Collider {
public:
    CharacterController() : Collider(true) { center = Vec3(0, 1, 0); }

    ShapeInput<float> radius{*this, 0.5f};
    ShapeInput<float> height{*this, 2.0f};
    // A gap this small still counts as touching, so a character at rest stays grounded.
    float skinWidth = 0.01f;

    // Walks with a horizontal velocity (units per second; y is left out) over this frame's deltaTime,
    // falling under gravity until it lands. Returns whether it stands on something.
    bool SimpleMove(const Vec3& velocity);
    // Moves by `delta` at once, with the same collisions and no gravity.
    CollisionFlags Move(const Vec3& delta);

    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }
    // Displacement of the last move over the deltaTime it was made in.
    Vec3 velocity() const { return velocity_; }
    // Vertical speed gathered by SimpleMove (negative while falling).
    float fallSpeed() const { return fallSpeed_; }

    WorldShape worldShape() const override;

private:
    // Reports (once) a move that cannot be made: a disabled controller, or a motion that is not finite.
    bool CanMove(const Vec3& motion) const;
    // Pushes the capsule out of the blockers (and up from the ground plane when `ground`).
    void Resolve(WorldShape& capsule, CollisionFlags& flags, bool ground) const;

    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    Vec3 velocity_{0.0f};
    float fallSpeed_ = 0;
    std::vector<WorldShape> blockers_;
};

}  // namespace platform
