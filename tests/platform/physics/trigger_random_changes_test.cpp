// Random scenes that keep changing (moves, toggles, destroys, new colliders, and removals made from
// inside the reports themselves), checked against a brute-force overlap of every pair at the end of
// each frame. This is where faults in the grid and in the pair bookkeeping show up.
#include "platform/physics/physics_test_scene.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

namespace platform {
namespace {

struct World {
    explicit World(unsigned seed) : rng(seed) {}
    std::mt19937 rng;
    std::vector<ObjectRef> pool;
    std::vector<std::string> faults;
    int made = 0;

    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
    bool Chance(float p) { return Uniform(0, 1) < p; }
    GameObject* Pick() {
        if (pool.empty()) return nullptr;
        ObjectRef r = pool[std::uniform_int_distribution<size_t>(0, pool.size() - 1)(rng)];
        return r.get();
    }
};

// Keeps the set of colliders its object is inside (or holds) as the reports tell it.
class Balance : public Component {
public:
    explicit Balance(World& w) : w_(w) {}
    std::set<uint64_t> inside;

    void OnTriggerEnter(Collider& other) override {
        // `other` may read as destroyed here only if an earlier hearer of this same report destroyed it;
        // its exit then comes at the teardown, which the end-of-frame check sees.
        (void)other.gameObject().name();
        if (!inside.insert(other.creationSerial()).second) Fault("enter twice");
        Mischief();
    }
    void OnTriggerExit(Collider& other) override {
        // Touching the other side proves it is still there (the sanitizer catches a freed one).
        (void)other.gameObject().name();
        if (inside.erase(other.creationSerial()) == 0) Fault("exit without enter");
        Mischief();
    }
    // An inactive object hears no reports, so what it held is forgotten with it.
    void OnDisable() override { inside.clear(); }

private:
    void Fault(const std::string& what) { w_.faults.push_back(gameObject().name() + ": " + what); }
    // Only removals: they are reported at once, so the end-of-frame check still holds.
    void Mischief() {
        if (!w_.Chance(0.15f)) return;
        GameObject* victim = w_.Pick();
        if (!victim) return;
        switch (std::uniform_int_distribution<int>(0, 2)(w_.rng)) {
            case 0:
                victim->SetActive(false);
                break;
            case 1:
                if (auto* c = victim->GetComponent<Collider>()) c->SetEnabled(false);
                break;
            default:
                scene().Destroy(*victim);
                break;
        }
    }
    World& w_;
};

GameObject& Make(Scene& scene, World& w) {
    Transform* parent = nullptr;
    if (w.Chance(0.2f))
        if (GameObject* p = w.Pick()) parent = &p->transform();
    GameObject& o = scene.CreateObject("o" + std::to_string(++w.made), parent);
    o.transform().SetPosition({w.Uniform(-10, 10), w.Uniform(-1, 1), w.Uniform(-10, 10)});
    o.transform().SetRotation(YawRotation(w.Uniform(0, 360)));
    if (w.Chance(0.2f)) o.transform().SetLocalScale(Vec3(w.Uniform(0.5f, 2.0f), w.Uniform(0.5f, 2.0f), 1.0f));
    o.AddComponent<Balance>(w);
    Collider* c;
    switch (std::uniform_int_distribution<int>(0, 2)(w.rng)) {
        case 0: {
            auto& s = o.AddComponent<SphereCollider>();
            s.radius = w.Uniform(0.2f, w.Chance(0.05f) ? 12.0f : 1.5f);
            c = &s;
            break;
        }
        case 1: {
            auto& b = o.AddComponent<BoxCollider>();
            b.size = {w.Uniform(0.1f, 4.0f), w.Uniform(0.1f, 3.0f), w.Uniform(0.1f, 4.0f)};
            c = &b;
            break;
        }
        default: {
            auto& k = o.AddComponent<CapsuleCollider>();
            k.radius = w.Uniform(0.2f, 1.0f);
            k.height = w.Uniform(0.2f, 3.0f);
            c = &k;
            break;
        }
    }
    c->isTrigger = w.Chance(0.4f);
    c->center = {w.Uniform(-0.5f, 0.5f), 0, 0};
    w.pool.push_back(o.ref());
    return o;
}

// Changes the scene before the trigger reports of each step.
class Director : public Component {
public:
    explicit Director(World& w) : w_(w) {}
    void FixedUpdate() override {
        std::erase_if(w_.pool, [](const ObjectRef& r) { return !r; });
        for (int i = 0; i < 4; ++i) {
            GameObject* o = w_.Pick();
            if (!o) break;
            Collider* c = o->GetComponent<Collider>();
            switch (std::uniform_int_distribution<int>(0, 7)(w_.rng)) {
                case 0:
                case 1:
                case 2:
                    o->transform().Translate(
                        {w_.Uniform(-1.5f, 1.5f), w_.Uniform(-0.2f, 0.2f), w_.Uniform(-1.5f, 1.5f)});
                    break;
                case 3:
                    if (c) c->SetEnabled(!c->enabled());
                    break;
                case 4:
                    o->SetActive(!o->activeSelf());
                    break;
                case 5:
                    if (c) c->isTrigger = !c->isTrigger;
                    break;
                case 6:
                    scene().Destroy(*o);
                    break;
                default:
                    o->transform().SetRotation(YawRotation(w_.Uniform(0, 360)));
                    break;
            }
        }
        while (w_.pool.size() < 50) Make(scene(), w_);
    }

private:
    World& w_;
};

// After the frame's destroys: what each object holds must be exactly what overlaps it now.
class Checker : public EngineSystem {
public:
    Checker(World& w, PhysicsWorld& physics) : w_(w), physics_(physics) {}
    int checks = 0;
    size_t pairsSeen = 0;

