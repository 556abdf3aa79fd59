/*
 * Checks the geometry of sphere, box and capsule colliders through two tables and one test of a
 * parent chain. A row describes its shapes as Placed values, which Make turns into real objects,
 * so position, turn, scale and centre offset pass through the transform before anything is
 * measured. The overlap table compares world shapes directly in both orders, while the ray table
 * goes through the world's Raycast. Many rows come in pairs just inside and just outside a limit,
 * so a small error in size or distance changes an answer.
 */
#include "platform/physics/physics_test_scene.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using testing::PhysicsScene;

// Decides which collider Make adds and how it reads `dims`.
enum class Kind { Sphere, Box, Capsule };

// A collider as the game would place it: `dims` is the box size, or (radius, height) otherwise.
struct Placed {
    Kind kind;
    Vec3 at;
    Vec3 dims;
    // In degrees about the y axis.
    float yaw = 0;
    Vec3 scale{1.0f};
    // An offset in the object's own space, so it turns with `yaw`.
    Vec3 center{0.0f};
};

Placed Ball(Vec3 at, float r) {
    return {Kind::Sphere, at, {r, 0, 0}};
}
// `size` is the full edge length: a crate of size 2 reaches 1 from its centre.
Placed Crate(Vec3 at, Vec3 size, float yaw = 0) {
    return {Kind::Box, at, size, yaw};
}
// `h` is the whole height with both caps. Radius 0.5 and height 2 put the tips at y = 1 and -1 and
// leave a straight core from -0.5 to 0.5.
Placed Pill(Vec3 at, float r, float h) {
    return {Kind::Capsule, at, {r, h, 0}};
}
// Works on its own copy, so it can wrap any of the builders above inside a table row.
Placed Scaled(Placed p, Vec3 scale) {
    p.scale = scale;
    return p;
}
// Sets the turn as well as the centre, replacing any yaw the shape had.
Placed Offset(Placed p, Vec3 center, float yaw) {
    p.center = center;
    p.yaw = yaw;
    return p;
}

// The scene owns the object, so the returned collider must not be used after `s` is gone. Sizes
// are set unscaled; the scale goes on the transform and reaches the shape from there.
Collider& Make(PhysicsScene& s, const Placed& p) {
    GameObject& o = s.Object("shape", p.at);
    o.transform().SetRotation(YawRotation(p.yaw));
    o.transform().SetLocalScale(p.scale);
    Collider* c = nullptr;
    switch (p.kind) {
        case Kind::Sphere:
            c = &o.AddComponent<SphereCollider>();
            static_cast<SphereCollider*>(c)->radius = p.dims.x;
            break;
        case Kind::Box:
            c = &o.AddComponent<BoxCollider>();
            static_cast<BoxCollider*>(c)->size = p.dims;
            break;
        case Kind::Capsule: {
            auto& k = o.AddComponent<CapsuleCollider>();
            k.radius = p.dims.x;
            k.height = p.dims.y;
            c = &k;
            break;
        }
    }
    // All three kinds share this field, so it is set once through the base type.
    c->center = p.center;
    return *c;
}

struct OverlapCase {
    const char* name;
    Placed a, b;
    bool overlap;
};

