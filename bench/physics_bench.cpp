// Physics under a crowded level: blades and pickups as triggers, monsters as solid bodies that move
// every step, and a hero walking with a character controller. Scale 1 is the game's count (300
// blades, 200 monsters, 100 pickups); scale 5 is five times that on a larger map.
#include "platform/engine.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_colliders.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace platform;

// Walks in a straight line and turns back at the edge. The step that crosses the bound is still
// taken, and the next one, equally long, undoes it: with bound 50, a body at 49.95 moving 0.1 goes
// to 50.05 and then back to 49.95. It has to start within the bound for this to hold.
class Wanderer : public Component {
public:
    explicit Wanderer(Vec3 step) : step_(step) {}
    void FixedUpdate() override {
        Vec3 p = transform().position() + step_;
        if (std::abs(p.x) > bound || std::abs(p.z) > bound) step_ = -step_;
        transform().SetPosition(p);
    }
    float bound = 50;

private:
    Vec3 step_;
};

// Needs a CharacterController on the same object, which it uses without a null check. The heading
// grows by 0.01 radians per update, so a full turn takes about 628 frames.
class Walker : public Component {
public:
    void Update() override {
        auto* controller = gameObject().GetComponent<CharacterController>();
        heading += 0.01f;
        controller->SimpleMove(Vec3(std::cos(heading), 0, std::sin(heading)) * 5.0f);
    }
    float heading = 0;
};

struct Level {
    Engine engine;
    // Refers to the system that engine holds, so engine must be declared first: members are
    // initialised in the order they are declared.
    PhysicsWorld& world;
    int entered = 0;

    explicit Level(int scale) : world(engine.AddSystem<PhysicsWorld>()) {
        // The fixed seed gives repeated runs of one build the same level, so their times can be
        // compared.
        std::mt19937 rng(7);
        // The side grows with the square root of the scale, so the area grows with the scale and
        // the density stays the same. At scale 5 half is about 111.8, five times the area for five
        // times the objects.
        const float half = 50.0f * std::sqrt(static_cast<float>(scale));
        std::uniform_real_distribution<float> at(-half, half);
        auto place = [&](const char* name) -> GameObject& {
            GameObject& o = engine.scene().CreateObject(name);
            o.transform().SetPosition({at(rng), 0, at(rng)});
            return o;
        };
        for (int i = 0; i < 300 * scale; ++i) {
            auto& blade = place("blade").AddComponent<BoxCollider>();
            blade.size = {2.0f, 0.5f, 0.2f};
            blade.isTrigger = true;
        }
        std::uniform_real_distribution<float> speed(-0.1f, 0.1f);
        for (int i = 0; i < 200 * scale; ++i) {
            GameObject& monster = place("monster");
            auto& body = monster.AddComponent<CapsuleCollider>();
            body.center = {0, 1, 0};
            // The bound follows the map's size; with the default of 50, monsters placed further
            // out at scale 5 would flip their step on the spot.
            monster.AddComponent<Wanderer>(Vec3(speed(rng), 0, speed(rng))).bound = half;
        }
        for (int i = 0; i < 100 * scale; ++i) {
            auto& pickup = place("pickup").AddComponent<SphereCollider>();
            pickup.isTrigger = true;
        }
        GameObject& hero = engine.scene().CreateObject("hero");
        // Layer 8 is the one BM_OverlapSphereForOneLayer searches for, so the two numbers must
        // change together.
        hero.SetLayer(8);
        hero.AddComponent<CharacterController>();
        hero.AddComponent<Walker>();
        // A few frames run before any measuring, so the work of the first ones stays out of the
        // timed loops.
        engine.RunFrames(3);
    }
};

void BM_FrameWithCrowdedLevel(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    for (auto _ : state) level.engine.Frame();
    state.counters["colliders"] = static_cast<double>(level.world.colliderCount());
    state.counters["pairs"] = static_cast<double>(level.world.triggerPairCount());
}
BENCHMARK(BM_FrameWithCrowdedLevel)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

