/*
 * Builds layer masks from numbers or names, one bit per layer, leaving out what it can't place
 * instead of failing. Numbers pass a range check before they are shifted; names go through the
 * world's table.
 */
#include "platform/physics/layer_mask.h"

#include "platform/log.h"
#include "platform/physics/physics_world.h"

#include <string>

namespace platform {

namespace {
bool CheckLayer(int layer) {
    if (layer >= 0 && layer < 32) return true;
    LogWarning("layer {} is outside 0..31 and was left out of the layer mask", layer);
    return false;
}
}  // namespace

LayerMask LayerMask::Of(std::initializer_list<int> layers) {
    LayerMask mask;
    // Of({0, 3}) sets the bits worth 1 and 8, giving 9; an empty list gives an empty mask.
    for (int layer : layers)
        if (CheckLayer(layer)) mask.bits |= 1u << layer;
    return mask;
}

LayerMask LayerMask::FromNames(const PhysicsWorld& world, std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        int layer = world.NameToLayer(name);
        if (layer < 0) {
            LogOnce(
                LogLevel::Warning, "layer-name:" + std::string(name),
                fmt::format("no layer is named '{}'; name it with PhysicsWorld::SetLayerName first. It was "
                            "left out of the layer mask",
                            name));
            continue;
        }
        mask.bits |= 1u << layer;
    }
    return mask;
}

int LayerMask::NameToLayer(const PhysicsWorld& world, std::string_view name) {
    return world.NameToLayer(name);
}

LayerMask LayerMask::With(int layer) const {
    // The check comes first because shifting a 32-bit value by 32 or more is undefined; a refused
    // layer returns the mask unchanged.
    return CheckLayer(layer) ? LayerMask{bits | 1u << layer} : *this;
}

LayerMask LayerMask::Without(int layer) const {
    return CheckLayer(layer) ? LayerMask{bits & ~(1u << layer)} : *this;
}

}  // namespace platform
