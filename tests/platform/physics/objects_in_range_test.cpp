/*
 * Checks the searches that list objects by the distance from a point to their position. InRange
 * runs either the plain or the nearest-first search and turns the result into name and distance
 * pairs, so one comparison covers who is found, how far off and in what order. The plain search
 * answers in the creation order of the colliders, the other by distance. No test runs a frame, so
 * the results come from the scene as it stands at the call.
 */
#include "platform/physics/physics_test_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace platform {
namespace {

using testing::PhysicsScene;
using Found = std::vector<std::pair<std::string, float>>;

Found InRange(const PhysicsWorld& world, const Vec3& point, float radius, LayerMask mask = LayerMask::All(),
              QueryTriggers triggers = QueryTriggers::Collide, bool nearestFirst = false) {
    // The old entry has a null collider, so a search that merely appended would break the naming
    // loop below.
    std::vector<PhysicsWorld::ObjectInRange> out{{nullptr, -1}};  // stale content must go
    if (nearestFirst)
        world.NearestObjectsInRange(point, radius, mask, triggers, out);
    else
        world.ObjectsInRange(point, radius, mask, triggers, out);
    Found named;
    for (const auto& o : out) named.emplace_back(o.collider->gameObject().name(), o.distance);
    return named;
}

Found Nearest(const PhysicsWorld& world, const Vec3& point, float radius, LayerMask mask = LayerMask::All()) {
    return InRange(world, point, radius, mask, QueryTriggers::Collide, true);
}

// The plain search is not sorted by distance: at radius 6 the object 6 away comes first because it
// was made first.
TEST(PhysicsObjectsInRange, MeasuresFromTheObjectsPositionNotItsShape) {
    PhysicsScene s;
    // A shape test at radius 4 would find this one, whose surface starts at 3.
    s.Sphere("bigButFar", {6, 0, 0}, 3, false);       // its surface is 3 away, its position 6
    s.Sphere("smallAtEdge", {0, 0, 4}, 0.1f, false);  // exactly at the radius
    s.Sphere("justOut", {0, 4.001f, 0}, 0.1f, false);
    EXPECT_EQ(InRange(s.world, {0, 0, 0}, 4), (Found{{"smallAtEdge", 4.0f}})) << "at the radius is in";
    EXPECT_EQ(InRange(s.world, {0, 0, 0}, 6),
              (Found{{"bigButFar", 6.0f}, {"smallAtEdge", 4.0f}, {"justOut", 4.001f}}));
}

TEST(PhysicsObjectsInRange, KeepsToTheMaskAndToWhatIsInPlay) {
    // Everything here stands 1 away and the searches reach 2, so a missing name is due to its
    // layer or state and not to distance.
    PhysicsScene s;
    s.Sphere("monster", {1, 0, 0}, 0.5f, false).SetLayer(9);
    s.Sphere("hero", {1, 0, 0}, 0.5f, false).SetLayer(8);
    s.Sphere("inactive", {1, 0, 0}, 0.5f, false).SetLayer(9);
    s.scene().Find("inactive")->SetActive(false);
    s.Sphere("disabled", {1, 0, 0}, 0.5f, false).SetLayer(9);
    s.scene().Find("disabled")->GetComponent<Collider>()->SetEnabled(false);
    GameObject& doomed = s.Sphere("doomed", {1, 0, 0}, 0.5f, false);
    doomed.SetLayer(9);
    s.Sphere("range", {1, 0, 0}, 0.5f, true).SetLayer(9);
    GameObject& bare = s.Object("noCollider", {1, 0, 0});
    bare.SetLayer(9);
    // No frame follows, so the object must drop out as soon as its destruction is asked for.
    s.scene().Destroy(doomed);

    EXPECT_EQ(InRange(s.world, {0, 0, 0}, 2, LayerMask::Of({9})), (Found{{"monster", 1.0f}, {"range", 1.0f}}))
        << "inactive, disabled and destroyed colliders are out, and an object needs a collider";
    EXPECT_EQ(InRange(s.world, {0, 0, 0}, 2, LayerMask::Of({9}), QueryTriggers::Ignore),
              (Found{{"monster", 1.0f}}));
    // With both layers allowed the order is still that of creation, not of layer number.
    EXPECT_EQ(InRange(s.world, {0, 0, 0}, 2, LayerMask::Of({8, 9}), QueryTriggers::Ignore),
              (Found{{"monster", 1.0f}, {"hero", 1.0f}}));
    EXPECT_TRUE(InRange(s.world, {0, 0, 0}, 2, LayerMask::None()).empty());
}

TEST(PhysicsObjectsInRange, AnObjectWithSeveralCollidersCountsOnceAtItsFirst) {
    PhysicsScene s;
    GameObject& a = s.Sphere("a", {3, 0, 0}, 0.5f, false);
    s.Sphere("b", {2, 0, 0}, 0.5f, false);
    // The order of creation is now a's body, b, a's range, c; the second half of the test depends
    // on it.
    auto& range = a.AddComponent<SphereCollider>();  // made after b's collider
    range.isTrigger = true;
    range.radius = 2;
    s.Sphere("c", {1, 0, 0}, 0.5f, false);

    EXPECT_EQ(InRange(s.world, {0, 0, 0}, 5), (Found{{"a", 3.0f}, {"b", 2.0f}, {"c", 1.0f}}));
    // Asks the world directly, because the pairs from InRange cannot tell two colliders of one
    // object apart.
    std::vector<PhysicsWorld::ObjectInRange> out;
    s.world.ObjectsInRange({0, 0, 0}, 5, LayerMask::All(), QueryTriggers::Collide, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].collider, a.GetComponent<SphereCollider>())
        << "the object's earliest collider speaks for it";

