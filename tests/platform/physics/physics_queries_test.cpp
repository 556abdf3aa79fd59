/*
 * Checks which colliders the world's sphere and ray queries report, and how layer masks and names
 * choose among them. Sphere results are compared as name lists, in creation order; a ray fills a
 * RaycastHit with the nearest hit that its mask and trigger setting allow. Changes to the scene
 * are followed by a query with no frame run in between, so activity, destruction and position must
 * count at once. The last test covers the masks by themselves, down to layers out of range.
 */
#include "platform/physics/physics_test_scene.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using testing::PhysicsScene;

std::vector<std::string> Names(const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->gameObject().name());
    return out;
}

using Names_ = std::vector<std::string>;

TEST(PhysicsQueries, OverlapSphereFiltersByLayerAndKeepsCreationOrder) {
    PhysicsScene s;
    // FromNames looks its names up in this world, so they must be set before the mask is built.
    s.world.SetLayerName(8, "Hero");
    s.world.SetLayerName(9, "Enemy");
    // Its centre is beyond the radius of 1.2, but its surface starts at 1.0: this query goes by
    // shape and not by position.
    s.Sphere("enemyFar", {1.5f, 0, 0}, 0.5f, false).SetLayer(9);
    s.Sphere("hero", {0, 0, 0}, 0.5f, false).SetLayer(8);
    s.Sphere("enemyNear", {0.5f, 0, 0}, 0.5f, false).SetLayer(9);
    // Left on layer 0, the one objects start on, which the mask of layer 0 below picks out.
    s.Sphere("floorThing", {0, 0, 1}, 0.5f, false);
    s.Sphere("outOfReach", {5, 0, 0}, 0.5f, false).SetLayer(9);

    EXPECT_EQ(Names(s.world.OverlapSphere({0, 0, 0}, 1.2f)),
              (Names_{"enemyFar", "hero", "enemyNear", "floorThing"}));
    EXPECT_EQ(Names(s.world.OverlapSphere({0, 0, 0}, 1.2f, LayerMask::Of({9}))),
              (Names_{"enemyFar", "enemyNear"}));
    EXPECT_EQ(Names(s.world.OverlapSphere({0, 0, 0}, 1.2f, LayerMask::FromNames(s.world, {"Hero", "Enemy"}))),
              (Names_{"enemyFar", "hero", "enemyNear"}));
    EXPECT_EQ(Names(s.world.OverlapSphere({0, 0, 0}, 1.2f, LayerMask::Of({0}))), (Names_{"floorThing"}));
    EXPECT_TRUE(s.world.OverlapSphere({0, 0, 0}, 1.2f, LayerMask::None()).empty());
}

TEST(PhysicsQueries, OverlapSphereLeavesOutWhatIsNotInPlay) {
    PhysicsScene s;
    s.Sphere("inactive", {0, 0, 0}, 0.5f, false).SetActive(false);
    s.Sphere("disabled", {0, 0, 0}, 0.5f, false).GetComponent<Collider>()->SetEnabled(false);
    GameObject& doomed = s.Sphere("doomed", {0, 0, 0}, 0.5f, false);
    GameObject& parent = s.Object("room", {0, 0, 0});
    // The child's own active flag is never touched. It drops out because its parent is switched
    // off, so the whole chain above a collider counts.
    GameObject& child = s.Sphere("inInactiveRoom", {0, 0, 0}, 0.5f, false);
    child.transform().SetParent(&parent.transform());
    parent.SetActive(false);
    s.Sphere("zone", {0, 0, 0}, 0.5f, true);
    s.Sphere("solid", {0, 0, 0}, 0.5f, false);

    // No frame runs after this, so the object still exists when the query leaves it out.
    s.scene().Destroy(doomed);
    EXPECT_EQ(Names(s.world.OverlapSphere({0, 0, 0}, 1)), (Names_{"zone", "solid"}))
        << "a collider asked to be destroyed is out at once, before its teardown";
    EXPECT_EQ(Names(s.world.OverlapSphere({0, 0, 0}, 1, LayerMask::All(), QueryTriggers::Ignore)),
              (Names_{"solid"}));
}

TEST(PhysicsQueries, QueriesSeeTransformsAsTheyAreNow) {
    PhysicsScene s;
    GameObject& coin = s.Sphere("coin", {10, 0, 0}, 0.5f, true);
    // The first query reads the coin at x = 10, so the next one would fail on a remembered
    // position.
    EXPECT_TRUE(s.world.OverlapSphere({0, 0, 0}, 1).empty());
    coin.transform().SetPosition({0.5f, 0, 0});
    EXPECT_EQ(Names(s.world.OverlapSphere({0, 0, 0}, 1)), (Names_{"coin"}))
        << "no fixed step is needed in between";
    RaycastHit hit;
    EXPECT_TRUE(s.world.Raycast({-5, 0, 0}, {1, 0, 0}, 100, LayerMask::All(), hit));
    EXPECT_EQ(hit.collider, coin.GetComponent<Collider>());
}