// Calls the physics step directly, with no frame or fixed update between calls, so the monsters
// stand still and the step is timed without movement.
void BM_TriggerStep(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    for (auto _ : state) level.world.AfterFixedStep(level.engine);
    state.counters["colliders"] = static_cast<double>(level.world.colliderCount());
}
BENCHMARK(BM_TriggerStep)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphere(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    std::vector<Collider*> found;
    float x = 0;
    for (auto _ : state) {
        // Sweeps the centre along x so that the queries meet different neighbours. From 0 it
        // climbs by 0.37 until it passes 40, after 109 steps, then starts again at -40.
        x = x > 40 ? -40 : x + 0.37f;
        level.world.OverlapSphere({x, 0, 0}, 3.0f, LayerMask::All(), QueryTriggers::Collide, found);
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(BM_OverlapSphere)->Arg(1)->Arg(5);

// A monster looking for the hero: the layer mask turns most colliders away before any shape is made.
void BM_OverlapSphereForOneLayer(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    // The vector lives outside the loop, so its memory can be reused from one query to the next.
    std::vector<Collider*> found;
    for (auto _ : state) {
        level.world.OverlapSphere({0, 0, 0}, 6.0f, LayerMask::Of({8}), QueryTriggers::Ignore, found);
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(BM_OverlapSphereForOneLayer)->Arg(1)->Arg(5);

void BM_SimpleMove(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    // Finds the hero by the name given in Level's constructor; renaming it there would leave a
    // null pointer here.
    auto* hero = level.engine.scene().Find("hero")->GetComponent<CharacterController>();
    float heading = 0;
    for (auto _ : state) {
        heading += 0.01f;
        // Moves the controller without running the engine, so only the move is timed. Unhindered,
        // steps of 0.08 that turn 0.01 radians each follow a circle of radius 8, which keeps the
        // hero from leaving the map.
        hero->Move(Vec3(std::cos(heading), 0, std::sin(heading)) * 0.08f);
    }
}
BENCHMARK(BM_SimpleMove)->Arg(1)->Arg(5);

// The game's level besides the crowd: 17 rooms of 32 wall pieces, each room with a zone trigger and
// two door triggers, none of which ever moves, and a few monsters walking in one room. A step should
// cost what moved, not what stands.
struct WalledLevel {
    Engine engine;
    PhysicsWorld& world;

    WalledLevel() : world(engine.AddSystem<PhysicsWorld>()) {
        for (int room = 0; room < 17; ++room) {
            // Rooms stand 40 apart in rows of five: room 7 lies at x = 80, z = 40. The division is
            // meant to drop the remainder.
            const Vec3 origin{static_cast<float>(room % 5) * 40.0f, 0, static_cast<float>(room / 5) * 40.0f};
            for (int side = 0; side < 4; ++side)
                for (int piece = 0; piece < 8; ++piece) {
                    GameObject& wall = engine.scene().CreateObject("wall");
                    // Centres run from -14 to 14 in steps of 4, the length of a piece, so eight of
                    // them close the side from -16 to 16.
                    const float along = -14.0f + static_cast<float>(piece) * 4.0f;
                    // Even sides run along x at z = -16 and 16, odd ones along z at x = -16 and
                    // 16. The size below swaps its long axis by the same test.
                    const Vec3 offset = side % 2 == 0 ? Vec3(along, 1, side == 0 ? -16.0f : 16.0f)
                                                      : Vec3(side == 1 ? -16.0f : 16.0f, 1, along);
                    wall.transform().SetPosition(origin + offset);
                    wall.AddComponent<BoxCollider>().size =
                        side % 2 == 0 ? Vec3(4, 2, 0.5f) : Vec3(0.5f, 2, 4);
                }
            GameObject& zone = engine.scene().CreateObject("room zone");
            zone.transform().SetPosition(origin);
            auto& area = zone.AddComponent<BoxCollider>();
            // Reaches 16.5 from the centre, past the walls' outer faces at 16.25, so each zone
            // overlaps its own walls. With rooms 40 apart, neighbouring zones stay 7 clear of each
            // other.
            area.size = {33, 4, 33};
            area.isTrigger = true;
            for (float dz : {-16.0f, 16.0f}) {
                GameObject& door = engine.scene().CreateObject("door");
                door.transform().SetPosition(origin + Vec3(0, 1, dz));
                auto& frame = door.AddComponent<BoxCollider>();
                frame.size = {3, 2, 2};
                frame.isTrigger = true;
            }
        }
        std::mt19937 rng(7);
        // Positions and the bound of 12 keep the monsters in the first room, at the origin, with
        // their centres well short of the door triggers, which begin at 15.
        std::uniform_real_distribution<float> at(-12, 12), speed(-0.1f, 0.1f);
        for (int i = 0; i < 20; ++i) {
            GameObject& monster = engine.scene().CreateObject("monster");
            monster.transform().SetPosition({at(rng), 0, at(rng)});
            monster.AddComponent<CapsuleCollider>().center = {0, 1, 0};
            monster.AddComponent<Wanderer>(Vec3(speed(rng), 0, speed(rng))).bound = 12;
        }
        engine.RunFrames(3);
    }
};

void BM_TriggerStepWalledLevel(benchmark::State& state) {
    WalledLevel level;
    for (auto _ : state) {
        // Moves the monsters first, so that the physics step after it has changes to work on. Both
        // calls are timed.
        level.engine.scene().RunFixedUpdate();
        level.world.AfterFixedStep(level.engine);
    }
    // Expect 615: 17 rooms of 35 colliders each, and the 20 monsters.
    state.counters["colliders"] = static_cast<double>(level.world.colliderCount());
    state.counters["pairs"] = static_cast<double>(level.world.triggerPairCount());
}
BENCHMARK(BM_TriggerStepWalledLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
