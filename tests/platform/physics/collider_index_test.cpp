// The world keeps its colliders in a grid that is only re-read where something changed. These cases
// make each kind of change (a move across cells, a parent's move, a size set after things settled, a
// collider that comes and goes) and check that the very next query, and the next step's trigger
// reports, see the collider where it is now and nowhere else. A random scene then checks every
// query against a brute-force pass over all colliders after every change.

#include "platform/physics/physics_test_scene.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace platform {
namespace {

using testing::Journal;
using testing::PhysicsScene;

// Keeps the order and any repeats of the result, so comparing with a list also checks that each
// collider is given once and in the expected order.
std::vector<std::string> Names(const std::vector<Collider*>& found) {
    std::vector<std::string> names;
    for (Collider* c : found) names.push_back(c->gameObject().name());
    return names;
}

// Uses the query's default mask and trigger handling, which the cases below rely on to return
// trigger zones as well as solids.
std::vector<std::string> InSphere(const PhysicsWorld& world, const Vec3& at, float radius) {
    return Names(world.OverlapSphere(at, radius));
}

// Selects by the distance to the object's position, not by the collider's shape, so it can differ
// from InSphere as soon as a collider has an offset centre or a large size.
std::vector<std::string> InRange(const PhysicsWorld& world, const Vec3& at, float radius) {
    std::vector<PhysicsWorld::ObjectInRange> out;
    world.ObjectsInRange(at, radius, LayerMask::All(), QueryTriggers::Collide, out);
    std::vector<std::string> names;
    for (const auto& o : out) names.push_back(o.collider->gameObject().name());
    return names;
}

using List = std::vector<std::string>;

// Far apart on a 4-unit grid, so old and new places never share a cell.
constexpr Vec3 kOld{2, 0, 2};
constexpr Vec3 kNew{42, 0, -38};

TEST(ColliderIndex, AColliderMovedAcrossCellsIsFoundInTheNewCellAndNotTheOld) {
    PhysicsScene s;
    GameObject& crate = s.Box("crate", kOld, Vec3(1), false);
    s.Sphere("zone", kNew, 1.0f, true);
    s.engine.RunFrames(40);  // long enough for anything to count as at rest
    ASSERT_EQ(InSphere(s.world, kOld, 0.5f), List{"crate"});
    // Empties the journal, so the events compared further down come only from the moves made after
    // this point.
    s.Take();

    // The names are expected in the order the objects were created, crate before zone, and not in
    // the order they arrived in the cell.
    crate.transform().SetPosition(kNew);
    // Queried in the same frame, with no step in between.
    EXPECT_EQ(InSphere(s.world, kNew, 0.5f), (List{"crate", "zone"}));
    EXPECT_TRUE(InSphere(s.world, kOld, 0.5f).empty());
    EXPECT_EQ(InRange(s.world, kNew, 0.1f), (List{"crate", "zone"}));
    EXPECT_TRUE(InRange(s.world, kOld, 0.1f).empty());
    // Queries see a move at once, but trigger events come from the physics step, so frames must
    // run before the journal is read. The trigger's own event comes first, then that of the solid.
    s.engine.RunFrames(2);
    EXPECT_EQ(s.Take(), (Journal{"zone.Enter(crate)", "crate.Enter(zone)"}));

    crate.transform().SetPosition(kOld);
    EXPECT_EQ(InSphere(s.world, kOld, 0.5f), List{"crate"});
    EXPECT_EQ(InSphere(s.world, kNew, 0.5f), List{"zone"});
    s.engine.RunFrames(2);
    EXPECT_EQ(s.Take(), (Journal{"zone.Exit(crate)", "crate.Exit(zone)"}));
}

TEST(ColliderIndex, AParentsMoveCarriesItsChildrensCollidersInQueriesAndTriggers) {
    PhysicsScene s;
    GameObject& cart = s.Object("cart", kOld);
    GameObject& load = s.Sphere("load", kOld + Vec3(0, 0, 1), 0.5f, false);
    // The load keeps its place in the world when it gets a parent, so it stays 1 unit from the
    // cart along z and arrives at kNew + (0, 0, 1). The deep trigger, attached to the load, stays
    // 1 unit on the other side.
    load.transform().SetParent(&cart.transform());
    GameObject& deep = s.Sphere("deep", kOld + Vec3(0, 0, -1), 0.5f, true);
    deep.transform().SetParent(&load.transform());
    s.Sphere("gate", kNew, 3.0f, true);
    s.Sphere("post", kNew + Vec3(0, 0, -1), 0.25f, false);
    s.engine.RunFrames(40);
    // The gate has held the post since the start, so that pair is reported and discarded here. It
    // must not show up again after the cart's move.
    s.Take();

    cart.transform().SetPosition(kNew);  // grandparent of the trigger, parent of the solid
    EXPECT_EQ(InSphere(s.world, kNew + Vec3(0, 0, 1), 0.1f), (List{"load", "gate"}));
    // Deep and gate overlap too, but both are triggers, and the journal below expects no event
    // between them.
    EXPECT_EQ(InSphere(s.world, kNew + Vec3(0, 0, -1), 0.1f), (List{"deep", "gate", "post"}));
    EXPECT_TRUE(InSphere(s.world, kOld, 2.0f).empty());
    s.engine.RunFrames(2);
    EXPECT_EQ(s.Take(),
              (Journal{"deep.Enter(post)", "post.Enter(deep)", "gate.Enter(load)", "load.Enter(gate)"}));

    // Taken off the cart and left behind where it was: the cart's moves no longer carry it.
    load.transform().SetParent(nullptr);
    // The deep trigger is still a child of the load, so it stays behind as well, and nothing is
    // left to be found around kOld.
    cart.transform().SetPosition(kOld);
    EXPECT_EQ(InSphere(s.world, kNew + Vec3(0, 0, 1), 0.1f), (List{"load", "gate"}));
    EXPECT_TRUE(InSphere(s.world, kOld, 2.0f).empty());
}

TEST(ColliderIndex, ASizeSetAfterThingsSettledIsSeenAtOnce) {
    PhysicsScene s;
    GameObject& wall = s.Box("wall", kOld, Vec3(1), false);
    GameObject& ball = s.Sphere("ball", kOld + Vec3(20, 0, 0), 0.5f, false);
    s.Sphere("far zone", kOld + Vec3(0, 0, 30), 1.0f, true);
    s.engine.RunFrames(40);
    s.Take();

    // Grown to reach across many cells, each at once found far from where it was binned.
    wall.GetComponent<BoxCollider>()->size = Vec3(1, 1, 61);
    // The wall now reaches 30.5 units each way along z and so touches the far zone, which starts
    // 29 units away. The ball reaches from 10 to 30 units along x, which takes in the query at 11.
    ball.GetComponent<SphereCollider>()->radius = 10.0f;
    EXPECT_EQ(InSphere(s.world, kOld + Vec3(0, 0, 29), 0.1f), (List{"wall", "far zone"}));
    EXPECT_EQ(InSphere(s.world, kOld + Vec3(11, 0, 0), 0.1f), List{"ball"});
    s.engine.RunFrames(2);
    EXPECT_EQ(s.Take(), (Journal{"far zone.Enter(wall)", "wall.Enter(far zone)"}));

    // Its centre moved off the object, out of the zone and over to the ball.
    wall.GetComponent<BoxCollider>()->size = Vec3(1);
    // The centre is an offset from the object, which itself stays at kOld. With no rotation or
    // scale, the box ends up 20 units along x, right on the ball.
    wall.GetComponent<BoxCollider>()->center = Vec3(20, 0, 0);
    EXPECT_TRUE(InSphere(s.world, kOld, 0.1f).empty());
    EXPECT_EQ(InSphere(s.world, kOld + Vec3(20, 0, 0), 0.1f), (List{"wall", "ball"}));
    EXPECT_EQ(InRange(s.world, kOld, 0.1f), List{"wall"}) << "range queries measure from the object";
    s.engine.RunFrames(2);
    EXPECT_EQ(s.Take(), (Journal{"far zone.Exit(wall)", "wall.Exit(far zone)"}));
}

TEST(ColliderIndex, AStaticColliderEnabledLateDisabledAndEnabledAgain) {
    PhysicsScene s;
    GameObject& door = s.Box("door", kOld, Vec3(2), false);
    auto& body = *door.GetComponent<BoxCollider>();
    // Disabled before the first frame, so the 40 frames below settle the room without the door
    // having been part of any step.
    body.SetEnabled(false);
    s.Sphere("room", kOld, 4.0f, true);
    s.engine.RunFrames(40);
    EXPECT_TRUE(s.Take().empty());
    EXPECT_EQ(InSphere(s.world, kOld, 0.1f), List{"room"});

    body.SetEnabled(true);
    EXPECT_EQ(InSphere(s.world, kOld, 0.1f), (List{"door", "room"}));
    s.engine.RunFrames(2);
    EXPECT_EQ(s.Take(), (Journal{"room.Enter(door)", "door.Enter(room)"}));

    body.SetEnabled(false);
    EXPECT_EQ(InSphere(s.world, kOld, 0.1f), List{"room"});
    // Read without running a frame: disabling a collider reports its exits right away instead of
    // waiting for the next step.
    EXPECT_EQ(s.Take(), (Journal{"room.Exit(door)", "door.Exit(room)"}));
    // Moved while out of the world: it comes back where it is now.
    door.transform().SetPosition(kNew);
    // Enough frames to settle again while the collider is out, so its new place can only be picked
    // up when it is enabled.
    s.engine.RunFrames(40);
    body.SetEnabled(true);
    EXPECT_EQ(InSphere(s.world, kNew, 0.1f), List{"door"});
    EXPECT_EQ(InSphere(s.world, kOld, 0.1f), List{"room"});
    // Moved back before a step has run with the door at kNew, so the room reports one entry and
    // nothing about the detour.
    door.transform().SetPosition(kOld);
    s.engine.RunFrames(2);
    EXPECT_EQ(s.Take(), (Journal{"room.Enter(door)", "door.Enter(room)"}));
}

TEST(ColliderIndex, ADestroyedColliderIsNeverReported) {
    PhysicsScene s;
    // The crate starts with its near side at 9.5 units, well outside the zone's radius of 2, so no
    // pair exists before the move.
    GameObject& crate = s.Box("crate", kOld + Vec3(10, 0, 0), Vec3(1), false);
    s.Sphere("zone", kOld, 2.0f, true);
    s.engine.RunFrames(40);
    s.Take();

    crate.transform().SetPosition(kOld);  // moved in, then destroyed before any step
    s.scene().Destroy(crate);
    EXPECT_EQ(InSphere(s.world, kOld, 0.1f), List{"zone"});
    EXPECT_EQ(InRange(s.world, kOld, 0.1f), List{"zone"});
    // No step ran while the crate was in the zone, so there was no entry to report and there must
    // be no exit either.
    s.engine.RunFrames(40);
    EXPECT_TRUE(s.Take().empty());
    EXPECT_EQ(InSphere(s.world, kOld, 0.1f), List{"zone"});
    // Something new in the same place is found, the old one is not.
    s.Box("new crate", kOld, Vec3(1), false);
    EXPECT_EQ(InSphere(s.world, kOld, 0.1f), (List{"zone", "new crate"}));
}

TEST(ColliderIndex, ABlockerMovedThisFrameStopsACharacterWhereItIsNow) {
    PhysicsScene s;
    GameObject& wall = s.Box("wall", {0, 1, 30}, Vec3(10, 2, 1), false);
    GameObject& hero = s.Object("hero", {0, 0, 0});
    auto& cc = hero.AddComponent<CharacterController>();
    s.engine.RunFrames(40);

    // The near face is now at z = 3 - 0.5 = 2.5. No frame runs before Move, which would end at z =
    // 5 if the wall were still looked up at z = 30.
    wall.transform().SetPosition({0, 1, 3});
    cc.Move({0, 0, 5});
    EXPECT_TRUE(Has(cc.collisionFlags(), CollisionFlags::Sides));
    EXPECT_LT(hero.transform().position().z, 2.5f - cc.radius + 0.05f);

    // Turned away edge-on, out of the path: it no longer blocks.
    wall.transform().SetEulerAngles({0, 90, 0});
    // Turned by 90 degrees, the 10 unit side lies along z and the wall spans only x = 19.5 to
    // 20.5, far from the path at x = 0.
    wall.transform().SetPosition({20, 1, 3});
    const float before = hero.transform().position().z;
    cc.Move({0, 0, 5});
    EXPECT_NEAR(hero.transform().position().z, before + 5, 1e-4f);
}

TEST(ColliderIndex, AChangedCellSizeKeepsEveryAnswer) {
    PhysicsScene s;
    GameObject& crate = s.Box("crate", kOld, Vec3(1), false);
    GameObject& zone = s.Sphere("zone", kOld, 1.0f, true);
    s.engine.RunFrames(3);
    s.Take();
    // Cells much smaller than the colliders, so the crate of 1 unit is spread over several of them
    // and must still be given once. The size of 100 below does the opposite and puts the two in
    // very few cells.
    s.world.SetCellSize(0.25f);
    EXPECT_EQ(InSphere(s.world, kOld, 0.1f), (List{"crate", "zone"}));
    s.engine.RunFrames(3);
    s.world.SetCellSize(100.0f);
    EXPECT_EQ(InSphere(s.world, kOld, 0.1f), (List{"crate", "zone"}));
    s.engine.RunFrames(3);
    EXPECT_TRUE(s.Take().empty()) << "the pair held through both changes";
    EXPECT_TRUE(s.world.AreTouching(*zone.GetComponent<Collider>(), *crate.GetComponent<Collider>()));
}

// Every collider of the random scene, so a brute-force pass can say what each query should give.
struct RandomScene {
    // The generator is the only source of chance here, so the same seed replays the same scene and
    // changes with a given standard library. That makes a seed and round in a failure message
    // enough to repeat it.
    explicit RandomScene(unsigned seed) : rng(seed) {}
    PhysicsScene s;
    std::mt19937 rng;
    // Entries stay in place when their object is destroyed, so a reference may come back null or
    // dead and has to be checked on use.
    std::vector<ObjectRef> objects;
    std::vector<Ref<Collider>> colliders;  // in creation order

    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
    // Needs n of at least 1: the type is unsigned, and 0 - 1 would wrap to a huge upper bound.
    size_t Index(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); }
    // The braces fix the order of the draws as x, y, z, which keeps a seed's points the same
    // between compilers.
    Vec3 Point() { return {Uniform(-30, 30), Uniform(-1, 3), Uniform(-30, 30)}; }
    // Gives null when the drawn entry has been destroyed, instead of drawing again, so callers
    // must be ready for no object.
    GameObject* AnyObject() {
        GameObject* o = objects[Index(objects.size())].get();
        return o && o->alive() ? o : nullptr;
    }

