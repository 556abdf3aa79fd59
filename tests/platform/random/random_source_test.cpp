#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/random/random_source.h"

namespace {

using platform::RandomSource;

// A generator state whose next 32-bit draw is `bits` (xoshiro128** returns rotl(s1 * 5, 7) * 9,
// which can be undone), so tests can reach outcomes that are one in four billion.
RandomSource::State StateDrawingNext(std::uint32_t bits) {
    std::uint32_t y = bits * 0x38E38E39u;  // inverse of 9
    y = (y >> 7) | (y << 25);
    return {0x12345678u, y * 0xCCCCCCCDu, 0x9ABCDEF0u, 0x0F1E2D3Cu};  // inverse of 5
}

TEST(RandomSourceEnds, FloatResultsReachBothEndsExactly) {
    RandomSource random(1);
    random.SetState(StateDrawingNext(0));
    EXPECT_EQ(random.Value(), 0.0f);
    random.SetState(StateDrawingNext(0xFFFFFFFFu));
    EXPECT_EQ(random.Value(), 1.0f);

    // Ends of very different sizes, and given in either order.
    const float min = -1.0e-8f, max = 16777216.0f;
    random.SetState(StateDrawingNext(0));
    EXPECT_EQ(random.Range(min, max), min);
    random.SetState(StateDrawingNext(0xFFFFFFFFu));
    EXPECT_EQ(random.Range(min, max), max);
    random.SetState(StateDrawingNext(0xFFFFFFFFu));
    EXPECT_EQ(random.Range(max, min), min);

    EXPECT_EQ(RandomSource::UnitFromBits(0x000000FFu), 0.0f);
    EXPECT_GT(RandomSource::UnitFromBits(0x00000100u), 0.0f);
    EXPECT_LT(RandomSource::UnitFromBits(0xFFFFFEFFu), 1.0f);
}

TEST(RandomSourceEnds, IntRangeExcludesItsTop) {
    RandomSource random(1);
    random.SetState(StateDrawingNext(0));
    EXPECT_EQ(random.Range(3, 11), 3);
    random.SetState(StateDrawingNext(0xFFFFFFFFu));
    EXPECT_EQ(random.Range(3, 11), 10);
    random.SetState(StateDrawingNext(0xFFFFFFFFu));
    EXPECT_EQ(random.Range(INT_MIN, INT_MAX), INT_MAX - 1);
}

TEST(RandomSourceRanges, ManyDrawsStayInsideTheirRanges) {
    RandomSource random(7);
    int lowest = INT_MAX, highest = INT_MIN;
    float lowestF = 10, highestF = -10;
    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 200000; ++i) {
        int n = random.Range(-3, 4);
        lowest = std::min(lowest, n);
        highest = std::max(highest, n);
        float f = random.Range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 3.0f);
        lowestF = std::min(lowestF, f);
        highestF = std::max(highestF, f);
        float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        int wide = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
        (wide < 0 ? sawNegative : sawPositive) = true;
        float big = random.Range(-3.0e38f, 3.0e38f);  // max - min overflows float
        ASSERT_TRUE(big >= -3.0e38f && big <= 3.0e38f) << big;
    }
    EXPECT_EQ(lowest, -3);
    EXPECT_EQ(highest, 3);
    EXPECT_LT(lowestF, -1.999f);
    EXPECT_GT(highestF, 2.999f);
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomSourceRanges, DegenerateRangesGiveTheirMinAndStillTakeADraw) {
    RandomSource random(3), twin(3);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    float reversed = random.Range(3.0f, 1.0f);
    EXPECT_TRUE(reversed >= 1.0f && reversed <= 3.0f) << reversed;
    EXPECT_TRUE(std::isnan(random.Range(NAN, 1.0f)));
    for (int i = 0; i < 5; ++i) twin.Value();
    EXPECT_EQ(random.state(), twin.state());
}

TEST(RandomSourceDeterminism, SameSeedSameNumbersAndInitStateRestarts) {
    auto sequence = [](RandomSource& r) {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(r.Value());
            out.push_back(r.Range(-5.0f, 5.0f));
            out.push_back(static_cast<float>(r.Range(0, 1000)));
        }
        return out;
    };
    RandomSource a(12345), b(12345), c(12346);
    auto first = sequence(a);
    EXPECT_EQ(first, sequence(b));
    EXPECT_NE(first, sequence(c));
    a.InitState(12345);
    EXPECT_EQ(sequence(a), first);

    RandomSource resumed(0);
    a.InitState(12345);
    sequence(a);
    resumed.SetState(a.state());
    EXPECT_EQ(sequence(resumed), sequence(a));
}

