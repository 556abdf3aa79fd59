// A collider's pose is read in one walk down its parent chain; it must give what the transform's own
// getters give, to the bit, or blocking and trigger reports would drift from the scene.

#include "platform/physics/physics_test_scene.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace platform {
namespace {

using testing::PhysicsScene;

// Compares the bytes and not the values, so 0.0 and -0.0 count as different, which == would let
// pass.
bool SameBits(const Vec3& a, const Vec3& b) {
    return std::memcmp(&a, &b, sizeof(Vec3)) == 0;
}

TEST(PhysicsColliderPose, OneWalkDownTheChainMatchesTheTransformGettersToTheBit) {
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> place(-50, 50), turn(-180, 180), size(0.25f, 3);
    for (int depth : {1, 2, 3, 5, 8, 20}) {
        SCOPED_TRACE(depth);
        PhysicsScene s;
        Transform* parent = nullptr;
        for (int level = 0; level < depth; ++level) {
            GameObject& o = s.Object("level" + std::to_string(level), {0, 0, 0});
            // The parent is set before the local pose, so the random values below are relative to
            // it. Each level adds a turn about y and an uneven scale, and the errors of each
            // product build up with depth.
            if (parent) o.transform().SetParent(parent, false);
            o.transform().SetLocalPosition({place(rng), place(rng), place(rng)});
            o.transform().SetLocalEulerAngles({0, turn(rng), 0});
            o.transform().SetLocalScale({size(rng), size(rng), size(rng)});
            parent = &o.transform();
        }
        GameObject& leaf = s.Object("leaf", {0, 0, 0});
        leaf.transform().SetParent(parent, false);
        leaf.transform().SetLocalPosition({place(rng), place(rng), place(rng)});
        leaf.transform().SetLocalEulerAngles({0, turn(rng), 0});
        auto& box = leaf.AddComponent<BoxCollider>();
        box.center = {0.3f, 1.1f, -0.7f};
        box.size = {1, 2, 3};
        auto& ball = leaf.AddComponent<SphereCollider>();

        const Transform& t = leaf.transform();
        const WorldShape boxShape = box.worldShape();
        // Scales the offset, then rotates it, then adds the position. Float results depend on how
        // the steps are grouped, so an equal formula in another order could differ in the last
        // bits.
        EXPECT_TRUE(
            SameBits(boxShape.center, t.position() + t.rotation() * (t.lossyScale() * box.center.value())));
        EXPECT_TRUE(SameBits(boxShape.halfExtents, box.size.value() * glm::abs(t.lossyScale()) * 0.5f));
        // The ball is given no centre, so its shape must sit exactly at the leaf's own position.
        EXPECT_TRUE(SameBits(ball.worldShape().center, t.position()));
    }
}

}  // namespace
}  // namespace platform
