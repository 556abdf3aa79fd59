#pragma once
// A set of layers (bit i = layer i) that queries and collisions filter by. Layer names live in the
// PhysicsWorld so that game code can say "Enemy" instead of 9.

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace platform {

class PhysicsWorld;

struct LayerMask {
    uint32_t bits = 0;

    static constexpr LayerMask None() { return {0u}; }
    static constexpr LayerMask All() { return {~0u}; }
    // Layers outside 0..31 are reported and left out.
    static LayerMask Of(std::initializer_list<int> layers);
    // Unknown names are reported once each and left out.
    static LayerMask FromNames(const PhysicsWorld& world, std::initializer_list<std::string_view> names);
    // The layer carrying `name` in the world's table, or -1.
    static int NameToLayer(const PhysicsWorld& world, std::string_view name);

    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer & 1u) != 0; }
    LayerMask With(int layer) const;
    LayerMask Without(int layer) const;

    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return {a.bits | b.bits}; }
    friend constexpr LayerMask operator&(LayerMask a, LayerMask b) { return {a.bits & b.bits}; }
    friend constexpr LayerMask operator~(LayerMask a) { return {~a.bits}; }
    friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

}  // namespace platform