    void Make() {
        GameObject& o = s.Object("o" + std::to_string(objects.size()), Point());
        // The new object joins the list only at the end of Make, so it cannot be drawn as its own
        // parent.
        if (objects.size() > 2 && Uniform(0, 1) < 0.3f)
            if (GameObject* parent = AnyObject()) o.transform().SetParent(&parent->transform());
        Collider* c = nullptr;
        switch (Index(3)) {
            case 0:
                c = &o.AddComponent<SphereCollider>();
                break;
            case 1:
                c = &o.AddComponent<BoxCollider>();
                break;
            default:
                c = &o.AddComponent<CapsuleCollider>();
                break;
        }
        c->isTrigger = Uniform(0, 1) < 0.3f;
        // Layers 0 to 2, so the mask for layer 1 used by the test lets through about a third of
        // the colliders.
        o.SetLayer(static_cast<int>(Index(3)));
        objects.emplace_back(&o);
        colliders.emplace_back(c);
    }

    // Makes one random change of the kinds that can alter where a collider is or whether it
    // counts. A draw that hits a destroyed object changes nothing.
    void Change() {
        GameObject* o = AnyObject();
        if (!o) return;
        // Make gives each object exactly one collider, so this is not null for a living object.
        Collider* c = o->GetComponent<Collider>();
        switch (Index(9)) {
            case 0:
                o->transform().SetPosition(Point());
                break;
            case 1:
                // Up to 6 units each way: on the 4-unit grid some of these moves stay in the cell
                // and others cross into a neighbour. Children are carried along.
                o->transform().SetLocalPosition(o->transform().localPosition() +
                                                Vec3(Uniform(-6, 6), 0, Uniform(-6, 6)));
                break;
            case 2:
                o->transform().SetEulerAngles({0, Uniform(0, 360), 0});
                break;
            case 3:
                o->transform().SetLocalScale(Vec3(Uniform(0.2f, 3)));
                break;
            case 4:
                // A cast to the wrong shape gives null, so just one of the three applies. The
                // sizes run from a fraction of a cell to several cells.
                if (auto* sphere = dynamic_cast<SphereCollider*>(c)) sphere->radius = Uniform(0.1f, 9);
                if (auto* box = dynamic_cast<BoxCollider*>(c))
                    box->size = Vec3(Uniform(0.1f, 9), 1, Uniform(0.1f, 20));
                if (auto* capsule = dynamic_cast<CapsuleCollider*>(c)) capsule->height = Uniform(0.1f, 6);
                break;
            case 5:
                // Shifts the shape away from its object, so the sphere query and the range query
                // have different right answers.
                c->center = Vec3(Uniform(-5, 5), 0, Uniform(-5, 5));
                break;
            case 6:
                c->SetEnabled(!c->enabled());
                break;
            case 7:
                // Also takes out or brings back the colliders of its children, which is why the
                // expected lists ask isActiveAndEnabled and not just enabled.
                o->SetActive(!o->activeSelf());
                break;
            default:
                // Destroys in 3 of 10 of these draws and otherwise tries a new parent, with both
                // values of SetParent's second argument equally likely. An object is not offered
                // to itself as parent.
                if (Uniform(0, 1) < 0.3f)
                    s.scene().Destroy(*o);
                else if (GameObject* parent = AnyObject(); parent && parent != o)
                    o->transform().SetParent(&parent->transform(), Uniform(0, 1) < 0.5f);
                break;
        }
    }