    // The collider left to a was made after b's and before c's, so a moves from first to second
    // place. With triggers ignored it has none left and drops out.
    a.GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_EQ(InRange(s.world, {0, 0, 0}, 5), (Found{{"b", 2.0f}, {"a", 3.0f}, {"c", 1.0f}}))
        << "with its body out, the range trigger still places it, in that collider's order";
    EXPECT_EQ(InRange(s.world, {0, 0, 0}, 5, LayerMask::All(), QueryTriggers::Ignore),
              (Found{{"b", 2.0f}, {"c", 1.0f}}));
}

TEST(PhysicsObjectsInRange, NearestFirstWithTiesInCreationOrder) {
    PhysicsScene s;
    s.Sphere("east", {5, 0, 0}, 0.5f, false);
    s.Sphere("near", {0, 0, 2}, 0.5f, false);
    // The square root of 9 + 16 is 5, a tie reached through other coordinates than east's.
    s.Sphere("southWest", {-3, 0, -4}, 0.5f, false);  // 5 away, as far as east
    s.Sphere("north", {0, 0, 5}, 0.5f, false);
    s.Sphere("far", {9, 0, 0}, 0.5f, false);
    EXPECT_EQ(Nearest(s.world, {0, 0, 0}, 8),
              (Found{{"near", 2.0f}, {"east", 5.0f}, {"southWest", 5.0f}, {"north", 5.0f}}));
    // East goes from 5 away to 1, ahead of near at 2.
    s.scene().Find("east")->transform().SetPosition({0, 0, -1});
    EXPECT_EQ(Nearest(s.world, {0, 0, 0}, 8).front(), (std::pair<std::string, float>{"east", 1.0f}))
        << "positions are read at the call, with no fixed step in between";
}

TEST(PhysicsObjectsInRange, RadiiAndPointsThatAreNotNumbers) {
    PhysicsScene s;
    s.Sphere("one", {1, 0, 0}, 0.5f, false);
    // NaN compares false with every number, infinity included, so even an unlimited radius must
    // not let this object in.
    s.Sphere("lost", {NAN, 0, 0}, 0.5f, false);
    s.Sphere("faraway", {1000, 0, 0}, 0.5f, false);
    const float nan = std::nanf("");
    EXPECT_EQ(InRange(s.world, {0, 0, 0}, PhysicsWorld::kInfinity),
              (Found{{"one", 1.0f}, {"faraway", 1000.0f}}))
        << "an object whose position is not a number is nowhere";
    EXPECT_TRUE(InRange(s.world, {0, 0, 0}, nan).empty());
    // Squaring would turn -1 into 1, just the distance of "one", so a search comparing squares has
    // to look at the sign first.
    EXPECT_TRUE(InRange(s.world, {0, 0, 0}, -1).empty());
    EXPECT_TRUE(InRange(s.world, {nan, 0, 0}, 10).empty());
    // The limit counts as inside, and here distance and radius are both 0.
    EXPECT_EQ(InRange(s.world, {1, 0, 0}, 0), (Found{{"one", 0.0f}}))
        << "a zero radius finds what stands on the point";
}

}  // namespace
}  // namespace platform
