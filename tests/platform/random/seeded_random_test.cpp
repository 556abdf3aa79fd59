/*
 * Checks a seeded number generator through its results: draws stay inside their ranges, a seed
 * repeats its sequence, and a six-way draw is evenly spread. The seeds are constants, so a
 * statistical bound passes or fails the same way on every run. Draws come from one running stream,
 * so the pinned numbers depend on the order of calls as well as on the seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/random/random_source.h"
#include "platform/random/seeded_random.h"

namespace {

using platform::SeededRandom;

TEST(RandomSeeded, ResultsStayInsideTheirRanges) {
    SeededRandom random(-77);
    int lowest = INT_MAX, highest = INT_MIN;
    double lowestD = 1, highestD = 0;
    for (int i = 0; i < 100000; ++i) {
        int any = random.Next();
        ASSERT_GE(any, 0);
        ASSERT_LT(any, INT_MAX);
        int below = random.Next(6);
        ASSERT_GE(below, 0);
        ASSERT_LT(below, 6);
        int between = random.Next(-2, 3);
        lowest = std::min(lowest, between);
        highest = std::max(highest, between);
        double d = random.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        lowestD = std::min(lowestD, d);
        highestD = std::max(highestD, d);
        // The span is 2^32 - 1, which does not fit in an int, so a signed subtraction of the ends
        // would overflow.
        int wide = random.Next(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
    EXPECT_EQ(lowest, -2);
    EXPECT_EQ(highest, 2);
    // About 100 of the 100000 draws should fall below 0.001, so missing that end would mean a
    // skewed generator.
    EXPECT_LT(lowestD, 0.001);
    EXPECT_GT(highestD, 0.999);
}

TEST(RandomSeeded, EmptyRangesGiveTheirLowEnd) {
    SeededRandom random(1);
    EXPECT_EQ(random.Next(0), 0);
    // A negative bound counts as an empty range and gives 0, just as a reversed pair gives its
    // first argument.
    EXPECT_EQ(random.Next(-5), 0);
    EXPECT_EQ(random.Next(1), 0);
    EXPECT_EQ(random.Next(4, 4), 4);
    EXPECT_EQ(random.Next(4, -9), 4);
}

TEST(RandomSeeded, SeedDecidesTheWholeSequence) {
    auto sequence = [](int seed) {
        SeededRandom r(seed);
        // A double holds every int exactly, so one list can carry all three kinds of result.
        std::vector<double> out;
        for (int i = 0; i < 40; ++i) {
            out.push_back(r.Next());
            out.push_back(r.Next(10));
            out.push_back(r.NextDouble());
        }
        return out;
    };
    EXPECT_EQ(sequence(5), sequence(5));
    EXPECT_NE(sequence(5), sequence(6));
    EXPECT_NE(sequence(0), sequence(-1));

    // Not the engine stream under another name: a level seeded with 5 must not mirror the combat
    // rolls of a run seeded with 5.
    SeededRandom seeded(5);
    platform::RandomSource source(5);
    int same = 0;
    // Unrelated streams agree about once in 1000 draws, so 0.1 times here; mirrored ones would
    // agree 100 times.
    for (int i = 0; i < 100; ++i) same += seeded.Next(1000) == source.Range(0, 1000);
    EXPECT_LT(same, 10);
}

// Generated content is rebuilt from its seed, so the numbers of a seed must never change by accident.
TEST(RandomSeeded, NumbersOfASeedArePinned) {
    SeededRandom random(1);
    std::vector<int> draws;
    for (int i = 0; i < 4; ++i) draws.push_back(random.Next());
    EXPECT_EQ(draws, (std::vector<int>{1250151678, 240613313, 332155653, 539527292}));
    EXPECT_EQ(random.Next(100), 92);
    EXPECT_EQ(random.Next(-50, 50), -19);
    EXPECT_EQ(random.NextDouble(), 0.76793209250865291);
}

TEST(RandomSeeded, DiceAreFair) {
    SeededRandom random(99);
    const int draws = 120000;
    std::vector<int> faces(6);
    for (int i = 0; i < draws; ++i) ++faces[random.Next(6)];
    double chi = 0;
    // Each face is expected 20000 times; one that came up 20200 times would add 200 * 200 / 20000
    // = 2.
    for (int c : faces) chi += (c - draws / 6.0) * (c - draws / 6.0) / (draws / 6.0);
    EXPECT_LT(chi, 30.0);  // 5 degrees of freedom: the 0.1% point is 20.5
}

}  // namespace
