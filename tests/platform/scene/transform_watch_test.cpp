// A watcher of a transform must hear of every change that may move it in the world (its own, an
// ancestor's, a re-parenting anywhere up the chain) and of nothing else, and the watched counts up
// the chain must follow the watched subtree as it moves between parents.

#include "platform/engine.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

namespace platform {
namespace {

// Counts calls instead of setting a flag, so tests can ask for silence, for at least one call or
// for exactly one.
struct Counter : TransformWatcher {
    int heard = 0;
    void WorldPoseMayHaveChanged() override { ++heard; }
};

// world <- room <- crate, and a stand-alone shelf beside them; the watcher is on the crate.
struct Rig {
    // Declared first because the references below are initialised in order from its scene, each
    // parent before its child. Being first, it is also destroyed last.
    Engine engine;
    GameObject& room = engine.scene().CreateObject("room");
    GameObject& crate = engine.scene().CreateObject("crate", &room.transform());
    GameObject& lid = engine.scene().CreateObject("lid", &crate.transform());
    GameObject& sibling = engine.scene().CreateObject("sibling", &room.transform());
    GameObject& shelf = engine.scene().CreateObject("shelf");
    Counter watcher;

    Rig() { crate.transform().AddWatcher(watcher); }
    // Runs before any member is destroyed, so the crate's transform never holds a pointer to a
    // dead watcher. Tests that remove the watcher themselves add it again before they end.
    ~Rig() { crate.transform().RemoveWatcher(watcher); }
};

// One change to the rig and whether the watcher on the crate must hear of it.
struct Case {
    const char* what;
    std::function<void(Rig&)> change;
    bool heard;
};

class TransformWatch : public ::testing::TestWithParam<Case> {};

TEST_P(TransformWatch, HearsExactlyTheChangesThatMayMoveIt) {
    Rig rig;
    GetParam().change(rig);
    // A change that may move the crate has to be heard at least once, and how often is left open.
    // A change that cannot move it must cause no call at all, so that side is exact.
    if (GetParam().heard)
        EXPECT_GT(rig.watcher.heard, 0);
    else
        EXPECT_EQ(rig.watcher.heard, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TransformWatch,
    ::testing::Values(
        Case{"own position",
             [](Rig& r) {
                 r.crate.transform().SetLocalPosition({1, 0, 0});
             },
             true},
        Case{"own rotation",
             [](Rig& r) {
                 r.crate.transform().Rotate({0, 90, 0});
             },
             true},
        Case{"own scale", [](Rig& r) { r.crate.transform().SetLocalScale(Vec3(2)); }, true},
        Case{"parent moved",
             [](Rig& r) {
                 r.room.transform().SetPosition({5, 0, 0});
             },
             true},
        Case{"parent turned",
             [](Rig& r) {
                 r.room.transform().SetEulerAngles({0, 45, 0});
             },
             true},
        Case{"re-parented", [](Rig& r) { r.crate.transform().SetParent(&r.shelf.transform()); }, true},
        Case{"parent re-parented", [](Rig& r) { r.room.transform().SetParent(&r.shelf.transform()); }, true},
        Case{"child moved",
             [](Rig& r) {
                 // Poses pass from parent to child, so moving the lid leaves the crate where it
                 // was.
                 r.lid.transform().SetLocalPosition({0, 1, 0});
             },
             false},
        Case{"sibling moved",
             [](Rig& r) {
                 r.sibling.transform().SetLocalPosition({0, 1, 0});
             },
             false},
        Case{"unrelated moved",
             [](Rig& r) {
                 r.shelf.transform().SetPosition({0, 1, 0});
             },
             false},
        Case{"sibling order", [](Rig& r) { r.crate.transform().SetAsLastSibling(); }, false},
        Case{"removed, then moved",
             [](Rig& r) {
                 r.crate.transform().RemoveWatcher(r.watcher);
                 r.crate.transform().SetPosition({3, 0, 0});
                 // Put back for the rig's destructor. The count is read after this line, so the
                 // case also requires that adding a watcher does not itself count as a change.
                 r.crate.transform().AddWatcher(r.watcher);
             },
             false}),
    [](const ::testing::TestParamInfo<Case>& info) {
        // Test names may hold only letters, digits and underscores, so "own position" becomes
        // "own_position". Two cases must not end up with the same name after this.
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// Moves the crate from room to shelf and then to the root, and after each step moves the parent it
// left. A watched count left behind on an old parent, or not added to a new one, would show up
// here.
TEST(TransformWatch, FollowsTheWatchedSubtreeFromOneParentToAnother) {
    Rig rig;
    rig.crate.transform().SetParent(&rig.shelf.transform());
    // The re-parenting was itself heard, so the count is cleared before the part under test.
    rig.watcher.heard = 0;
    rig.room.transform().SetPosition({9, 0, 0});
    EXPECT_EQ(rig.watcher.heard, 0) << "the old parent no longer carries it";
    rig.shelf.transform().SetPosition({9, 0, 0});
    EXPECT_EQ(rig.watcher.heard, 1) << "the new parent does";

    rig.crate.transform().SetParent(nullptr);
    rig.watcher.heard = 0;
    rig.shelf.transform().SetPosition({0, 0, 0});
    EXPECT_EQ(rig.watcher.heard, 0) << "at the root, only its own changes count";
    rig.crate.transform().SetPosition({1, 0, 0});
    EXPECT_EQ(rig.watcher.heard, 1);
}

TEST(TransformWatch, EachWatcherHearsOnceAndAddingTwiceCountsOnce) {
    Rig rig;
    // Lives on the stack and dies before the rig, so it must be taken off the lid before the test
    // returns.
    Counter other;
    rig.lid.transform().AddWatcher(other);
    rig.crate.transform().AddWatcher(rig.watcher);  // already there
    // One move of the room reaches both watchers, on the crate and on the lid two levels down. The
    // crate's was added twice and must still be called once.
    rig.room.transform().SetPosition({1, 0, 0});
    EXPECT_EQ(rig.watcher.heard, 1);
    EXPECT_EQ(other.heard, 1);

    // One removal takes it off, although it was added twice.
    rig.crate.transform().RemoveWatcher(rig.watcher);
    // The crate has no watcher of its own now, but the call must still pass through it to the lid:
    // the first count stays at 1 and the second goes to 2.
    rig.room.transform().SetPosition({2, 0, 0});
    EXPECT_EQ(rig.watcher.heard, 1);
    EXPECT_EQ(other.heard, 2) << "the other watcher below still keeps the chain watched";
    rig.lid.transform().RemoveWatcher(other);
    rig.crate.transform().AddWatcher(rig.watcher);  // for the rig's own removal
}

}  // namespace
}  // namespace platform
