/*
 * Evaluates Bézier curves, samples them into point lists and moves an object along such a list.
 * The list functions each hand one of the point formulas to Sample, which chooses the values of t.
 * BezierMove samples its curve once in Start, so later changes to its control points do not alter
 * the path; Update then heads for one sample at a time.
 */
#include "combat/blade_bezier.h"

#include "combat/blade_steering.h"

#include "platform/time/time.h"

#include <algorithm>

namespace kaltor {

using platform::Vec3;

namespace {

// A list never needs more points than this; a broken count stops here instead of filling memory.
constexpr int kMostSegments = 4096;

// Four segments give t = 0.25, 0.5, 0.75 and 1. A count of zero or less skips the loop and gives
// an empty list, with no division by zero. A count above the cap is also spaced by the capped
// value, so the list still ends at t = 1.
template <class F>
std::vector<Vec3> Sample(int segments, F point) {
    std::vector<Vec3> out;
    const int s = std::min(segments, kMostSegments);
    for (int i = 1; i <= s; ++i) out.push_back(point(static_cast<float>(i) / static_cast<float>(s)));
    return out;
}

// n! / (i! (n - i)!) as a running product, which stays finite where the factorials themselves would
// overflow a float (from n = 35 on).
float Binomial(int n, int i) {
    float c = 1;
    // For n = 4, i = 2 the product runs 1, 3, 6. With i = 0 the loop is skipped and the result is
    // 1.
    for (int k = 1; k <= i; ++k) c = c * static_cast<float>(n - i + k) / static_cast<float>(k);
    return c;
}

}  // namespace

Vec3 BezierUtils::CalculateLineBezierPoint(float t, const Vec3& p0, const Vec3& p1) {
    return (1 - t) * p0 + t * p1;
}

// Despite its name the curve is of degree two. At t = 0.5 the three points weigh 0.25, 0.5 and
// 0.25.
Vec3 BezierUtils::CalculateCubicBezierPoint(float t, const Vec3& p0, const Vec3& p1, const Vec3& p2) {
    const float u = 1 - t;
    return u * u * p0 + 2 * t * u * p1 + t * t * p2;
}

Vec3 BezierUtils::CalculateFourPointBezierPoint(float t, const Vec3& p0, const Vec3& p1, const Vec3& p2,
                                                const Vec3& p3) {
    const float u = 1 - t;
    return u * u * u * p0 + 3 * t * u * u * p1 + 3 * t * t * u * p2 + t * t * t * p3;
}

Vec3 BezierUtils::Bezier(std::span<const Vec3> points, float t) {
    Vec3 sum(0.0f);
    if (points.empty()) return sum;
    const int n = static_cast<int>(points.size()) - 1;
    for (int i = 0; i <= n; ++i) {
        float weight = Binomial(n, i);
        // Powers are built by repeated multiplication, so a zeroth power is 1 even at t = 0 or t =
        // 1, and the curve meets its first and last points there. A single point gets weight 1 for
        // any t.
        for (int k = 0; k < n - i; ++k) weight *= 1 - t;
        for (int k = 0; k < i; ++k) weight *= t;
        sum += weight * points[static_cast<size_t>(i)];
    }
    return sum;
}

std::vector<Vec3> BezierUtils::GetLineBeizerList(int segments, const Vec3& p0, const Vec3& p1) {
    return Sample(segments, [&](float t) { return CalculateLineBezierPoint(t, p0, p1); });
}

std::vector<Vec3> BezierUtils::GetCubicBeizerList(int segments, const Vec3& p0, const Vec3& p1,
                                                  const Vec3& p2) {
    return Sample(segments, [&](float t) { return CalculateCubicBezierPoint(t, p0, p1, p2); });
}

std::vector<Vec3> BezierUtils::GetFourPointBeizerList(int segments, const Vec3& p0, const Vec3& p1,
                                                      const Vec3& p2, const Vec3& p3) {
    return Sample(segments, [&](float t) { return CalculateFourPointBezierPoint(t, p0, p1, p2, p3); });
}

std::vector<Vec3> BezierUtils::GetBeizerList(std::span<const Vec3> points, int segments) {
    return Sample(segments, [&](float t) { return Bezier(points, t); });
}

void BezierMove::Start() {
    samples_ = BezierUtils::GetBeizerList(points, kSegments);
    index_ = 0;
    direction_ = 1;
}

void BezierMove::Update() {
    if (samples_.empty()) return;
    const Vec3 goal = samples_[static_cast<size_t>(index_)];
    MoveToward(transform(), goal, moveSpeed * time().deltaTime());
    // The target changes only within kReach of the sample, and by at most one sample a frame.
    if (platform::Distance(transform().position(), goal) >= kReach) return;
    const int last = static_cast<int>(samples_.size()) - 1;
    // With 20 samples the last index is 19: a step to 20 is refused, the direction turns to -1 and
    // the next goal is 18. The clamp matters for a list of one, where the turned step would leave
    // the list too.
    if (index_ + direction_ < 0 || index_ + direction_ > last) direction_ = -direction_;
    index_ = std::clamp(index_ + direction_, 0, last);
}

}  // namespace kaltor
