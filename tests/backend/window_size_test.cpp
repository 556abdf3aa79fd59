// The size the window opens at: the first run's fits the display it opens on, and a size asked for
// or kept that is too big for this display is shrunk to one that fits, keeping its shape.

#include "backend/sdl/sdl_window.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kaltor::sdl {
namespace {

struct Display {
    const char* name;
    PointSize usable;  // what the desktop leaves to windows
};

constexpr Display kDisplays[] = {
    {"laptop 1366x768 with a panel", {1366, 728}},
    {"full HD with a panel", {1920, 1040}},
    {"4K", {3840, 2160}},
    {"a portrait display", {1080, 1880}},
    {"a narrow strip", {300, 1900}},
};

double Shape(PointSize s) {
    return static_cast<double>(s.width) / s.height;
}

TEST(WindowSize, TheFirstWindowIsPortraitAndFitsTheDisplayWithRoomForItsTitleBar) {
    for (const Display& d : kDisplays) {
        SCOPED_TRACE(d.name);
        const PointSize s = DefaultWindowSize(d.usable);
        EXPECT_NEAR(Shape(s), 9.0 / 16.0, 0.01);
        EXPECT_LE(s.width, d.usable.width);
        EXPECT_LE(s.height, d.usable.height * 0.9);
        // As big as those bounds allow, not merely inside them.
        EXPECT_TRUE(s.height >= d.usable.height * 0.9 - 2 || s.width >= d.usable.width - 1)
            << s.width << "x" << s.height;
    }
    // The old 540x960 was taller than this laptop's screen.
    EXPECT_EQ(DefaultWindowSize(PointSize{1366, 728}), (PointSize{368, 655}));
    // Not knowing the display, it still fits a small one.
    EXPECT_EQ(DefaultWindowSize(std::nullopt), kFallbackWindowSize);
}

TEST(WindowSize, ASizeTooBigIsShrunkKeepingItsShapeAndOneThatFitsIsKept) {
    struct Case {
        PointSize wanted;
        PointSize usable;
        PointSize opens;
    };
    for (const Case& c : {
             Case{{720, 1280}, {1366, 728}, {368, 655}},     // portrait, too tall
             Case{{2560, 1440}, {1920, 1040}, {1664, 936}},  // landscape, too wide and tall
             Case{{3000, 500}, {1920, 1040}, {1920, 320}},   // too wide only
             Case{{1280, 720}, {1366, 728}, {1280, 720}},    // fits: left as asked
             Case{{720, 1280}, {1920, 1280}, {720, 1280}},   // exactly as tall as the display
         }) {
        const PointSize opens = FitWindowSize(c.wanted, c.usable);
        EXPECT_EQ(opens, c.opens) << c.wanted.width << "x" << c.wanted.height << " on " << c.usable.width
                                  << "x" << c.usable.height << " opens " << opens.width << "x"
                                  << opens.height;
        EXPECT_NEAR(Shape(opens), Shape(c.wanted), 0.01);
    }
    // Without a display to ask, the size is left as it is.
    EXPECT_EQ(FitWindowSize({720, 1280}, std::nullopt), (PointSize{720, 1280}));
}

}  // namespace
}  // namespace kaltor::sdl
