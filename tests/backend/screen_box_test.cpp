// What is left of a box with holes taken out must cover each of its pixels that no hole covers
// exactly once and nothing else: a pixel covered twice would be blended twice, one missed would
// keep last frame's colour.

#include "backend/sdl/screen_box.h"

#include <gtest/gtest.h>

#include <vector>

namespace kaltor::sdl {
namespace {

bool Inside(const ScreenBox& b, float x, float y) {
    return x >= b.minX && x < b.maxX && y >= b.minY && y < b.maxY;
}

TEST(ScreenBoxTest, WhatIsLeftCoversEveryUncoveredPixelOnce) {
    const ScreenBox window{0, 0, 100, 80};
    struct Case {
        const char* what;
        std::vector<ScreenBox> holes;
        size_t parts;
    };
    const Case cases[] = {
        {"no hole", {}, 1},
        {"a hole in the middle", {{20, 20, 60, 50}}, 4},
        {"a hole across the top", {{-10, -10, 110, 30}}, 1},
        {"a hole in a corner", {{70, 60, 130, 90}}, 2},
        {"a hole beside the box", {{120, 0, 140, 80}}, 1},
        {"a hole over all of it", {{-1, -1, 101, 81}}, 0},
        {"a row of buttons", {{5, 50, 25, 75}, {30, 50, 50, 75}, {55, 50, 75, 75}}, 6},
        {"overlapping holes", {{10, 10, 50, 50}, {30, 30, 70, 70}}, 7},
        {"half pixels", {{10.5f, 10.5f, 20.5f, 30.5f}}, 4},
    };
    for (const Case& c : cases) {
        std::vector<ScreenBox> parts;
        ASSERT_TRUE(SubtractAll(window, c.holes, 64, parts)) << c.what;
        EXPECT_EQ(parts.size(), c.parts) << c.what;
        for (float y = -2.25f; y < 84; y += 0.5f)
            for (float x = -2.25f; x < 104; x += 0.5f) {
                bool holed = false;
                for (const ScreenBox& h : c.holes) holed = holed || Inside(h, x, y);
                int count = 0;
                for (const ScreenBox& p : parts) count += Inside(p, x, y) ? 1 : 0;
                ASSERT_EQ(count, Inside(window, x, y) && !holed ? 1 : 0) << c.what << " at " << x << "," << y;
            }
    }
}

TEST(ScreenBoxTest, GivesUpRatherThanCuttingIntoSlivers) {
    std::vector<ScreenBox> holes;
    for (int i = 0; i < 10; ++i)
        holes.push_back({static_cast<float>(i) * 10 + 2, 40, static_cast<float>(i) * 10 + 6, 44});
    std::vector<ScreenBox> parts;
    EXPECT_FALSE(SubtractAll({0, 0, 100, 100}, holes, 12, parts));
    EXPECT_TRUE(parts.empty());
    EXPECT_TRUE(SubtractAll({0, 0, 100, 100}, holes, 64, parts));
}

}  // namespace
}  // namespace kaltor::sdl