TEST(PhysicsShapes, OverlapTable) {
    // Reaches 1 along each axis, but its corners are 1.414 from the centre in the x/z plane.
    // Turned by 45 degrees, a corner points along x and meets a ball whose near side is at 1.6 -
    // 0.25 = 1.35; unturned, the face stops at 1. Off the edge at (1, 1), a ball at (1.3, 1.3) is
    // 0.424 away, so radius 0.4 misses and 0.45 hits.
    const Vec3 cube{2, 2, 2};
    // A scale of {1, 1, 3} makes a ball of 0.5 into one of 1.5 in all directions, so it reaches up
    // to 1.45 but not 1.55. In the slanted capsule rows the nearest core ends are 0.8 apart in x
    // and 0.55 or 0.65 in y: 0.971 is under the summed radii of 1, 1.031 is over. An offset of {0,
    // 0, 2} turned by 90 degrees lands at x = 2.
    const OverlapCase cases[] = {
        {"spheres just touching inside", Ball({0, 0, 0}, 0.5f), Ball({0.99f, 0, 0}, 0.5f), true},
        {"spheres just apart", Ball({0, 0, 0}, 0.5f), Ball({1.01f, 0, 0}, 0.5f), false},
        {"sphere radius grows with the x/z scale", Scaled(Ball({0, 0, 0}, 0.5f), {1, 1, 3}),
         Ball({0, 1.55f, 0}, 0.1f), true},
        {"scaled sphere still has an edge", Scaled(Ball({0, 0, 0}, 0.5f), {1, 1, 3}),
         Ball({0, 1.65f, 0}, 0.1f), false},
        {"sphere radius does not follow the y scale", Scaled(Ball({0, 0, 0}, 0.5f), {1, 3, 1}),
         Ball({0, 0.65f, 0}, 0.1f), false},

        {"sphere at a box face", Crate({0, 0, 0}, cube), Ball({1.45f, 0, 0}, 0.5f), true},
        {"sphere off a box face", Crate({0, 0, 0}, cube), Ball({1.55f, 0, 0}, 0.5f), false},
        {"sphere off a box edge (inside its bounds)", Crate({0, 0, 0}, cube), Ball({1.3f, 1.3f, 0}, 0.4f),
         false},
        {"sphere on a box edge", Crate({0, 0, 0}, cube), Ball({1.3f, 1.3f, 0}, 0.45f), true},
        {"sphere near an unturned box corner", Crate({0, 0, 0}, cube), Ball({1.1f, 0, 1.1f}, 0.5f), true},
        {"turning the box moves that corner away", Crate({0, 0, 0}, cube, 45), Ball({1.1f, 0, 1.1f}, 0.5f),
         false},
        {"turning the box brings its corner out along x", Crate({0, 0, 0}, cube, 45),
         Ball({1.6f, 0, 0}, 0.25f), true},
        {"unturned, that corner is not there", Crate({0, 0, 0}, cube), Ball({1.6f, 0, 0}, 0.25f), false},
        {"box size grows with scale per axis", Scaled(Crate({0, 0, 0}, {1, 1, 1}), {4, 1, 1}),
         Ball({2.2f, 0, 0}, 0.3f), true},
        {"box centre offset turns with the object", Offset(Crate({0, 0, 0}, {1, 1, 1}), {0, 0, 2}, 90),
         Ball({2, 0, 0}, 0.1f), true},
        {"box centre offset is not left in place", Offset(Crate({0, 0, 0}, {1, 1, 1}), {0, 0, 2}, 90),
         Ball({0, 0, 2}, 0.1f), false},

        {"sphere beside a capsule's core", Pill({0, 0, 0}, 0.5f, 2), Ball({0.95f, 0, 0}, 0.5f), true},
        {"sphere above a capsule's cap", Pill({0, 0, 0}, 0.5f, 2), Ball({0, 1.9f, 0}, 0.5f), false},
        {"sphere on a capsule's cap", Pill({0, 0, 0}, 0.5f, 2), Ball({0, 1.45f, 0}, 0.5f), true},
        {"capsule radius follows x/z scale, not y", Scaled(Pill({0, 0, 0}, 0.5f, 2), {2, 1, 1}),
         Ball({1.05f, 0, 0}, 0.1f), true},
        {"capsule height follows y scale", Scaled(Pill({0, 0, 0}, 0.5f, 2), {1, 2, 1}),
         Ball({0, 2.05f, 0}, 0.1f), true},
        {"capsule stays upright when the object turns", Offset(Pill({0, 0, 0}, 0.5f, 4), {0, 0, 0}, 90),
         Ball({0, 1.9f, 0}, 0.2f), true},

        {"capsules side by side", Pill({0, 0, 0}, 0.5f, 2), Pill({0.99f, 0, 0}, 0.5f, 2), true},
        {"capsules one above the other, apart", Pill({0, 0, 0}, 0.5f, 2), Pill({0, 2.99f, 0}, 0.5f, 2),
         false},
        {"capsules one above the other, caps touching", Pill({0, 0, 0}, 0.5f, 2),
         Pill({0, 1.99f, 0}, 0.5f, 2), true},
        {"capsules caps meeting on a slant", Pill({0, 0, 0}, 0.5f, 2), Pill({0.8f, 1.55f, 0}, 0.5f, 2), true},
        {"capsules caps missing on a slant", Pill({0, 0, 0}, 0.5f, 2), Pill({0.8f, 1.65f, 0}, 0.5f, 2),
         false},

        {"capsule standing on a box", Crate({0, 0.5f, 0}, {4, 1, 4}), Pill({0, 1.95f, 0}, 0.5f, 2), true},
        {"capsule just above a box", Crate({0, 0.5f, 0}, {4, 1, 4}), Pill({0, 2.05f, 0}, 0.5f, 2), false},
        {"capsule beside a turned box's corner", Crate({0, 0, 0}, cube, 45), Pill({1.8f, 0, 0}, 0.5f, 2),
         true},
        {"capsule off a turned box's face", Crate({0, 0, 0}, cube, 45), Pill({1.2f, 0, 1.2f}, 0.5f, 2),
         false},

        {"boxes whose bounds meet but which do not", Crate({0, 0, 0}, cube, 45),
         Crate({1.6f, 0, 1.6f}, {1, 1, 1}), false},
        {"turned box reaching into another", Crate({0, 0, 0}, cube, 45), Crate({1.2f, 0, 0}, {1, 1, 1}),
         true},
        {"boxes stacked, apart", Crate({0, 0, 0}, cube), Crate({0, 2.1f, 0}, cube), false},
        {"boxes stacked, overlapping", Crate({0, 0, 0}, cube), Crate({0, 1.9f, 0}, cube), true},
        {"boxes both turned, edges crossing", Crate({0, 0, 0}, {4, 1, 0.2f}, 30),
         Crate({0, 0, 0}, {4, 1, 0.2f}, 120), true},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        Collider& a = Make(s, c.a);
        Collider& b = Make(s, c.b);
        // Asked both ways because the two shapes may be of different kinds, and the answer must
        // not depend on which comes first.
        EXPECT_EQ(Overlaps(a.worldShape(), b.worldShape()), c.overlap);
        EXPECT_EQ(Overlaps(b.worldShape(), a.worldShape()), c.overlap) << "the test is the same both ways";
        // Holds in one direction only: bounds may meet while the shapes do not. The cube turned by
        // 45 degrees has bounds out to 1.414, past the small crate's corner at (1.1, 1.1), yet its
        // slanted face is 1 from the centre and that corner 1.556.
        if (c.overlap) {
            EXPECT_TRUE(a.bounds().Overlaps(b.bounds())) << "bounds hold their shape";
        }
    }
}