    void EndFrame(Engine&) override {
        struct Entry {
            GameObject* object;
            Collider* collider;
        };
        std::vector<Entry> live;
        for (const ObjectRef& r : w_.pool)
            if (GameObject* o = r.get())
                if (Collider* c = o->GetComponent<Collider>(); c && c->isActiveAndEnabled())
                    live.push_back({o, c});
        std::map<GameObject*, std::set<uint64_t>> expected;
        size_t pairs = 0;
        for (const Entry& t : live) {
            if (!t.collider->isTrigger) continue;
            for (const Entry& o : live) {
                if (o.collider->isTrigger || o.object == t.object) continue;
                if (!Overlaps(t.collider->worldShape(), o.collider->worldShape())) continue;
                if (!physics_.AreTouching(*t.collider, *o.collider))
                    w_.faults.push_back("frame " + std::to_string(checks) + ": the world does not list " +
                                        t.object->name() + " touching " + o.object->name());
                expected[t.object].insert(o.collider->creationSerial());
                expected[o.object].insert(t.collider->creationSerial());
                ++pairs;
            }
        }
        for (const ObjectRef& r : w_.pool) {
            GameObject* o = r.get();
            if (!o || !o->activeInHierarchy()) continue;
            const std::set<uint64_t>& held = o->GetComponent<Balance>()->inside;
            if (held != expected[o])
                w_.faults.push_back("frame " + std::to_string(checks) + ": " + o->name() + " holds " +
                                    std::to_string(held.size()) + " colliders, overlaps " +
                                    std::to_string(expected[o].size()));
        }
        if (physics_.triggerPairCount() != pairs)
            w_.faults.push_back("frame " + std::to_string(checks) + ": world keeps " +
                                std::to_string(physics_.triggerPairCount()) + " pairs, " +
                                std::to_string(pairs) + " overlap");
        pairsSeen += pairs;
        ++checks;
    }

private:
    World& w_;
    PhysicsWorld& physics_;
};

struct Scenario {
    const char* name;
    unsigned seed;
    float cellSize;
    float timeScale;  // above 1, several fixed steps fall into one frame
};

TEST(TriggerEventsUnderRandomChanges, EveryObjectHoldsExactlyWhatOverlapsIt) {
    const Scenario runs[] = {
        {"small cells", 1u, 0.75f, 1.0f},
        {"default cells", 2u, 4.0f, 1.0f},
        {"one huge cell", 3u, 40.0f, 1.0f},
        {"several steps a frame", 4u, 2.0f, 3.0f},
    };
    for (const Scenario& run : runs) {
        SCOPED_TRACE(run.name);
        Engine engine;
        World w(run.seed);
        auto& physics = engine.AddSystem<PhysicsWorld>(PhysicsSettings{.cellSize = run.cellSize});
        auto& checker = engine.AddSystem<Checker>(w, physics);
        engine.time().SetTimeScale(run.timeScale);
        engine.scene().CreateObject("director").AddComponent<Director>(w);
        engine.RunFrames(400);
        EXPECT_EQ(checker.checks, 400);
        EXPECT_GT(checker.pairsSeen, 400u) << "the scene is crowded enough to make pairs";
        ASSERT_TRUE(w.faults.empty()) << w.faults.size() << " faults, first: " << w.faults.front();
    }
}

}  // namespace
}  // namespace platform
