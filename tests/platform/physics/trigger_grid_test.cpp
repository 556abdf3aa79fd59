// The trigger pass bins colliders in cells, keeps resting solids between steps and rebins the rest.
// Whatever mix of still, moving, teleported, re-parented, late-enabled and huge colliders a world
// holds, the pairs it keeps after a step must be exactly those whose shapes overlap then.

#include "platform/physics/physics_test_scene.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace platform {
namespace {

using testing::PhysicsScene;

struct Crowd {
    PhysicsScene s;
    std::vector<Collider*> colliders;
    std::vector<GameObject*> movers;
    GameObject* carrier = nullptr;
    Collider* late = nullptr;
    std::mt19937 random{11};

    Collider& Add(GameObject& o, bool trigger, float size, bool box) {
        Collider* c;
        if (box) {
            auto& b = o.AddComponent<BoxCollider>();
            b.size = Vec3(size);
            c = &b;
        } else {
            auto& sphere = o.AddComponent<SphereCollider>();
            sphere.radius = size;
            c = &sphere;
        }
        c->isTrigger = trigger;
        colliders.push_back(c);
        return *c;
    }

    Crowd() {
        std::uniform_real_distribution<float> where(-30.0f, 30.0f);
        std::uniform_real_distribution<float> size(0.3f, 3.0f);
        for (int i = 0; i < 70; ++i) {
            GameObject& o = s.Object("o" + std::to_string(i), {where(random), 0, where(random)});
            // One in four a trigger; every third one keeps moving, the rest stand and settle.
            Add(o, i % 4 == 0, size(random), i % 2 == 0);
            if (i % 3 == 0) movers.push_back(&o);
        }
        // Children ride on a carrier: a parent's move must move their colliders.
        carrier = &s.Object("carrier", {0, 0, 0});
        for (int i = 0; i < 4; ++i) {
            GameObject& child = s.Object("child" + std::to_string(i), {2.0f * i, 0, 1});
            child.transform().SetParent(&carrier->transform());
            Add(child, i % 2 == 0, 0.8f, false);
        }
        // A floor-sized zone spans far more cells than any entry may fill.
        Add(s.Object("floor", {0, 0, 0}), true, 400.0f, true);
        // A solid that stands still from the start and is only enabled once the others have settled.
        late = &Add(s.Object("late", {1, 0, 1}), false, 2.0f, true);
        late->SetEnabled(false);
    }

    void Move(int step) {
        std::uniform_real_distribution<float> nudge(-1.5f, 1.5f);
        std::uniform_real_distribution<float> where(-30.0f, 30.0f);
        for (size_t i = 0; i < movers.size(); ++i) {
            Transform& t = movers[i]->transform();
            // Now and then a jump across many cells, otherwise a walk across a cell border or two.
            if ((step + i) % 9 == 0)
                t.SetPosition({where(random), 0, where(random)});
            else
                t.SetPosition(t.position() + Vec3(nudge(random), 0, nudge(random)));
        }
        carrier->transform().SetPosition({where(random), 0, where(random)});
        carrier->transform().SetEulerAngles({0, 37.0f * step, 0});
    }

    // Every trigger against every collider that is not one, on another object.
    void ExpectPairsAreTheOverlaps(int step) {
        for (Collider* t : colliders) {
            if (!t->isActiveAndEnabled() || !t->isTrigger) continue;
            for (Collider* o : colliders) {
                if (o->isTrigger || &o->gameObject() == &t->gameObject()) continue;
                const bool overlap = o->isActiveAndEnabled() && Overlaps(t->worldShape(), o->worldShape());
                ASSERT_EQ(s.world.AreTouching(*t, *o), overlap)
                    << "step " << step << ": " << t->gameObject().name() << " and " << o->gameObject().name();
            }
        }
    }
};

TEST(TriggerGrid, PairsAfterEveryStepAreExactlyTheOverlappingShapes) {
    Crowd crowd;
    // Enough still steps first for the standing ones to settle into the kept grid.
    crowd.s.engine.RunFrames(120);
    crowd.ExpectPairsAreTheOverlaps(-1);
    for (int step = 0; step < 60; ++step) {
        crowd.Move(step);
        if (step == 20) crowd.late->SetEnabled(true);
        // Two frames hold at least one fixed step; nothing moves in between.
        crowd.s.engine.RunFrames(2);
        crowd.ExpectPairsAreTheOverlaps(step);
    }
}

TEST(TriggerGrid, ASolidEnabledLateAmongSettledOnesIsFound) {
    PhysicsScene s;
    for (int i = 0; i < 30; ++i) s.Box("crate" + std::to_string(i), {3.0f * i, 0, 20}, Vec3(1), false);
    GameObject& zone = s.Box("zone", {0, 0, 0}, {3, 2, 3}, true);
    GameObject& post = s.Box("post", {1, 0, 1}, Vec3(1), false);
    post.GetComponent<BoxCollider>()->SetEnabled(false);
    s.engine.RunFrames(120);
    s.Take();

    post.GetComponent<BoxCollider>()->SetEnabled(true);
    s.engine.RunFrames(2);
    EXPECT_EQ(s.Take(), (testing::Journal{"zone.Enter(post)", "post.Enter(zone)"}));
    EXPECT_TRUE(s.world.AreTouching(*zone.GetComponent<BoxCollider>(), *post.GetComponent<BoxCollider>()));
}

}  // namespace
}  // namespace platform
