/*
 * Follows pooled objects through their life: built or reused under a key, placed and reset, put
 * away after a delay, and destroyed with their key. A probe on each blade notes every reset and
 * put-away in a journal, and blade names count up with each object built, so a test can tell reuse
 * from a new build. CollectObject only schedules the put-away, so frames must run before a later
 * Create can get the object back. Waits are measured in frames of a sixtieth of a second.
 */
#include "core/game_object_pool.h"

#include "support/scene_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kaltor {
namespace {

using platform::GameObject;
using platform::ObjectRef;
using platform::Vec3;

// What the pooled probes of a test were told, by object name, in order.
using Journal = std::vector<std::string>;

// Notes the calls the pool makes on its object. OnDestorys marks the put-away and does not mean
// that the object was destroyed, hence the entry "away".
class PooledProbe : public platform::Component, public Common::IResetable, public Common::IOnDestory {
public:
    explicit PooledProbe(Journal& journal) : journal_(journal) {}
    void OnReset() override { journal_.push_back("reset " + gameObject().name()); }
    void OnDestorys() override { journal_.push_back("away " + gameObject().name()); }

private:
    Journal& journal_;
};

// A component with neither interface, beside the probe, so the calls reach only the implementers.
class PlainPart : public platform::Component {};

struct GameObjectPoolTest : ::testing::Test, testing::SceneRig {
    Journal journal;
    // Counts runs of the template, not hand-outs: a reused blade keeps its name and leaves this
    // number alone.
    int made = 0;

    GameObjectPoolTest() : SceneRig({.content = false}) {
        engine.scene().RegisterTemplate("Blade/Kaltor", [this](GameObject& root) {
            root.SetName("blade" + std::to_string(++made));
            root.AddComponent<PlainPart>();
            root.AddComponent<PooledProbe>(journal);
        });
        AddPool();
    }

    // The key chooses the pool's list while the template stays the same, so a test can fill
    // several keys with one kind of blade.
    GameObject* Create(std::string_view key = "Kaltor", Vec3 at = Vec3(0)) {
        return pool->CreateObject(key, "Blade/Kaltor", at, platform::kIdentityRotation);
    }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }
};

TEST_F(GameObjectPoolTest, InstanceIsThePoolUntilItIsDestroyed) {
    EXPECT_EQ(GameObjectPool::Instance(), pool);
    engine.scene().Destroy(pool->gameObject());
    // Instance goes empty with the destroy call itself, before a frame has run, so code later in
    // the same frame does not reach a dying pool.
    EXPECT_EQ(GameObjectPool::Instance(), nullptr);
    Frames(1);
    EXPECT_EQ(GameObjectPool::Instance(), nullptr);
}

TEST_F(GameObjectPoolTest, NewObjectIsAChildPlacedActiveAndReset) {
    GameObject* a = Create("Kaltor", Vec3(3, 0, -2));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeInHierarchy());
    // Being a child of the pool is also what puts an object within reach of ClearAll.
    EXPECT_EQ(a->transform().parent(), &pool->transform());
    EXPECT_EQ(a->transform().position(), Vec3(3, 0, -2));
    // Set-up lives in OnReset, so it must run on the very first hand-out too.
    EXPECT_EQ(journal, Journal{"reset blade1"});
    EXPECT_EQ(pool->cache.at("Kaltor").size(), 1u);
}

// The first blade stays active until the next frame, so the second request has to build blade2.
// After the put-away the third request gets blade1 back, moved and reset again, and neither the
// key's list nor the build count grows.
TEST_F(GameObjectPoolTest, ObjectCollectedThisFrameIsNotReusedUntilALaterFrame) {
    GameObject* first = Create();
    pool->CollectObject(first, 0);
    GameObject* second = Create();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first) << "a wait of 0 still ends in a later frame";
    EXPECT_TRUE(first->activeSelf());

    Frames(1);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(journal, (Journal{"reset blade1", "reset blade2", "away blade1"}));

    GameObject* third = Create("Kaltor", Vec3(5, 1, 5));
    EXPECT_EQ(third, first);
    EXPECT_TRUE(third->activeSelf());
    EXPECT_EQ(third->transform().position(), Vec3(5, 1, 5));
    EXPECT_EQ(journal.back(), "reset blade1");
    EXPECT_EQ(pool->cache.at("Kaltor").size(), 2u) << "the list holds as many as were ever out at once";
    EXPECT_EQ(made, 2);
}

