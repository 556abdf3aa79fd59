/*
 * Runs a CharacterController through whole engine frames and checks where its object ends up and
 * what the controller reports. MakeHero puts a controller and a Walker on one object; a test sets
 * the Walker's velocity, and each frame's Update passes it to SimpleMove, which adds gravity.
 * Cases that call Move directly switch the Walker off first, so that nothing else moves the
 * object. Positions are those of the feet, with the ground at y = 0 and a controller radius of
 * 0.5, so a wall stops the hero 0.5 before its near face.
 */
#include "platform/physics/physics_test_scene.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using testing::Journal;
using testing::PhysicsScene;
using testing::TriggerLog;

// Walks its object's controller every frame, as a hero script would.
class Walker : public Component {
public:
    Vec3 velocity{0.0f};
    bool grounded = false;
    void Update() override {
        // The lookup is used without a null check, so an object that gets a Walker must have a
        // CharacterController too.
        grounded = gameObject().GetComponent<CharacterController>()->SimpleMove(velocity);
    }
};

struct Hero {
    GameObject& object;
    CharacterController& controller;
    Walker& walker;
    Vec3 position() const { return object.transform().position(); }
};

// The references point into the scene's engine, so a Hero must not outlive its PhysicsScene. The
// Walker starts with zero velocity, so a new hero only falls until a test sets one.
Hero MakeHero(PhysicsScene& s, const Vec3& at) {
    GameObject& o = s.Object("hero", at);
    auto& controller = o.AddComponent<CharacterController>();
    o.AddComponent<TriggerLog>(s.journal, "hero");
    return {o, controller, o.AddComponent<Walker>()};
}

TEST(CharacterController, FallsUnderGravityAndLandsOnTheGround) {
    PhysicsScene s;
    Hero hero = MakeHero(s, {0, 5, 0});
    s.engine.RunSeconds(0.5);
    // Free fall gives 5 - 9.81 * 0.5^2 / 2 = 3.77; a frame-by-frame fall lands close to that.
    EXPECT_NEAR(hero.position().y, 3.77f, 0.1f);
    EXPECT_FALSE(hero.controller.isGrounded());
    EXPECT_LT(hero.controller.fallSpeed(), -4.0f);

    // A fall of 5 units takes sqrt(2 * 5 / 9.81), about 1.01 s, so 1.5 s in total is enough to
    // land.
    s.engine.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(hero.position().y, 0.0f) << "the feet rest on the plane y = 0";
    EXPECT_TRUE(hero.controller.isGrounded());
    EXPECT_TRUE(hero.walker.grounded) << "SimpleMove returns grounded";
    EXPECT_EQ(hero.controller.fallSpeed(), 0.0f) << "landing ends the fall";
    s.engine.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(hero.position().y, 0.0f);
    EXPECT_TRUE(hero.controller.isGrounded()) << "standing still stays grounded";
}

TEST(CharacterController, WalksAtItsVelocityOverDeltaTime) {
    PhysicsScene s;
    Hero hero = MakeHero(s, {0, 0, 0});
    hero.walker.velocity = {3, 7, 0};
    s.engine.RunSeconds(1.0);
    EXPECT_NEAR(hero.position().x, 3.0f, 1e-3f);
    EXPECT_FLOAT_EQ(hero.position().y, 0.0f) << "the y of the velocity is left out";
    EXPECT_NEAR(hero.controller.velocity().x, 3.0f, 1e-3f);
}

