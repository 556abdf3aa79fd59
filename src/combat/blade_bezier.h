#pragma once
// Bézier curves, for blades and for the monsters' curved bullets; t runs from 0 to 1. The list
// functions give `segments` points at t = i / segments for i = 1 .. segments: the start point is
// left out.

#include "platform/math.h"
#include "platform/scene/component.h"

#include <span>
#include <vector>

namespace kaltor {

class BezierUtils {
public:
    // (1 − t) p0 + t p1.
    static platform::Vec3 CalculateLineBezierPoint(float t, const platform::Vec3& p0,
                                                   const platform::Vec3& p1);
    // One control point: (1 − t)² p0 + 2 t (1 − t) p1 + t² p2.
    static platform::Vec3 CalculateCubicBezierPoint(float t, const platform::Vec3& p0,
                                                    const platform::Vec3& p1, const platform::Vec3& p2);
    // Two control points: (1 − t)³ p0 + 3 t (1 − t)² p1 + 3 t² (1 − t) p2 + t³ p3.
    static platform::Vec3 CalculateFourPointBezierPoint(float t, const platform::Vec3& p0,
                                                        const platform::Vec3& p1, const platform::Vec3& p2,
                                                        const platform::Vec3& p3);
    // The curve of any order through `points`; zero when there are none.
    static platform::Vec3 Bezier(std::span<const platform::Vec3> points, float t);

    static std::vector<platform::Vec3> GetLineBeizerList(int segments, const platform::Vec3& p0,
                                                         const platform::Vec3& p1);
    static std::vector<platform::Vec3> GetCubicBeizerList(int segments, const platform::Vec3& p0,
                                                          const platform::Vec3& p1, const platform::Vec3& p2);
    static std::vector<platform::Vec3> GetFourPointBeizerList(int segments, const platform::Vec3& p0,
                                                              const platform::Vec3& p1,
                                                              const platform::Vec3& p2,
                                                              const platform::Vec3& p3);
    static std::vector<platform::Vec3> GetBeizerList(std::span<const platform::Vec3> points, int segments);
};

// A test-scene mover: runs back and forth along the curve of its control points, sampled at 20
// segments, at `moveSpeed` units per second.
class BezierMove : public platform::Component {
public:
    static constexpr int kSegments = 20;
    static constexpr float kReach = 0.1f;

    std::vector<platform::Vec3> points;  // the control points, world positions
    float moveSpeed = 3;

    const std::vector<platform::Vec3>& samples() const { return samples_; }

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<platform::Vec3> samples_;
    int index_ = 0;
    int direction_ = 1;
};

}  // namespace kaltor