// Saved replays re-run from a seed, so the numbers of a seed must never change by accident.
TEST(RandomSourceDeterminism, NumbersOfASeedArePinned) {
    RandomSource random(42);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(random.Range(0, 1000000));
    EXPECT_EQ(draws, (std::vector<int>{413701, 969787, 3983, 539537, 650083, 594796, 684602, 522603}));
    EXPECT_EQ(random.Value(), 0.830647528f);
}

TEST(RandomSourceScript, ScriptedValuesComeFirstAndLeaveTheGeneratorAlone) {
    RandomSource random(9), twin(9);
    random.Script({0.5f, 0.99f, 7.25f});
    random.Script({3, 7});
    EXPECT_EQ(random.ScriptedFloatsLeft(), 3u);
    EXPECT_EQ(random.Value(), 0.5f);
    EXPECT_EQ(random.Range(0, 10), 3);  // ints and floats are separate queues
    EXPECT_EQ(random.Range(0.0f, 10.0f), 0.99f);
    EXPECT_EQ(random.Range(0.0f, 5.0f), 5.0f);  // clamped into the range asked for
    EXPECT_EQ(random.Range(0, 5), 4);           // clamped below the excluded top
    EXPECT_EQ(random.ScriptedFloatsLeft(), 0u);
    EXPECT_EQ(random.ScriptedIntsLeft(), 0u);
    EXPECT_EQ(random.Value(), twin.Value());
    EXPECT_EQ(random.Range(0, 100), twin.Range(0, 100));
}

TEST(RandomSourceScript, ScriptedValueIsClampedForValueAndClearDropsTheRest) {
    RandomSource random(9), twin(9);
    const std::vector<float> floats = {-1.0f, 2.0f, NAN, 0.25f};
    random.ScriptFloats(floats);
    EXPECT_EQ(random.Value(), 0.0f);
    EXPECT_EQ(random.Value(), 1.0f);
    EXPECT_EQ(random.Value(), 0.0f);
    random.InitState(9);  // keeps the queue
    EXPECT_EQ(random.ScriptedFloatsLeft(), 1u);
    random.Script({5});
    random.ClearScript();
    EXPECT_EQ(random.Value(), twin.Value());
    EXPECT_EQ(random.Range(0, 1000), twin.Range(0, 1000));
}

double ChiSquare(const std::vector<int>& counts, double expected) {
    double sum = 0;
    for (int c : counts) sum += (c - expected) * (c - expected) / expected;
    return sum;
}

// Fixed seeds: these cannot flake. The bounds are far beyond the 0.1% point of each distribution
// (27.9 for 9 degrees of freedom, 43.8 for 19), yet a biased reduction fails them by a wide margin.
TEST(RandomSourceUniformity, BucketsAreEvenlyFilled) {
    RandomSource random(2024);
    const int draws = 200000;
    std::vector<int> ints(10), thirds(3), unit(20);
    for (int i = 0; i < draws; ++i) {
        ++ints[random.Range(0, 10)];
        ++thirds[random.Range(-1, 2) + 1];
        ++unit[std::min(19, static_cast<int>(random.Value() * 20))];
    }
    EXPECT_LT(ChiSquare(ints, draws / 10.0), 40.0);
    EXPECT_LT(ChiSquare(thirds, draws / 3.0), 25.0);
    EXPECT_LT(ChiSquare(unit, draws / 20.0), 60.0);

    // Three quarters of the 32-bit range: a plain modulo would put half the draws in the low third.
    std::vector<int> wide(3);
    const int top = 1 << 30;  // INT_MIN + 3 * 2^30
    for (int i = 0; i < draws; ++i) {
        auto offset = static_cast<std::int64_t>(random.Range(INT_MIN, top)) - INT_MIN;
        ++wide[offset >> 30];
    }
    EXPECT_LT(ChiSquare(wide, draws / 3.0), 25.0);
}

}  // namespace
