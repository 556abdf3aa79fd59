/*
 * Checks curve evaluation against values worked out by hand from the cubic Hermite form, where a
 * segment is blended from its two end values and from its end slopes scaled by its length. The
 * samples lie on keys, between them and outside the curve, where the nearest end value has to
 * hold. Slopes at the ends are checked by small finite differences, and the remaining cases cover
 * missing keys, steps, keys sharing one time and insertion out of order.
 */
#include "platform/animation/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace platform {
namespace {

struct CurveSample {
    const char* label;
    float t;
    float expected;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<CurveSample> samples) {
    for (const CurveSample& s : samples)
        EXPECT_NEAR(curve.Evaluate(s.t), s.expected, 1e-5f) << s.label << " t=" << s.t;
}

TEST(AnimationCurve, LinearHelperIsAStraightLineHeldAtItsEnds) {
    // The slope is (6 - 2) / (3 - 1) = 2, so at 1.5 the value is 2 + 0.5 x 2 = 3.
    ExpectSamples(AnimationCurve::Linear(1, 2, 3, 6), {{"before", -5, 2},
                                                       {"first key", 1, 2},
                                                       {"quarter", 1.5f, 3},
                                                       {"middle", 2, 4},
                                                       {"last key", 3, 6},
                                                       {"after", 100, 6}});
}

TEST(AnimationCurve, EaseInOutHelperStartsAndEndsFlat) {
    // With zero tangents the segment is 3s^2 - 2s^3.
    ExpectSamples(AnimationCurve::EaseInOut(0, 0, 2, 1), {{"start", 0, 0},
                                                          {"quarter", 0.5f, 0.15625f},
                                                          {"middle", 1, 0.5f},
                                                          {"three quarters", 1.5f, 0.84375f},
                                                          {"end", 2, 1}});
    AnimationCurve c = AnimationCurve::EaseInOut(0, 0, 2, 1);
    const float h = 1e-3f;
    // One step of h puts s at 0.0005, where the curve has risen by about 7.5e-7. The measured
    // slope is thus near 0.00075, well inside the tolerance.
    EXPECT_NEAR((c.Evaluate(h) - c.Evaluate(0)) / h, 0.0f, 1e-2f) << "flat at the start";
    EXPECT_NEAR((c.Evaluate(2) - c.Evaluate(2 - h)) / h, 0.0f, 1e-2f) << "flat at the end";
}

TEST(AnimationCurve, HermiteSegmentsFollowEachKeysTangents) {
    // Keys given out of order; tangents are slopes in value per second.
    AnimationCurve c({{2, 1, -1, 0}, {0, 0, 0, 2}, {4, 3, 0.5f, 0}});
    // Each key lists time, value, slope on arrival and slope on leaving. The constructor has to
    // sort them, since the segments below are worked out for the times 0, 2 and 4.
    ASSERT_EQ(c.size(), 3u);
    EXPECT_FLOAT_EQ(c.keys()[0].time, 0.0f);
    // First segment: span 2, m0 = 2*2, m1 = 2*(-1). At s = 0.5: h00 0.5, h10 0.125, h01 0.5, h11 -0.125.
    const float mid1 = 0.5f * 0 + 0.125f * 4 + 0.5f * 1 + -0.125f * -2;
    // Second segment: span 2, m0 = 0, m1 = 2*0.5. At s = 0.25: h00 0.84375, h01 0.15625, h11 -0.046875.
    const float q2 = 0.84375f * 1 + 0.15625f * 3 + -0.046875f * 1;
    ExpectSamples(c, {{"key 0", 0, 0},
                      {"segment 1 middle", 1, mid1},
                      {"key 1", 2, 1},
                      {"segment 2 quarter", 2.5f, q2},
                      {"key 2", 4, 3},
                      {"before", -1, 0},
                      {"after", 9, 3}});
    const float h = 1e-3f;
    EXPECT_NEAR((c.Evaluate(h) - c.Evaluate(0)) / h, 2.0f, 1e-2f) << "leaves key 0 with its out-tangent";
}

TEST(AnimationCurve, DegenerateCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f) << "no keys";
    ExpectSamples(AnimationCurve::Constant(7), {{"before", -1, 7}, {"at", 0, 7}, {"after", 5, 7}});
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite slope marks a stepped segment: the first value holds until the next key's time
    // and then changes at once. Putting infinity through the Hermite sum would not give a usable
    // number.
    AnimationCurve step({{0, 1, 0, inf}, {1, 5, 0, 0}});
    ExpectSamples(step, {{"step holds", 0.99f, 1}, {"step lands", 1, 5}});
    // Two keys share time 1, leaving a segment of no length between them. Just after it the later
    // key's value has to count.
    AnimationCurve jump({{0, 0, 0, 0}, {1, 1, 0, 0}, {1, 4, 0, 0}, {2, 4, 0, 0}});
    ExpectSamples(jump, {{"just after the jump", 1.001f, 4}});
    // Both keys are at time 1, so a slope taken as rise over run would divide by zero. The test
    // leaves open which value comes back, as long as it is a number.
    EXPECT_FALSE(std::isnan(AnimationCurve::Linear(1, 2, 1, 3).Evaluate(1.0f))) << "keys at one time";
}

TEST(AnimationCurve, AddKeyKeepsKeysSorted) {
    AnimationCurve c;
    c.AddKey({2, 2});
    c.AddKey({0, 0});
    c.AddKey({1, 5});
    ASSERT_EQ(c.size(), 3u);
    // The key added last belongs in the middle, so index 1 holds 5 only if AddKey inserts by time.
    EXPECT_EQ(c.keys()[1].value, 5.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 5.0f);
}

}  // namespace
}  // namespace platform
