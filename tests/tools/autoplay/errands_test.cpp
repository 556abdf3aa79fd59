/*
 * Drives an ErrandChooser through a made-up timeline of hero positions and seconds, and checks
 * which character it sends him to. The chooser keeps state between calls: standing on a character
 * starts its rest, and a resting one is passed over. The calls to one chooser therefore build on
 * each other and cannot be reordered.
 */
#include "tools/autoplay/errands.h"

#include <gtest/gtest.h>

#include "autoplay_map_fixture.h"

namespace kaltor::autoplay {
namespace {

using namespace fixture;
using platform::Vec3;

TEST(AutoplayErrands, AReachedCharacterRestsWhileTheNextIsFetchedThenComesBack) {
    ErrandChooser chooser;
    const RoomGraph map = SmallMap(true, false, false);
    const Vec3 sage(3, 0, 3), earner(-3, 0, 3);
    const std::vector<ErrandOffer> offers = {{sage}, {earner}};

    std::optional<Errand> e = chooser.Choose(offers, map, Vec3(0, 0, 50), 0);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->at, sage) << "offers are taken in order";
    EXPECT_EQ(e->room, kHome);

    // Walked into the sage: it rests, the earner is next.
    e = chooser.Choose(offers, map, sage, 10);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->at, earner);
    e = chooser.Choose(offers, map, Vec3(0, 0, 50), 10 + kErrandRestSeconds - 1);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->at, earner) << "the sage still rests";

    // Relies on the rest lasting more than ten seconds: the sage was reached at 10 and must still
    // rest at 20.
    e = chooser.Choose(offers, map, earner, 20);
    EXPECT_FALSE(e) << "both rest: nothing to fetch, back to the fight";

    e = chooser.Choose(offers, map, Vec3(0, 0, 50), 10 + kErrandRestSeconds + 1);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->at, sage) << "rested long enough: worth another walk";
}

TEST(AutoplayErrands, ACharacterOffTheMapIsNoErrand) {
    ErrandChooser chooser;
    // The point (500, 500) lies in no room of the small map, so no walk could lead there.
    EXPECT_FALSE(chooser.Choose({{Vec3(500, 0, 500)}}, SmallMap(true, false, false), Vec3(0, 0, 50), 0));
    EXPECT_FALSE(chooser.Choose({}, SmallMap(true, false, false), Vec3(0, 0, 50), 0));
}

}  // namespace
}  // namespace kaltor::autoplay