TEST(CharacterController, SlidesAlongAWallInsteadOfPassingIt) {
    PhysicsScene s;
    // A wall 0.2 thick along z, its near face at x = 1.9.
    s.Box("wall", {2, 1.5f, 0}, {0.2f, 3, 20}, false);
    Hero hero = MakeHero(s, {0, 0, 0});
    // Unblocked, this would reach x = 4 and z = 4 in one second. The wall holds x at 1.9 - 0.5 =
    // 1.4, while z runs on to 4, well short of the wall's end at z = 10.
    hero.walker.velocity = {4, 0, 4};
    s.engine.RunSeconds(1.0);
    Vec3 p = hero.position();
    EXPECT_LE(p.x, 1.9f - 0.5f + 1e-3f) << "stopped at the wall's face, radius away";
    EXPECT_GE(p.x, 1.9f - 0.5f - 0.02f) << "and beside it, not bounced off";
    EXPECT_NEAR(p.z, 4.0f, 0.05f) << "the motion along the wall was kept";
    EXPECT_TRUE(hero.controller.isGrounded());
    EXPECT_TRUE(Has(hero.controller.collisionFlags(), CollisionFlags::Sides));
    EXPECT_TRUE(s.journal.empty()) << "solids report no triggers";
}

TEST(CharacterController, DoesNotPassThroughThinWalls) {
    struct Case {
        const char* name;
        float thickness;
        Vec3 move;
    };
    // Each move would end well beyond the wall, so testing only the end position for contact would
    // find nothing. In the first case the near face is at 1 - 0.01 = 0.99, so the hero must stop
    // by x = 0.49.
    const Case cases[] = {
        {"one long Move into a paper wall", 0.02f, {3, 0, 0}},
        {"one long slanted Move", 0.05f, {3, 0, 1}},
        {"a Move several times the radius", 0.1f, {8, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        s.Box("wall", {1, 1.5f, 0}, {c.thickness, 3, 20}, false);
        Hero hero = MakeHero(s, {0, 0, 0});
        hero.walker.SetEnabled(false);
        s.engine.RunFrames(1);
        CollisionFlags flags = hero.controller.Move(c.move);
        EXPECT_TRUE(Has(flags, CollisionFlags::Sides));
        EXPECT_LE(hero.position().x, 1 - c.thickness / 2 - 0.5f + 1e-3f);
    }

    // Running at a unit a frame, twice the radius, for a while.
    PhysicsScene s;
    s.Box("wall", {1, 1.5f, 0}, {0.05f, 3, 20}, false);
    Hero hero = MakeHero(s, {0, 0, 0});
    hero.walker.velocity = {60, 0, 0};
    s.engine.RunSeconds(1.0);
    EXPECT_LE(hero.position().x, 1 - 0.025f - 0.5f + 1e-3f);
}

TEST(CharacterController, StandsOnSolidBoxesAndFallsOffTheirEdge) {
    PhysicsScene s;
    s.Box("crate", {0, 0.5f, 0}, {2, 1, 2}, false);
    Hero hero = MakeHero(s, {0, 3, 0});
    s.engine.RunSeconds(1.5);
    EXPECT_NEAR(hero.position().y, 1.0f, 0.02f) << "landed on the crate's top";
    EXPECT_TRUE(hero.controller.isGrounded());
    EXPECT_EQ(hero.controller.fallSpeed(), 0.0f);

    // At 3 units a second the hero is past the edge at x = 1 by its full radius after about half a
    // second, which leaves a second for the drop of one unit.
    hero.walker.velocity = {3, 0, 0};
    s.engine.RunSeconds(1.5);
    EXPECT_FLOAT_EQ(hero.position().y, 0.0f) << "walked off the edge and down to the ground";
    EXPECT_GT(hero.position().x, 1.5f);
}

TEST(CharacterController, StepsUpALowLedgeButNotAWall) {
    PhysicsScene s;
    s.Box("kerb", {3, 0.1f, 0}, {2, 0.2f, 10}, false);
    // The kerb spans z from -5 to 5, so it lies in front of both walkers. At z = 3 the wall shares
    // its near face at x = 2, so lifting the other walker by a step gains it no room and its y
    // must stay 0.
    s.Box("wall", {3, 1.0f, 3}, {2, 2.0f, 2}, false);
    Hero hero = MakeHero(s, {0, 0, 0});
    GameObject& other = s.Object("other", {0, 0, 3});
    other.AddComponent<CharacterController>();
    other.AddComponent<Walker>().velocity = {2, 0, 0};
    hero.walker.velocity = {2, 0, 0};
    s.engine.RunSeconds(2.0);
    EXPECT_NEAR(hero.position().y, 0.2f, 0.02f) << "up onto the kerb";
    EXPECT_GT(hero.position().x, 3.0f);
    EXPECT_LE(other.transform().position().x, 2 - 0.5f + 1e-3f) << "a wall is no step";
    EXPECT_FLOAT_EQ(other.transform().position().y, 0.0f);
}

TEST(CharacterController, IsHeldBackByRoundShapesToo) {
    PhysicsScene s;
    s.Sphere("boulder", {3, 0.5f, 0}, 1, false);
    GameObject& monster = s.Object("monster", {0, 0, 3});
    monster.AddComponent<CharacterController>();
    Hero hero = MakeHero(s, {0, 0, 0});

    hero.walker.velocity = {2, 0, 0};
    s.engine.RunSeconds(2.0);
    Vec3 toBoulder = Vec3(3, 0.5f, 0) - hero.position();
    // Only the distance on the ground counts, since the hero's position is at its feet and the
    // boulder's centre is at y = 0.5. The radii add up to 1.5, so 1.4 leaves some slack.
    toBoulder.y = 0;
    EXPECT_GE(glm::length(toBoulder), 1.4f) << "kept out of the boulder";

    hero.object.transform().SetPosition({0, 0, 0});
    hero.walker.velocity = {0, 0, 2};
    s.engine.RunSeconds(2.0);
    EXPECT_NEAR(hero.position().z, 2.0f, 0.02f) << "two controllers meet radius to radius";
    EXPECT_NEAR(monster.transform().position().z, 3.0f, 1e-6f) << "the other is not pushed";
}

TEST(CharacterController, WalksIntoTriggerZonesAndOutAgain) {
    PhysicsScene s;
    s.Box("zone", {3, 1, 0}, {1, 2, 4}, true);
    Hero hero = MakeHero(s, {0, 0, 0});
    hero.walker.velocity = {2, 0, 0};
    // The zone covers x from 2.5 to 3.5. The hero's centre is at about 3 after 1.5 s and at about
    // 6 after 3 s, clear of the zone by more than its radius.
    s.engine.RunSeconds(1.5);
    EXPECT_EQ(s.Take(), (Journal{"zone.Enter(hero)", "hero.Enter(zone)"}))
        << "the controller counts as a solid collider for triggers";
    EXPECT_GT(hero.position().x, 2.9f) << "a trigger does not block";
    s.engine.RunSeconds(1.5);
    EXPECT_EQ(s.Take(), (Journal{"zone.Exit(hero)", "hero.Exit(zone)"}));
}

TEST(CharacterController, LeavesOutItsOwnObjectAndIgnoredLayers) {
    PhysicsScene s;
    Hero hero = MakeHero(s, {0, 0, 0});
    // This box encloses the controller from the start, so the hero could not walk freely if its
    // own object's colliders counted as obstacles.
    hero.object.AddComponent<BoxCollider>().size = {3, 3, 3};
    GameObject& ghostWall = s.Box("ghostWall", {2, 1.5f, 0}, {0.2f, 3, 20}, false);
    ghostWall.SetLayer(12);
    hero.object.SetLayer(8);
    s.world.IgnoreLayerCollision(8, 12);
    hero.walker.velocity = {4, 0, 0};
    s.engine.RunSeconds(1.0);
    EXPECT_NEAR(hero.position().x, 4.0f, 1e-3f);
}

TEST(CharacterController, ADisabledControllerDoesNotMove) {
    PhysicsScene s;
    Hero hero = MakeHero(s, {0, 2, 0});
    hero.walker.SetEnabled(false);
    hero.controller.SetEnabled(false);
    EXPECT_EQ(hero.controller.Move({5, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(hero.position(), Vec3(0, 2, 0));
}

}  // namespace
}  // namespace platform
