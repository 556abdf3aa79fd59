// World values are kept between reads: after any change up the chain a read must give what a fresh
// walk from the local values gives, bit for bit, and never the values kept from before.

#include "platform/engine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace platform {
namespace {

// World values of one transform, as the reference that kept values are compared with.
struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

// The chain walked from the root down, with nothing kept.
Pose Walk(const Transform& t) {
    // A root has no parent to combine with, so its local values are its world values. This ends
    // the recursion.
    if (!t.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
    const Pose up = Walk(*t.parent());
    // The local offset is scaled, then turned, then added to the parent's position. With a parent
    // scale of (2, 1, 0.5), the lamp's offset (0.25, 1, -2) becomes (0.5, 1, -1) before it is
    // turned. Results are compared bit for bit, so regrouping these products could change the last
    // digit and fail the tests although the maths is equal.
    return {up.position + up.rotation * (up.scale * t.localPosition()), up.rotation * t.localRotation(),
            up.scale * t.localScale()};
}

template <class T>
bool SameBits(const T& a, const T& b) {
    // Stricter than ==, since 0 and -0 differ here, while a NaN equals another with the same bits.
    // T must be plain data without padding, whose bytes could differ at random.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// world <- hall <- room <- lamp, and a cart standing apart.
struct Chain {
    // Must come first: each reference below is made through its scene, and hall and room must
    // exist before they serve as parents.
    Engine engine;
    GameObject& hall = engine.scene().CreateObject("hall");
    GameObject& room = engine.scene().CreateObject("room", &hall.transform());
    GameObject& lamp = engine.scene().CreateObject("lamp", &room.transform());
    GameObject& cart = engine.scene().CreateObject("cart");

    // Turns, offsets and an uneven scale are mixed so that a step left out or taken in the wrong
    // order changes the lamp's world values.
    Chain() {
        hall.transform().SetLocalPosition({10, 0, -4});
        hall.transform().SetLocalRotation(FromEulerDegrees({0, 30, 0}));
        room.transform().SetLocalPosition({1, 2, 3});
        room.transform().SetLocalScale({2, 1, 0.5f});
        lamp.transform().SetLocalPosition({0.25f, 1, -2});
        lamp.transform().SetLocalRotation(FromEulerDegrees({0, -75, 0}));
        cart.transform().SetLocalPosition({-6, 0, 8});
        cart.transform().SetLocalRotation(FromEulerDegrees({0, 90, 0}));
    }
};

struct Case {
    const char* what;
    // Has to move the lamp in the world, because the test also checks that its position differs
    // from before.
    std::function<void(Chain&)> change;
};

class WorldPose : public ::testing::TestWithParam<Case> {};

TEST_P(WorldPose, AReadAfterAChangeUpTheChainMatchesAFreshWalk) {
    Chain chain;
    const Transform& lamp = chain.lamp.transform();
    // This read is what makes the test bite: it fills the kept values, so a change that fails to
    // mark them as stale would return them again below.
    const Vec3 before = lamp.position();  // kept from here on
    (void)lamp.rotation();
    GetParam().change(chain);
    // Walked after the change and from local values only, so the expectation cannot pick up
    // anything kept.
    const Pose expected = Walk(lamp);
    EXPECT_TRUE(SameBits(lamp.position(), expected.position)) << GetParam().what;
    EXPECT_TRUE(SameBits(lamp.rotation(), expected.rotation)) << GetParam().what;
    EXPECT_TRUE(SameBits(lamp.lossyScale(), expected.scale)) << GetParam().what;
    // A point goes through the same kept pose, so it must equal the lamp's position plus the
    // scaled and turned offset.
    const Vec3 moved = lamp.TransformPoint({1, 0, 0});
    EXPECT_TRUE(SameBits(moved, expected.position + expected.rotation * (expected.scale * Vec3(1, 0, 0))));
    // Guards the test itself: were the change without effect, the checks above would pass even on
    // stale values.
    EXPECT_FALSE(SameBits(lamp.position(), before)) << GetParam().what << ": the kept value was returned";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WorldPose,
    ::testing::Values(Case{"its own local position",
                           [](Chain& c) {
                               c.lamp.transform().SetLocalPosition({3, 3, 3});
                           }},
                      Case{"the parent moved",
                           [](Chain& c) {
                               c.room.transform().SetLocalPosition({-1, 0, 7});
                           }},
                      Case{"the grandparent turned",
                           [](Chain& c) {
                               // The lamp's own local values and its parent's stay untouched, so
                               // the change has to reach two levels down. The next case does the
                               // same with scale.
                               c.hall.transform().Rotate({0, 45, 0});
                           }},
                      Case{"the grandparent scaled",
                           [](Chain& c) {
                               c.hall.transform().SetLocalScale({3, 3, 3});
                           }},
                      Case{"the parent moved under another root, keeping its local values",
                           [](Chain& c) { c.room.transform().SetParent(&c.cart.transform(), false); }},
                      Case{"itself moved to another root, keeping its local values",
                           [](Chain& c) { c.lamp.transform().SetParent(&c.cart.transform(), false); }},
                      Case{"the parent became a root",
                           [](Chain& c) { c.room.transform().SetParent(nullptr, false); }}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(WorldPose, RepeatedReadsWithoutAChangeGiveTheSameValues) {
    Chain chain;
    const Transform& lamp = chain.lamp.transform();
    // The first reads compute the values, and later ones may return what was kept. Both must agree
    // with the walk.
    const Pose first = {lamp.position(), lamp.rotation(), lamp.lossyScale()};
    const Pose walked = Walk(lamp);
    EXPECT_TRUE(SameBits(first.position, walked.position));
    EXPECT_TRUE(SameBits(first.rotation, walked.rotation));
    EXPECT_TRUE(SameBits(first.scale, walked.scale));
    // A change beside the chain leaves it as it was.
    chain.cart.transform().SetLocalPosition({100, 0, 100});
    // The cart is not an ancestor of the lamp, so moving it must leave the lamp's position the
    // same to the bit.
    EXPECT_TRUE(SameBits(lamp.position(), first.position));
}

}  // namespace
}  // namespace platform
