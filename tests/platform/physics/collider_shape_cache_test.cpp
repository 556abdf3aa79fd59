// A collider's shape is remembered between reads; these cases change one input at a time after a
// read and check that the next query sees the shape where it is now, never the remembered one.

#include "platform/physics/physics_test_scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace platform {
namespace {

using testing::PhysicsScene;

// Names of the objects the sphere query finds, in the order it gives them.
std::vector<std::string> Found(const PhysicsWorld& world, const Vec3& at, float radius) {
    // The order is kept as the query gives it, since callers compare the whole list and not just
    // its members.
    std::vector<std::string> names;
    for (Collider* c : world.OverlapSphere(at, radius)) names.push_back(c->gameObject().name());
    return names;
}

// One row of the table: `apply` makes the edit through the room or the crate, and `crateNow` is a
// point the crate covers afterwards but not before. The default fits changes that carry or stretch
// the crate to x = 20; the half turns give a point of their own.
struct Change {
    const char* what;
    std::function<void(GameObject& room, GameObject& crate)> apply;
    Vec3 crateNow{20, 0, 0};
};

class ColliderShapeCache : public ::testing::TestWithParam<Change> {};

// The crate is a unit box at x = 10 (under a room at the origin); every change puts some part of it
// somewhere else, at x = 20 unless the case says otherwise.
TEST_P(ColliderShapeCache, AChangeAfterAReadIsSeenByTheNextQuery) {
    PhysicsScene s;
    GameObject& room = s.Object("room", {0, 0, 0});
    // The box reaches from x = 9.5 to 10.5, so a probe of radius 0.1 at x = 10 is well inside it
    // and one at x = 20 is far off.
    GameObject& crate = s.Box("crate", {10, 0, 0}, Vec3(1), false);
    // The room stands unturned and unscaled at the origin, so the crate's local and world
    // positions are both x = 10. The expected points of the parent cases rest on that.
    crate.transform().SetParent(&room.transform());
    // A second root without a collider: it gives one case a new parent, and the query at the same
    // spot still finds the crate alone.
    s.Object("other room", {10, 0, 0});
    const Vec3 now = GetParam().crateNow;
    // This query is the read that makes the shape worth remembering. It has to come before the
    // change, or there would be nothing stale to catch.
    ASSERT_EQ(Found(s.world, {10, 0, 0}, 0.1f), std::vector<std::string>{"crate"});
    // Shows the point is free beforehand; otherwise a crate that covered it all along would pass
    // below.
    ASSERT_TRUE(Found(s.world, now, 0.1f).empty());

    GetParam().apply(room, crate);

    // Asked before any frame runs, so the change has to be noticed by the query itself and not by
    // a later step.
    EXPECT_EQ(Found(s.world, now, 0.1f), std::vector<std::string>{"crate"});
    s.engine.RunFrames(1);
    EXPECT_EQ(Found(s.world, now, 0.1f), std::vector<std::string>{"crate"}) << "after a fixed step too";
}

// Looks among the root objects only. An unknown name gives back `from`; in the case below the
// crate would then stay under its old room at x = 10 and the test would fail, not crash.
GameObject& Find(GameObject& from, const char* name) {
    for (GameObject* root : from.scene().RootObjects())
        if (root->name() == name) return *root;
    return from;
}

// Each row is run as a test of its own with a new scene, so no change builds on another.
INSTANTIATE_TEST_SUITE_P(
    EveryInput, ColliderShapeCache,
    ::testing::Values(Change{"own position",
                             [](GameObject&, GameObject& c) {
                                 c.transform().SetPosition({20, 0, 0});
                             }},
                      Change{"own local position",
                             [](GameObject&, GameObject& c) {
                                 c.transform().SetLocalPosition({20, 0, 0});
                             }},
                      Change{"parent moved",
                             [](GameObject& r, GameObject&) {
                                 // The crate keeps local x = 10 under a room now at 10, which
                                 // makes 20.
                                 r.transform().SetPosition({10, 0, 0});
                             }},
                      Change{"parent turned",
                             [](GameObject& r, GameObject&) {
                                 // Half a turn about y takes (10, 0, 0) to (-10, 0, 0), hence the
                                 // probe on the other side.
                                 r.transform().SetEulerAngles({0, 180, 0});
                             },
                             {-10, 0, 0}},
                      Change{"parent rotated",
                             [](GameObject& r, GameObject&) {
                                 r.transform().Rotate({0, 180, 0});
                             },
                             {-10, 0, 0}},
                      Change{"parent scaled",
                             [](GameObject& r, GameObject&) { r.transform().SetLocalScale(Vec3(2)); }},
                      Change{"box grown",
                             [](GameObject&, GameObject& c) {
                                 // The position stays at 10 while the half size becomes 10.5, so
                                 // the box runs from -0.5 to 20.5 and takes in x = 20.
                                 c.GetComponent<BoxCollider>()->size = {21, 1, 1};
                             }},
                      Change{"centre moved",
                             [](GameObject&, GameObject& c) {
                                 // The offset adds to the object's position, 10 + 10, though the
                                 // transform itself is untouched.
                                 c.GetComponent<BoxCollider>()->center = {10, 0, 0};
                             }},
                      Change{"moved under a parent elsewhere",
                             [](GameObject& r, GameObject& c) {
                                 // Passing false keeps the local position, so 10 under a room at
                                 // 10 gives 20. Keeping the world position would leave the crate
                                 // where it was.
                                 c.transform().SetParent(&Find(r, "other room").transform(), false);
                             }},
                      Change{"grandparent moved",
                             [](GameObject& r, GameObject&) {
                                 // The new top is put in above the room before it moves, so its
                                 // shift has to pass through two levels to reach the crate.
                                 GameObject& top = r.scene().CreateObject("top");
                                 r.transform().SetParent(&top.transform());
                                 top.transform().SetPosition({10, 0, 0});
                             }}),
    [](const ::testing::TestParamInfo<Change>& info) {
        // GoogleTest takes only letters, digits and underscores in these names, so "parent moved"
        // becomes "parent_moved".
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST(ColliderShapeCacheShapes, SphereAndCapsuleSizesAreSeenAfterARead) {
    PhysicsScene s;
    GameObject& ball = s.Sphere("ball", {0, 0, 0}, 0.5f, false);
    GameObject& pole = s.Object("pole", {0, 0, 10});
    auto& capsule = pole.AddComponent<CapsuleCollider>();
    // Both queries read the shapes at their first sizes, and show that neither reaches its probe
    // yet.
    ASSERT_TRUE(Found(s.world, {3, 0, 0}, 0.1f).empty());
    ASSERT_TRUE(Found(s.world, {0, 4, 10}, 0.1f).empty());

    // The sizes are plain fields, so no setter runs that could announce the change. The ball now
    // reaches x = 3.5, and a height of 10 takes the pole 5 above its centre, past the probes at 3
    // and 4.
    ball.GetComponent<SphereCollider>()->radius = 3.5f;
    capsule.height = 10.0f;
    EXPECT_EQ(Found(s.world, {3, 0, 0}, 0.1f), std::vector<std::string>{"ball"});
    EXPECT_EQ(Found(s.world, {0, 4, 10}, 0.1f), std::vector<std::string>{"pole"});
}

TEST(ColliderShapeCacheShapes, AWallMovedBetweenStepsBlocksWhereItIsNow) {
    PhysicsScene s;
    GameObject& wall = s.Box("wall", {5, 1, 0}, {1, 2, 10}, false);
    GameObject& hero = s.Object("hero", {0, 0, 0});
    auto& controller = hero.AddComponent<CharacterController>();
    // Frames run with the wall at x = 5 first, so its earlier place has been through the world's
    // steps.
    s.engine.RunFrames(2);
    controller.Move({2, 0, 0});
    EXPECT_NEAR(hero.transform().position().x, 2.0f, 1e-4f) << "the wall is far away yet";

    // No frame runs between this and the next move. The hero at x = 2 already touches the new
    // face, 2 + 0.5 = 2.5; against the old face at 4.5 it could have gone on to x = 4.
    wall.transform().SetPosition({3, 1, 0});
    controller.Move({2, 0, 0});
    // The wall's near face is at 2.5 now, and the capsule's radius is 0.5.
    EXPECT_NEAR(hero.transform().position().x, 2.0f, 0.02f) << "blocked by the wall where it stands now";
    EXPECT_TRUE(Has(controller.collisionFlags(), CollisionFlags::Sides));
}

TEST(TransformVersion, EverySetterAndReparentChangesTheWorldVersionOfTheChildren) {
    Engine engine;
    GameObject& parent = engine.scene().CreateObject("parent");
    GameObject& child = engine.scene().CreateObject("child", &parent.transform());
    // The entries run in this order and each starts from what the last one left. Every one gives a
    // value or parent unlike the current one, so writing the same value again is not covered. The
    // last two take the child off its parent and put it back.
    const std::vector<std::function<void()>> changes = {
        [&] {
            parent.transform().SetLocalPosition({1, 0, 0});
        },
        [&] {
            parent.transform().SetPosition({2, 0, 0});
        },
        [&] {
            parent.transform().SetLocalRotation(FromEulerDegrees({0, 10, 0}));
        },
        [&] {
            parent.transform().SetRotation(FromEulerDegrees({0, 20, 0}));
        },
        [&] {
            parent.transform().SetLocalEulerAngles({0, 30, 0});
        },
        [&] {
            parent.transform().SetEulerAngles({0, 40, 0});
        },
        [&] {
            parent.transform().Rotate({0, 5, 0});
        },
        [&] {
            parent.transform().Translate({1, 0, 0});
        },
        [&] {
            parent.transform().LookAt({0, 0, 50});
        },
        [&] { parent.transform().SetLocalScale(Vec3(3)); },
        [&] { child.transform().SetParent(nullptr); },
        [&] { child.transform().SetParent(&parent.transform(), false); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        // The version is read on the child although most changes are made to the parent: a child's
        // world place depends on its ancestors, so their changes must show here. It has to grow,
        // not merely differ, so an older number cannot come round again.
        const uint64_t before = child.transform().worldVersion();
        changes[i]();
        EXPECT_GT(child.transform().worldVersion(), before) << "change " << i;
    }
    // If reading raised the version, anyone comparing versions would take every read for a change.
    const uint64_t settled = child.transform().worldVersion();
    (void)child.transform().position();
    (void)parent.transform().lossyScale();
    EXPECT_EQ(child.transform().worldVersion(), settled) << "reading changes nothing";
}

}  // namespace
}  // namespace platform
