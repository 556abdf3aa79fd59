// Component searches remember their answers per object; these cases change the object between two
// searches of the same type and check the second answer follows.

#include "platform/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct Shape : Component {};
struct Circle : Shape {};
struct Square : Shape {};
struct Unrelated : Component {};
// A second base puts the component part at another address than the Mark part.
struct Mark {
    virtual ~Mark() = default;
    int weight = 7;
};
// Component is the first base and Mark the second, so a Mark pointer has to be adjusted from the
// component's address. A remembered answer that skipped the adjustment would point into the wrong
// part.
struct MarkedShape : Component, Mark {};

// Members are initialised in the order they are declared: the scene reference needs the engine and
// the object needs the scene, so these lines can't be reordered.
class ComponentLookup : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.scene();
    GameObject& object = scene.CreateObject("thing");
};

TEST_F(ComponentLookup, AnswersFollowAddsDestroysAndRemovals) {
    // These two misses are asked for on purpose: they give the object an empty answer to remember,
    // which the next add must invalidate.
    EXPECT_EQ(object.GetComponent<Shape>(), nullptr);
    EXPECT_TRUE(object.GetComponents<Shape>().empty());

    Circle& circle = object.AddComponent<Circle>();
    EXPECT_EQ(object.GetComponent<Shape>(), &circle) << "a component added after a remembered miss is found";
    EXPECT_EQ(object.GetComponent<Circle>(), &circle);
    EXPECT_EQ(object.GetComponent<Square>(), nullptr) << "a sibling type is not a match";

    Square& square = object.AddComponent<Square>();
    EXPECT_EQ(object.GetComponent<Shape>(), &circle) << "still the first in component order";
    EXPECT_EQ(object.GetComponents<Shape>(), (std::vector<Shape*>{&circle, &square}));
    EXPECT_EQ(object.GetComponent<Square>(), &square);

    // The checks after this run before any frame, while the circle is marked but not yet freed.
    // They show that a search goes by the mark and not by whether the memory is still there.
    scene.Destroy(circle);
    EXPECT_EQ(object.GetComponent<Shape>(), &square) << "a destroyed component is skipped at once";
    EXPECT_EQ(object.GetComponent<Circle>(), nullptr);
    EXPECT_EQ(object.GetComponents<Shape>(), std::vector<Shape*>{&square});

    engine.Frame();  // frees the circle
    EXPECT_EQ(object.GetComponent<Shape>(), &square);
    // The order is now square, again. The new circle does not take the place of the freed one,
    // which stood first.
    Circle& again = object.AddComponent<Circle>();
    EXPECT_EQ(object.GetComponent<Circle>(), &again);
    EXPECT_EQ(object.GetComponents<Shape>(), (std::vector<Shape*>{&square, &again}))
        << "a new component goes to the end of the order";

    scene.Destroy(object);
    EXPECT_EQ(object.GetComponent<Shape>(), nullptr) << "destroying the object ends its components at once";
    EXPECT_TRUE(object.GetComponents<Shape>().empty());
}

TEST_F(ComponentLookup, ASecondBaseIsReturnedAtItsOwnAddress) {
    MarkedShape& marked = object.AddComponent<MarkedShape>();
    Mark* viaCache = nullptr;
    for (int i = 0; i < 2; ++i) {  // the first search fills the memory, the second reads it
        viaCache = object.GetComponent<Mark>();
        ASSERT_NE(viaCache, nullptr);
        EXPECT_EQ(viaCache, static_cast<Mark*>(&marked));
        // Reads through the pointer as well as comparing it: a wrongly adjusted address would be
        // unlikely to show 7 here.
        EXPECT_EQ(viaCache->weight, 7);
    }
    // A const-qualified type has to find the same component as the plain one.
    EXPECT_EQ(object.GetComponent<const Mark>(), viaCache);
    EXPECT_EQ(object.GetComponents<Mark>(), std::vector<Mark*>{viaCache});
    EXPECT_EQ(object.GetComponent<Unrelated>(), nullptr);
}