// Half a second is 30 frames, so 29 are too few and 31 enough. With the time scale at 0 a wait in
// game time would never end.
TEST_F(GameObjectPoolTest, CollectWaitsRealTimeEvenWhileGameTimeStands) {
    GameObject* a = Create();
    engine.time().SetTimeScale(0);
    pool->CollectObject(a, 0.5f);
    Frames(29);  // 0.483 s
    EXPECT_TRUE(a->activeSelf());
    Frames(2);
    EXPECT_FALSE(a->activeSelf());
}

// The 20 frames, about 0.33 s, carry the pending collect past its 0.2 s. By then the object is
// gone, and it must get no put-away call.
TEST_F(GameObjectPoolTest, CollectedObjectDestroyedBeforeItsDelayIsSkipped) {
    GameObject* a = Create();
    pool->CollectObject(a, 0.2f);
    engine.scene().Destroy(*a);
    Frames(20);
    EXPECT_EQ(Count("away blade1"), 0);
    // Its place in the list is gone too: the next request builds a fresh object.
    GameObject* b = Create();
    EXPECT_EQ(b->name(), "blade2");
    EXPECT_EQ(pool->cache.at("Kaltor").size(), 1u);
}

TEST_F(GameObjectPoolTest, LateCollectOfAnObjectHandedOutAgainIsIgnored) {
    // A monster's delayed return outlives an early one: the early one puts the object away and
    // it is handed out to a new user before the late one comes due.
    GameObject* a = Create();
    // Each hand-out of an object gets a higher number, and a collect counts only for the hand-out
    // it was made for. That is how the 1 s collect can tell that blade1 has since gone to a new
    // user; a check for an active object would not be enough.
    const uint64_t firstHandOut = pool->HandOutOf(*a);
    pool->CollectObject(a, 1.0f);
    pool->CollectObject(a, 0);
    Frames(1);
    ASSERT_FALSE(a->activeSelf());
    GameObject* again = Create();
    ASSERT_EQ(again, a);
    EXPECT_GT(pool->HandOutOf(*a), firstHandOut);

    Frames(70);  // well past the late collect
    EXPECT_TRUE(a->activeSelf()) << "the new user's object was taken away";
    EXPECT_EQ(Count("away blade1"), 1);

    // The new hand-out's own collect still works.
    pool->CollectObject(a, 0);
    Frames(1);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(Count("away blade1"), 2);
}

// Whichever collect comes due first puts the object away and the other one comes to nothing. A
// count of 2 would mean that OnDestorys ran twice for one hand-out. The 30 frames are 0.5 s and
// cover the longer wait of 0.3 s.
TEST_F(GameObjectPoolTest, CollectingTwiceIsHarmless) {
    struct Case {
        const char* name;
        float firstDelay, secondDelay;
    };
    for (Case c :
         {Case{"same frame", 0, 0}, Case{"early then late", 0, 0.3f}, Case{"late then early", 0.3f, 0}}) {
        SCOPED_TRACE(c.name);
        journal.clear();
        GameObject* a = Create();
        pool->CollectObject(a, c.firstDelay);
        pool->CollectObject(a, c.secondDelay);
        Frames(30);
        EXPECT_FALSE(a->activeSelf());
        EXPECT_EQ(Count("away " + a->name()), 1);
        EXPECT_EQ(Create(), a) << "put away once, ready for reuse";
        // Puts the blade away again, so the next case starts with the same single object ready for
        // reuse.
        pool->CollectObject(a, 0);
        Frames(1);
    }
}