TEST(PhysicsQueries, RaycastTakesTheNearestAllowedHit) {
    PhysicsScene s;
    // Made farthest first: surfaces along the ray begin at 7, 3 and 1.5, so taking the first
    // collider found would give the wrong answer.
    s.Sphere("far", {8, 0, 0}, 1, false);
    GameObject& near = s.Sphere("near", {4, 0, 0}, 1, false);
    near.SetLayer(9);
    GameObject& zone = s.Sphere("zone", {2, 0, 0}, 0.5f, true);
    RaycastHit hit;

    ASSERT_TRUE(s.world.Raycast({0, 0, 0}, {1, 0, 0}, 100, LayerMask::All(), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "zone") << "triggers are hit unless asked otherwise";
    ASSERT_TRUE(s.world.Raycast({0, 0, 0}, {1, 0, 0}, 100, LayerMask::All(), hit, GroundHit::Ignore,
                                QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name(), "near");
    // Without(9) removes the only layer and With(0) adds another, which leaves layer 0 alone. That
    // passes over near, and the zone, though on layer 0, is a trigger and ignored.
    ASSERT_TRUE(s.world.Raycast({0, 0, 0}, {1, 0, 0}, 100, LayerMask::Of({9}).Without(9).With(0), hit,
                                GroundHit::Ignore, QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name(), "far");
    EXPECT_FLOAT_EQ(hit.distance, 7);

    zone.SetActive(false);
    // Clears the hit left by the last ray; otherwise the null check could not show that a miss
    // writes nothing.
    hit = {};
    EXPECT_FALSE(s.world.Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerMask::All(), hit));
    EXPECT_EQ(hit.collider, nullptr) << "a miss leaves the hit as it was";
    // A zero vector cannot be made unit length, so it has to be turned away as a miss.
    EXPECT_FALSE(s.world.Raycast({0, 0, 0}, {0, 0, 0}, 100, LayerMask::All(), hit)) << "no direction, no ray";
}

TEST(PhysicsQueries, RaycastCanStopAtTheGroundPlane) {
    PhysicsScene s;
    GameObject& pillar = s.Box("pillar", {0, 1, 12}, {2, 2, 2}, false);
    RaycastHit hit;
    // A camera above and behind, looking down at 45 degrees: the screen-to-world case.
    const Vec3 eye{0, 10, 0}, look{0, -1, 1};
    // The pillar is on layer 0 and the mask allows layer 5 only, so the ground is all this ray
    // could meet. It counts only when asked for, and the mask does not filter it.
    EXPECT_FALSE(s.world.Raycast(eye, look, 100, LayerMask::Of({5}), hit));
    ASSERT_TRUE(s.world.Raycast(eye, look, 100, LayerMask::Of({5}), hit, GroundHit::Include));
    // A ground hit returns true with no collider, so callers that include the ground must check
    // before using it.
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_NEAR(hit.point.z, 10.0f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-6f);
    // The ray falls 10 while going 10 forward, about 14.14 in world units, although `look` is not
    // of unit length.
    EXPECT_NEAR(hit.distance, 10.0f * std::sqrt(2.0f), 1e-4f);
    EXPECT_EQ(hit.normal, Vec3(0, 1, 0));

    // The pillar's top is at y = 2, which the ray reaches at z = 8, about 11.3 along and so before
    // the ground.
    pillar.transform().SetPosition({0, 1, 8});
    ASSERT_TRUE(s.world.Raycast(eye, look, 100, LayerMask::All(), hit, GroundHit::Include));
    EXPECT_EQ(hit.collider, pillar.GetComponent<Collider>()) << "a collider before the ground is hit first";
    // The reach of 5 ends short of both, so the ground obeys the maximum distance too.
    EXPECT_FALSE(s.world.Raycast(eye, look, 5, LayerMask::All(), hit, GroundHit::Include));
}

TEST(PhysicsLayers, MasksAndNames) {
    PhysicsScene s;
    // Layer n is bit n of the mask.
    EXPECT_EQ(LayerMask::Of({9}).bits, 1u << 9);
    EXPECT_EQ(LayerMask::Of({0, 31}).bits, 1u | 1u << 31);
    // Shifting a 32-bit value by 32 or by -1 is undefined in C++, so such layers must be dropped
    // before the shift.
    EXPECT_EQ(LayerMask::Of({32, -1}).bits, 0u) << "layers outside 0..31 are left out";
    EXPECT_TRUE(LayerMask::All().Contains(31));
    EXPECT_FALSE(LayerMask::Of({3}).Contains(4));
    // Even a mask with every layer set says no to a number that is no layer.
    EXPECT_FALSE(LayerMask::All().Contains(40));

    EXPECT_EQ(s.world.NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer(s.world, "Enemy"), -1);
    s.world.SetLayerName(9, "Enemy");
    EXPECT_EQ(LayerMask::NameToLayer(s.world, "Enemy"), 9);
    EXPECT_EQ(s.world.LayerToName(9), "Enemy");
    // Giving the name to layer 10 takes it from layer 9, whose name then reads as empty. A lookup
    // thus has one answer at most.
    s.world.SetLayerName(10, "Enemy");
    EXPECT_EQ(s.world.NameToLayer("Enemy"), 10) << "a name belongs to one layer";
    EXPECT_EQ(s.world.LayerToName(9), "");
    // A name for a layer out of range is not kept, so looking it up gives -1 like any unknown
    // name.
    s.world.SetLayerName(40, "Nowhere");
    EXPECT_EQ(s.world.NameToLayer("Nowhere"), -1);
    // The unknown name adds no bit and does not spoil the rest of the mask.
    EXPECT_EQ(LayerMask::FromNames(s.world, {"Enemy", "NoSuchLayer"}).bits, 1u << 10);
}

}  // namespace
}  // namespace platform