TEST_F(ComponentLookup, HierarchySearchesSeeChangesBelow) {
    GameObject& child = scene.CreateObject("child", &object.transform());
    GameObject& grandchild = scene.CreateObject("grandchild", &child.transform());
    EXPECT_EQ(object.GetComponentInChildren<Shape>(), nullptr);
    EXPECT_TRUE(object.GetComponentsInChildren<Shape>().empty());

    // The deepest component is added first, so creation order would give low, mid, mid2. The
    // expected mid, mid2, low can only come from walking the tree.
    Square& low = grandchild.AddComponent<Square>();
    Circle& mid = child.AddComponent<Circle>();
    Square& mid2 = child.AddComponent<Square>();
    EXPECT_EQ(object.GetComponentInChildren<Shape>(), &mid) << "depth first, nearer first";
    EXPECT_EQ(object.GetComponentsInChildren<Shape>(), (std::vector<Shape*>{&mid, &mid2, &low}));
    EXPECT_EQ(grandchild.GetComponentInParent<Circle>(), &mid);

    // Only the child's own flag changes, yet the grandchild's square disappears from the search
    // too, because it is inactive through its parent.
    child.SetActive(false);
    EXPECT_EQ(object.GetComponentInChildren<Shape>(), nullptr) << "inactive objects are skipped";
    EXPECT_EQ(object.GetComponentInChildren<Shape>(true), &mid) << "unless asked for";
    EXPECT_EQ(object.GetComponentsInChildren<Shape>(true).size(), 3u);
    EXPECT_EQ(child.GetComponent<Circle>(), &mid) << "a direct search ignores activity";

    child.SetActive(true);
    scene.Destroy(mid);
    EXPECT_EQ(object.GetComponentInChildren<Shape>(), &mid2);
    // Only the child is named, but the grandchild goes with it, and its square can't be found even
    // by a direct search on the grandchild.
    scene.Destroy(child);
    EXPECT_EQ(object.GetComponentInChildren<Shape>(), nullptr)
        << "a destroyed subtree reads as gone before it is torn down";
    EXPECT_EQ(grandchild.GetComponent<Square>(), nullptr);
    engine.Frame();
    EXPECT_EQ(object.GetComponentInChildren<Shape>(), nullptr);
}

// A component that looks itself and its neighbours up while it is being torn down, when its own
// and its object's destruction are already decided.
struct LooksDuringTeardown : Component {
    // Both fields point at variables of the test, because the component itself is freed by the
    // time the results are checked.
    Shape** seenOnDestroy = nullptr;
    LooksDuringTeardown** selfOnDestroy = nullptr;
    void OnDestroy() override {
        *seenOnDestroy = gameObject().GetComponent<Shape>();
        *selfOnDestroy = gameObject().GetComponent<LooksDuringTeardown>();
    }
};

TEST_F(ComponentLookup, TeardownSeesNothingOfWhatIsGoing) {
    // Both results start as non-null pointers, so reading null at the end proves that OnDestroy
    // ran and wrote them, not just that nothing happened.
    Shape* seen = &object.AddComponent<Circle>();
    auto& looker = object.AddComponent<LooksDuringTeardown>();
    LooksDuringTeardown* self = &looker;
    looker.seenOnDestroy = &seen;
    looker.selfOnDestroy = &self;
    EXPECT_EQ(object.GetComponent<LooksDuringTeardown>(), &looker);  // remembered before the destroy
    // Together with the line above, this leaves remembered hits for both types that OnDestroy asks
    // for, so stale answers would show up there.
    EXPECT_NE(object.GetComponent<Shape>(), nullptr);
    scene.Destroy(object);
    engine.Frame();
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(self, nullptr);
}

// Searches its object when the routine holding it is ended.
struct SearchOnEnd {
    GameObject* object;
    Unrelated** seen;
    // Runs when the coroutine frame holding the guard is destroyed, which includes a routine that
    // is stopped while still waiting.
    ~SearchOnEnd() { *seen = object->GetComponent<Unrelated>(); }
};
struct WaitsWithAGuard : Component {
    Unrelated* seenWhenStopped = nullptr;
    Routine Wait() {
        // A local of the coroutine lives in its frame across the wait. The 100 seconds never pass
        // in the test, so the guard ends only because the routine is stopped.
        SearchOnEnd guard{&gameObject(), &seenWhenStopped};
        co_await WaitSeconds(100);
    }
};

TEST_F(ComponentLookup, ASearchWhileTheObjectIsBeingMarkedIsNotKept) {
    auto& waiter = object.AddComponent<WaitsWithAGuard>();
    Unrelated& later = object.AddComponent<Unrelated>();  // marked after the waiter's routine ends
    // The routine must have begun before the destroy, since the guard exists only once the body
    // has run up to its wait.
    waiter.StartRoutine(waiter.Wait());
    scene.Destroy(object);
    // The waiter is still readable here because Destroy only marks it; it is freed in the frame
    // below. The search made halfway through the marking found the later component, and the same
    // search just after must not.
    EXPECT_EQ(waiter.seenWhenStopped, &later) << "the routine ended before the later one was marked";
    EXPECT_EQ(object.GetComponent<Unrelated>(), nullptr) << "but that answer did not outlive the marking";
    engine.Frame();
}

}  // namespace
}  // namespace platform