// Find looks for an object that is waiting, not for a known key: it is false while the only blade
// is out and false again once that blade is reused.
TEST_F(GameObjectPoolTest, FindTellsWhetherAPutAwayObjectWaits) {
    EXPECT_FALSE(pool->Find("Kaltor"));
    GameObject* a = Create();
    EXPECT_FALSE(pool->Find("Kaltor"));
    pool->CollectObject(a, 0);
    Frames(1);
    EXPECT_TRUE(pool->Find("Kaltor"));
    EXPECT_FALSE(pool->Find("Other"));
    Create();
    EXPECT_FALSE(pool->Find("Kaltor"));
}

// Clear gives the put-away call both to blade1, still out, and to blade2, put away before. blade2
// therefore hears it a second time, so an OnDestorys must bear being called on an object that is
// already away.
TEST_F(GameObjectPoolTest, ClearPutsEveryObjectOfTheKeyAwayDestroysItAndForgetsTheKey) {
    GameObject* out = Create();
    GameObject* away = Create();
    GameObject* other = Create("Other");
    pool->CollectObject(away, 0);
    Frames(1);
    journal.clear();
    ObjectRef outRef = out->ref(), awayRef = away->ref();
    pool->CollectObject(out, 0.1f);  // pending when the key goes: must come to nothing

    pool->Clear("Kaltor");
    EXPECT_EQ(journal, (Journal{"away blade1", "away blade2"}));
    EXPECT_FALSE(outRef);
    EXPECT_FALSE(awayRef);
    EXPECT_EQ(pool->cache.count("Kaltor"), 0u);
    EXPECT_TRUE(other->activeSelf());
    // Ten frames are about 0.17 s, long enough for the 0.1 s collect of the destroyed blade1 to
    // come due.
    Frames(10);
    EXPECT_EQ(journal.size(), 2u);

    pool->Clear("Kaltor");  // unknown now: nothing
    // blade3 was built for the key "Other", so the next build for "Kaltor" is blade4.
    EXPECT_EQ(Create()->name(), "blade4");
}

// The stray object was not handed out by the pool, but as its child it is destroyed too. Nothing
// that should outlive a ClearAll may be placed under the pool.
TEST_F(GameObjectPoolTest, ClearAllDestroysEveryChildAndForgetsEveryKey) {
    ObjectRef a = Create("A")->ref();
    ObjectRef b = Create("B")->ref();
    ObjectRef stray = engine.scene().CreateObject("stray", &pool->transform()).ref();
    pool->ClearAll();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(stray);
    EXPECT_TRUE(pool->cache.empty());
    Frames(1);
    EXPECT_TRUE(pool->transform().children().empty());
}

// The monster keys sit on the edges of 10000 to 10010 and 20000 to 20010, both ends included, and
// the numbers just outside must survive.
TEST_F(GameObjectPoolTest, CleanEnemyClearsOnlyTheMonsterKeys) {
    struct Case {
        const char* key;
        bool cleared;
    };
    const Case cases[] = {{"10000", true},  {"10005", true},  {"10010", true},
                          {"20000", true},  {"20010", true},  {"10011", false},
                          {"09999", false}, {"20011", false}, {"Kaltor", false}};
    for (const Case& c : cases) Create(c.key);
    pool->CleanEnemy();
    for (const Case& c : cases) EXPECT_EQ(pool->cache.count(c.key) == 0, c.cleared) << c.key;
}

// A failed build must not leave an empty list behind, so the key stays unknown to the cache.
TEST_F(GameObjectPoolTest, MissingTemplateGivesNoneAndNoKey) {
    EXPECT_EQ(pool->CreateObject("Ghost", "Blade/Missing", Vec3(0), platform::kIdentityRotation), nullptr);
    EXPECT_EQ(pool->cache.count("Ghost"), 0u);
}

}  // namespace
}  // namespace kaltor