    // What a pass over every collider finds, as the queries promise it.
    std::vector<std::string> ExpectedSphere(const Vec3& at, float radius, LayerMask mask) {
        const WorldShape query = MakeSphere(at, radius);
        std::vector<std::string> names;
        for (const Ref<Collider>& ref : colliders) {
            Collider* c = ref.get();
            // Leaves out what a query must not return: destroyed, disabled or inactive colliders
            // and those on layers outside the mask. Triggers stay in, to match
            // QueryTriggers::Collide in the test.
            if (!c || !c->alive() || !c->isActiveAndEnabled() || !mask.Contains(c->layer())) continue;
            const WorldShape shape = c->worldShape();
            // Calls the shape and overlap functions directly, with no grid in between. The
            // comparison therefore tests which colliders get looked at, and takes the overlap
            // maths as given.
            if (shape.finite() && Overlaps(query, shape)) names.push_back(c->gameObject().name());
        }
        return names;
    }
    std::vector<std::string> ExpectedRange(const Vec3& at, float radius, LayerMask mask) {
        std::vector<std::string> names;
        for (const Ref<Collider>& ref : colliders) {
            Collider* c = ref.get();
            if (!c || !c->alive() || !c->isActiveAndEnabled() || !mask.Contains(c->layer())) continue;
            // Only the object's position matters here, with the radius itself still in range;
            // neither the shape nor whether it is finite plays a part.
            if (Distance(at, c->gameObject().transform().position()) <= radius)
                names.push_back(c->gameObject().name());
        }
        return names;
    }
};