TEST(PhysicsShapes, WorldShapeFollowsTheParentChain) {
    PhysicsScene s;
    GameObject& parent = s.Object("monster", {10, 0, 0});
    parent.transform().SetLocalScale(Vec3(2));
    parent.transform().SetRotation(YawRotation(90));
    GameObject& child = s.scene().CreateObject("model", &parent.transform());
    // One unit along the parent's z is doubled by its scale and turned onto world x, so the centre
    // is 10 + 2 = 12.
    child.transform().SetLocalPosition({0, 0, 1});
    auto& sphere = child.AddComponent<SphereCollider>();
    sphere.radius = 0.5f;
    WorldShape w = sphere.worldShape();
    EXPECT_NEAR(w.center.x, 12.0f, 1e-5f) << "local +z of a parent turned 90 degrees is world +x, times 2";
    EXPECT_NEAR(w.center.z, 0.0f, 1e-5f);
    // The parent's scale reaches the radius too: 0.5 times 2.
    EXPECT_FLOAT_EQ(w.radius, 1.0f);
    // Only the parent moves, after the child's shape has been read; the next read must give 0 + 2.
    parent.transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(sphere.worldShape().center.x, 2.0f, 1e-5f) << "read fresh from the transform";
}

// `distance` and `normal` are compared only where `hit` is true, so rows that miss leave them at
// zero.
struct RayCase {
    const char* name;
    Placed target;
    Vec3 origin, direction;
    float maxDistance;
    bool hit;
    float distance;
    Vec3 normal;
};

