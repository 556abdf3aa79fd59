/*
 * Checks when the scene calls each lifecycle hook and what happens to objects and components as
 * they are created, switched off, moved, destroyed or closed with the engine. Small components
 * append "name.Hook" strings to a shared journal, and the tests run whole frames and compare the
 * journal with an exact list or a filtered part of it. Clearing the journal between steps limits a
 * check to what came after. Since components hold the journal by reference, it has to stay alive
 * as long as any of them can still write. Destroy only marks its target; the teardown hooks come
 * during the next frame.
 */
#include "support/recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace platform {
namespace {

using testing::Journal;
using testing::Only;
using testing::Recorder;

TEST(SceneLifecycle, HooksRunInSceneEngineOrder) {
    Journal j;  // outlives the engine, whose closing still writes to it
    Engine engine;
    GameObject& o = engine.scene().CreateObject("hero");
    o.AddComponent<Recorder>(j, "a");
    // Both hooks run inside AddComponent, before any frame, because the object is active. Start is
    // left for the first frame.
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
    j.clear();

    engine.Frame();  // 1/60 s: no fixed step is due yet
    EXPECT_EQ(j, (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
    j.clear();
    engine.Frame();  // 2/60 s > 0.02 s: one fixed step
    EXPECT_EQ(j, (Journal{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    j.clear();

    engine.scene().Destroy(o);
    EXPECT_TRUE(j.empty()) << "teardown waits for the end of the frame";
    engine.Frame();
    EXPECT_EQ(Only(j, "OnDisable").size(), 1u);
    EXPECT_EQ(j.back(), "a.OnDestroy");
    // The destroy was asked for before this frame, so the object is skipped by Update even though
    // its teardown hooks come later in the same frame.
    EXPECT_EQ(Only(j, "Update"), Journal{}) << "a destroyed object no longer updates";
}

TEST(SceneLifecycle, ComponentsRunInCreationOrderAcrossObjects) {
    Journal j;  // outlives the engine, whose closing still writes to it
    Engine engine;
    GameObject& first = engine.scene().CreateObject("first");
    GameObject& second = engine.scene().CreateObject("second");
    // The adds alternate between the objects on purpose: grouping by object would give s1, s2, f1
    // or f1, s1, s2, and neither matches the expected order.
    second.AddComponent<Recorder>(j, "s1");
    first.AddComponent<Recorder>(j, "f1");
    second.AddComponent<Recorder>(j, "s2");
    j.clear();
    engine.Frame();
    // The filter matches the whole hook name: LateUpdate entries from the same frame are not part
    // of the result.
    EXPECT_EQ(Only(j, "Update"), (Journal{"s1.Update", "f1.Update", "s2.Update"}));
}

// Adds a component while the scene is going through its Update calls, the case where a newcomer
// could wrongly be reached in the same pass. The flag limits it to one.
class Spawner : public Component {
public:
    Spawner(Journal& j) : j_(j) {}
    void Update() override {
        if (!spawned_) {
            spawned_ = true;
            gameObject().AddComponent<Recorder>(j_, "late");
        }
    }

private:
    Journal& j_;
    bool spawned_ = false;
};

// A kind without per-frame hooks: the scene never calls it each frame, yet it lives as any other.
class Quiet : public Component {
public:
    explicit Quiet(Journal& j) : j_(j) {}

protected:
    void Awake() override { j_.push_back("quiet.Awake"); }
    void OnDestroy() override { j_.push_back("quiet.OnDestroy"); }
    // Opts out of the per-frame calls only; Awake and OnDestroy still arrive, as the journal
    // entries of this class show.
    bool TicksEveryFrame() const override { return false; }

private:
    Journal& j_;
};

TEST(SceneLifecycle, QuietKindsSkipThePerFrameListWhileOthersKeepTheirOrder) {
    Journal j;  // outlives the engine, whose closing still writes to it
    Engine engine;
    GameObject& o = engine.scene().CreateObject("mixed");
    o.AddComponent<Recorder>(j, "a");
    // The walls sit between a and b in creation order, so leaving them out of the per-frame list
    // must not disturb the order of the components around them.
    for (int i = 0; i < 50; ++i) engine.scene().CreateObject("wall").AddComponent<Quiet>(j);
    GameObject& b = engine.scene().CreateObject("b");
    b.AddComponent<Recorder>(j, "b");
    Quiet& gone = engine.scene().CreateObject("gone").AddComponent<Quiet>(j);
    GameObject& c = engine.scene().CreateObject("c");
    c.AddComponent<Recorder>(j, "c");
    engine.Frame();
    j.clear();
    // One quiet and one ticking component go together, so a removal is checked for a component on
    // the per-frame list and for one that was never on it.
    engine.scene().Destroy(gone.gameObject());
    engine.scene().Destroy(b);
    engine.Frame();  // the destroys end this frame, then the lists close their gaps
    // Exactly one: the fifty walls are still alive and must not be torn down along with it.
    EXPECT_EQ(std::count(j.begin(), j.end(), "quiet.OnDestroy"), 1);
    j.clear();
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(Only(j, "Update"), (Journal{"a.Update", "c.Update", "a.Update", "c.Update"}));
    Journal fixed = Only(j, "FixedUpdate");
    ASSERT_FALSE(fixed.empty());
    // The number of fixed steps depends on time already accumulated, so the loop checks only the
    // alternation: even entries are a, odd ones are c, and b never returns.
    for (size_t i = 0; i < fixed.size(); ++i)
        EXPECT_EQ(fixed[i], i % 2 == 0 ? "a.FixedUpdate" : "c.FixedUpdate");
}

// Kinds that act at one per-frame point only; the scene stops calling the others on them, and must
// never stop calling the one they act at.
class OnlyFixed : public Component {
public:
    OnlyFixed(Journal& j, std::string n) : j_(j), n_(std::move(n)) {}

protected:
    void FixedUpdate() override { j_.push_back(n_ + ".FixedUpdate"); }

private:
    Journal& j_;
    std::string n_;
};

// Overrides Update alone and keeps the base versions of the other two per-frame hooks, so the
// scene can learn that those calls do nothing here.
class OnlyUpdate : public Component {
public:
    OnlyUpdate(Journal& j, std::string n) : j_(j), n_(std::move(n)) {}

protected:
    void Update() override { j_.push_back(n_ + ".Update"); }

private:
    Journal& j_;
    std::string n_;
};

class OnlyLate : public Component {
public:
    OnlyLate(Journal& j, std::string n) : j_(j), n_(std::move(n)) {}

protected:
    void LateUpdate() override { j_.push_back(n_ + ".LateUpdate"); }

private:
    Journal& j_;
    std::string n_;
};

TEST(SceneLifecycle, EachHookKeepsCallingTheKindsThatActThereInCreationOrder) {
    Journal j;
    Engine engine;
    Scene& scene = engine.scene();
    // The return type is spelled out because a lambda without it would deduce a plain GameObject
    // and try to copy it.
    auto make = [&](const char* name) -> GameObject& { return scene.CreateObject(name); };
    make("u1").AddComponent<OnlyUpdate>(j, "u1");
    make("l1").AddComponent<OnlyLate>(j, "l1");
    make("f1").AddComponent<OnlyFixed>(j, "f1");
    Component& sleeper = make("u2").AddComponent<OnlyUpdate>(j, "u2");
    sleeper.SetEnabled(false);  // its first frames pass without a call: it must not be dropped for that
    GameObject& hidden = make("l2");
    hidden.AddComponent<OnlyLate>(j, "l2");
    // Switched off after the add, so the component has been awake but gets no LateUpdate during
    // the first six frames. Like the sleeper, it must keep its place in the list.
    hidden.SetActive(false);
    GameObject& doomed = make("f2");
    doomed.AddComponent<OnlyFixed>(j, "f2");
    make("all").AddComponent<Recorder>(j, "all");

    // Clears first, so after each call the journal holds only the entries of those n frames.
    auto frames = [&](int n) {
        j.clear();
        for (int i = 0; i < n; ++i) engine.Frame();
    };
    // The count below follows from 6/60 s = 0.1 s, divided by 0.02 s per step: five steps times
    // three components gives 15.
    frames(6);  // 0.1 s: five fixed steps
    EXPECT_EQ(Only(j, "FixedUpdate").size(), 15u) << "f1, f2 and all, every step";
    EXPECT_EQ(std::count(j.begin(), j.end(), "u1.Update"), 6);
    EXPECT_EQ(std::count(j.begin(), j.end(), "l1.LateUpdate"), 6);

    // Woken late, the others still get their hook; the destroyed one leaves the list, and the
    // lists close their gaps without mixing up the order.
    sleeper.SetEnabled(true);
    hidden.SetActive(true);
    scene.Destroy(doomed);
    // This frame finishes the destroy and lets the lists close up. Its entries are thrown away
    // when the next call clears the journal, so the checks see three settled frames.
    frames(1);
    frames(3);
    EXPECT_EQ(Only(j, "Update"), (Journal{"u1.Update", "u2.Update", "all.Update", "u1.Update", "u2.Update",
                                          "all.Update", "u1.Update", "u2.Update", "all.Update"}));
    EXPECT_EQ(Only(j, "LateUpdate"),
              (Journal{"l1.LateUpdate", "l2.LateUpdate", "all.LateUpdate", "l1.LateUpdate", "l2.LateUpdate",
                       "all.LateUpdate", "l1.LateUpdate", "l2.LateUpdate", "all.LateUpdate"}));
    Journal fixed = Only(j, "FixedUpdate");
    ASSERT_FALSE(fixed.empty());
    // With f2 gone, each step leaves one entry from f1 and one from all, in creation order: even
    // indexes are f1, odd ones all.
    for (size_t i = 0; i < fixed.size(); ++i)
        EXPECT_EQ(fixed[i], i % 2 == 0 ? "f1.FixedUpdate" : "all.FixedUpdate");
}

TEST(SceneLifecycle, ComponentMadeDuringUpdateStartsNextFrame) {
    Journal j;  // outlives the engine, whose closing still writes to it
    Engine engine;
    engine.scene().CreateObject("o").AddComponent<Spawner>(j);
    engine.Frame();
    EXPECT_EQ(Only(j, "Awake"), Journal{"late.Awake"}) << "Awake comes at once";
    // The spawner was itself in the middle of Update when it added the recorder, so the newcomer
    // gets neither Start nor Update until the next frame.
    EXPECT_EQ(Only(j, "Update"), Journal{});
    EXPECT_EQ(Only(j, "Start"), Journal{});
    j.clear();
    engine.Frame();
    EXPECT_EQ(Only(j, "Start"), Journal{"late.Start"});
    EXPECT_EQ(Only(j, "Update"), Journal{"late.Update"});
}

TEST(SceneLifecycle, InactiveObjectWakesOnFirstActivation) {
    Journal j;  // outlives the engine, whose closing still writes to it
    Engine engine;
    GameObject& o = engine.scene().CreateObject("o");
    o.SetActive(false);
    // Added while the object is inactive, so even Awake is held back, unlike an add on an active
    // object.
    o.AddComponent<Recorder>(j, "a");
    engine.Frame();
    EXPECT_TRUE(j.empty());
    o.SetActive(true);
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
    o.SetActive(false);
    o.SetActive(true);
    // The journal is not cleared, so the full list shows that Awake ran once while OnEnable
    // followed each activation.
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

TEST(SceneLifecycle, DisabledComponentIsAwakeButNotEnabled) {
    Journal j;  // outlives the engine, whose closing still writes to it
    Engine engine;
    GameObject& o = engine.scene().CreateObject("o");
    o.SetActive(false);
    auto& r = o.AddComponent<Recorder>(j, "a");
    // Disabled before its object was ever active. Activation then gives Awake, which depends on
    // the object alone, but not OnEnable, which needs both flags.
    r.SetEnabled(false);
    o.SetActive(true);
    EXPECT_EQ(j, Journal{"a.Awake"});
    engine.Frame();
    EXPECT_EQ(j, Journal{"a.Awake"});
    r.SetEnabled(true);
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
    engine.Frame();
    // Start waited through the earlier disabled frame and came in the first enabled one. The
    // journal covers the whole test, so one entry also means it was not repeated.
    EXPECT_EQ(Only(j, "Start"), Journal{"a.Start"});
    EXPECT_EQ(Only(j, "Update"), Journal{"a.Update"});
}

TEST(SceneLifecycle, ParentActivationCascadesAndRespectsChildFlag) {
    Journal j;  // outlives the engine, whose closing still writes to it
    Engine engine;
    GameObject& parent = engine.scene().CreateObject("parent");
    GameObject& child = engine.scene().CreateObject("child", &parent.transform());
    GameObject& off = engine.scene().CreateObject("off", &parent.transform());
    // Switched off before it gets a recorder, so that recorder never wakes and any "off" entry in
    // the journal would mean the parent had overridden the child's own flag.
    off.SetActive(false);
    child.AddComponent<Recorder>(j, "child");
    off.AddComponent<Recorder>(j, "off");
    j.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The two flags differ here: the child's own setting is untouched, which is why reactivating
    // the parent is enough to bring it back.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(j, Journal{"child.OnDisable"});
    j.clear();
    parent.SetActive(true);
    EXPECT_EQ(j, Journal{"child.OnEnable"});
    EXPECT_FALSE(off.activeInHierarchy());

    // Moving an active object under an inactive parent deactivates it.
    GameObject& hidden = engine.scene().CreateObject("hidden");
    hidden.SetActive(false);
    j.clear();
    child.transform().SetParent(&hidden.transform());
    EXPECT_EQ(j, Journal{"child.OnDisable"});
}

TEST(SceneLifecycle, DestroyedHandleReadsNoneAtOnceAndSlotReuseKeepsItNone) {
    Engine engine;
    GameObject& o = engine.scene().CreateObject("monster");
    GameObject& child = engine.scene().CreateObject("model", &o.transform());
    // Declared after the engine, so it dies first. That works only because the one recorder
    // writing to it is torn down in the frame below, before the test ends.
    Journal j;
    auto& r = o.AddComponent<Recorder>(j, "x");
    ObjectRef ref = o.ref();
    ObjectRef childRef = child.ref();
    Ref<Recorder> compRef(&r);
    engine.scene().Destroy(o);
    // All three references read none before any frame has run, so they follow the mark and not the
    // freeing of the slot.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(compRef);
    engine.Frame();
    // The freed slots come back with a new generation: the old references stay none.
    GameObject& reused = engine.scene().CreateObject("other");
    GameObject& reused2 = engine.scene().CreateObject("other2");
    // The child's slot was freed as well, so either new object may get the parent's old one. The
    // check accepts both and does not depend on the order of reuse.
    EXPECT_TRUE(reused.slot().index == ref.id().index || reused2.slot().index == ref.id().index)
        << "the freed slot is used again";
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(reused.ref());
    EXPECT_EQ(engine.scene().ObjectCount(), 2u);
}

TEST(SceneLifecycle, DelayedDestroyWaitsScaledSeconds) {
    Engine engine;
    GameObject& o = engine.scene().CreateObject("coin");
    ObjectRef ref = o.ref();
    engine.scene().Destroy(o, 3.0f);
    engine.RunSeconds(2.9);
    EXPECT_TRUE(ref);
    // Brings the total to 3.0 s, the delay given above, after the reference was still valid at 2.9
    // s.
    engine.RunSeconds(0.1);
    EXPECT_FALSE(ref);
}

class SelfDestroyer : public Component {
public:
    ObjectRef other;
    void OnDestroy() override {
        // The reference is tested first because it reads none once its object has been destroyed,
        // and dereferencing it would then have no object to give.
        if (other) scene().Destroy(*other);
    }
};

TEST(SceneLifecycle, DestroyDuringOnDestroyIsCompletedInTheSameFrame) {
    Engine engine;
    GameObject& a = engine.scene().CreateObject("a");
    GameObject& b = engine.scene().CreateObject("b");
    a.AddComponent<SelfDestroyer>().other = b.ref();
    engine.scene().Destroy(a);
    // Only a is marked when the frame begins; b is marked from a's OnDestroy. A count of zero
    // after one frame means the teardown picks up destroys added while it is running.
    engine.Frame();
    EXPECT_EQ(engine.scene().ObjectCount(), 0u);
}

TEST(SceneLifecycle, DestroyingAComponentLeavesItsObject) {
    Journal j;  // outlives the engine, whose closing still writes to it
    Engine engine;
    GameObject& o = engine.scene().CreateObject("o");
    auto& r = o.AddComponent<Recorder>(j, "a");
    engine.scene().Destroy(r);
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    engine.Frame();
    EXPECT_EQ(j.back(), "a.OnDestroy");
    // The object survives with an empty component list: destroying a component does not spread
    // upwards to its owner.
    EXPECT_TRUE(o.ref());
    EXPECT_TRUE(o.components().empty());
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(SceneLifecycle, ClosingTheEngineEndsEveryObject) {
    testing::Journal j;
    {
        // The inner block ends the engine's life before the journal is checked, so the expected
        // entries come from the engine closing and not from a frame.
        Engine engine;
        GameObject& root = engine.scene().CreateObject("root");
        engine.scene().CreateObject("child", &root.transform()).AddComponent<testing::Recorder>(j, "child");
        GameObject& off = engine.scene().CreateObject("off");
        off.AddComponent<testing::Recorder>(j, "off");
        // Deactivated after its recorder woke up, so it is still owed an OnDestroy. Its OnDisable
        // was written here and cleared below, which is why closing gives it one entry and the
        // child two.
        off.SetActive(false);
        engine.Frame();
        j.clear();
    }
    EXPECT_EQ(j, (testing::Journal{"child.OnDisable", "child.OnDestroy", "off.OnDestroy"}));
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Turns its object back on from inside the deactivation that is disabling it. The flag is set
// before the nested call and stays set, so a later OnDisable lets the object go down normally.
class Reviver : public Component {
public:
    void OnDisable() override {
        if (!revived_) {
            revived_ = true;
            gameObject().SetActive(true);
        }
    }

private:
    bool revived_ = false;
};

TEST(SceneLifecycle, ReactivatingFromOnDisableLeavesTheObjectFullyActive) {
    testing::Journal j;
    Engine engine;
    GameObject& o = engine.scene().CreateObject("o");
    o.AddComponent<Reviver>();
    // Added after the reviver, so the outer deactivation may still have this component ahead of it
    // when the inner activation returns. Carrying on would leave an active object with a disabled
    // component.
    auto& later = o.AddComponent<testing::Recorder>(j, "later");
    o.SetActive(false);
    ASSERT_TRUE(o.activeInHierarchy());
    EXPECT_TRUE(later.isActiveAndEnabled());
    // The flags alone could look right while the scene no longer calls the component, so a frame
    // is run to see a real Update.
    engine.Frame();
    EXPECT_FALSE(testing::Only(j, "Update").empty());
}

}  // namespace
}  // namespace platform