TEST(ColliderIndex, EveryQueryMatchesAPassOverAllCollidersThroughRandomChanges) {
    for (unsigned seed : {1u, 2u, 3u}) {
        RandomScene r(seed);
        for (int i = 0; i < 60; ++i) r.Make();
        for (int round = 0; round < 400; ++round) {
            // The changes come before the query and a frame runs only in every fifth round, so
            // most queries must be right with no step since the last change.
            for (int k = 0; k < 3; ++k) r.Change();
            if (round % 7 == 0) r.Make();
            if (round % 5 == 0) r.s.engine.RunFrames(1);
            const Vec3 at = r.Point();
            // One query in ten has a radius of 20 to 80, which covers much or all of the area of
            // 60 by 60 units where points are drawn. The others reach just a few cells.
            const float radius = r.Uniform(0, 1) < 0.1f ? r.Uniform(20, 80) : r.Uniform(0.1f, 6);
            const LayerMask mask = round % 3 == 0 ? LayerMask::Of({1}) : LayerMask::All();
            std::vector<Collider*> found;
            r.s.world.OverlapSphere(at, radius, mask, QueryTriggers::Collide, found);
            // Compares order as well as content: both lists must be in creation order, however
            // often a collider was moved or toggled in between.
            ASSERT_EQ(Names(found), r.ExpectedSphere(at, radius, mask))
                << "seed " << seed << " round " << round;
            std::vector<PhysicsWorld::ObjectInRange> near;
            r.s.world.ObjectsInRange(at, radius, mask, QueryTriggers::Collide, near);
            std::vector<std::string> names;
            for (const auto& o : near) names.push_back(o.collider->gameObject().name());
            ASSERT_EQ(names, r.ExpectedRange(at, radius, mask)) << "seed " << seed << " round " << round;
        }
    }
}

}  // namespace
}  // namespace platform