TEST(PhysicsShapes, RayTable) {
    // The ball at 5 with radius 1 is met at 4, so a reach of 3.9 falls short. The box of size {4,
    // 2, 2} would be met at 3 unturned; after 90 degrees its short side lies along x, giving 4.
    // The capsule of height 3 has its tips at 1.5: from y = 10 the cap is 8.5 away, a level ray at
    // 0.9 meets the straight side at 4.5, and one at 1.6 passes over. A ray that starts inside a
    // ball or box does not hit it on the way out.
    const RayCase cases[] = {
        {"sphere straight on", Ball({5, 0, 0}, 1), {0, 0, 0}, {1, 0, 0}, 100, true, 4, {-1, 0, 0}},
        {"sphere, direction need not be unit",
         Ball({5, 0, 0}, 1),
         {0, 0, 0},
         {3, 0, 0},
         100,
         true,
         4,
         {-1, 0, 0}},
        {"sphere beyond the reach", Ball({5, 0, 0}, 1), {0, 0, 0}, {1, 0, 0}, 3.9f, false, 0, {}},
        {"sphere behind the ray", Ball({-5, 0, 0}, 1), {0, 0, 0}, {1, 0, 0}, 100, false, 0, {}},
        {"sphere missed to the side", Ball({5, 1.1f, 0}, 1), {0, 0, 0}, {1, 0, 0}, 100, false, 0, {}},
        {"starting inside a sphere", Ball({0, 0, 0}, 1), {0, 0, 0}, {1, 0, 0}, 100, false, 0, {}},
        {"box face", Crate({5, 0, 0}, {2, 2, 2}), {0, 0, 0}, {1, 0, 0}, 100, true, 4, {-1, 0, 0}},
        {"turned box: its long side now faces z",
         Crate({5, 0, 0}, {4, 2, 2}, 90),
         {0, 0, 0},
         {1, 0, 0},
         100,
         true,
         4,
         {-1, 0, 0}},
        {"box top from above",
         Crate({0, 0.5f, 0}, {2, 1, 2}),
         {0, 10, 0},
         {0, -1, 0},
         100,
         true,
         9,
         {0, 1, 0}},
        {"starting inside a box", Crate({0, 0, 0}, {2, 2, 2}), {0.5f, 0, 0}, {1, 0, 0}, 100, false, 0, {}},
        {"capsule side", Pill({5, 0, 0}, 0.5f, 3), {0, 0.9f, 0}, {1, 0, 0}, 100, true, 4.5f, {-1, 0, 0}},
        {"capsule cap from above",
         Pill({5, 0, 0}, 0.5f, 3),
         {5, 10, 0},
         {0, -1, 0},
         100,
         true,
         8.5f,
         {0, 1, 0}},
        {"capsule cap from below",
         Pill({5, 0, 0}, 0.5f, 3),
         {5, -10, 0},
         {0, 1, 0},
         100,
         true,
         8.5f,
         {0, -1, 0}},
        {"capsule missed above its cap",
         Pill({5, 0, 0}, 0.5f, 3),
         {0, 1.6f, 0},
         {1, 0, 0},
         100,
         false,
         0,
         {}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each row, since Raycast looks at the whole world and an earlier target
        // would get in the way.
        PhysicsScene s;
        Collider& target = Make(s, c.target);
        RaycastHit hit;
        // ASSERT leaves the test at the first wrong answer, so later rows are not tried and a hit
        // that was never filled is not read.
        ASSERT_EQ(s.world.Raycast(c.origin, c.direction, c.maxDistance, LayerMask::All(), hit), c.hit);
        if (!c.hit) continue;
        EXPECT_EQ(hit.collider, &target);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        // The length of the difference checks all three components against one tolerance.
        EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-4f);
        // The distance is in world units whatever the length of the direction: the row with {3, 0,
        // 0} still expects the point at x = 4, not 12.
        Vec3 expectedPoint = c.origin + glm::normalize(c.direction) * c.distance;
        EXPECT_NEAR(glm::length(hit.point - expectedPoint), 0.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace platform
