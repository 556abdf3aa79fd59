#pragma once
// A ribbon behind a moving object (weapon swings, dashes). Each frame it notes where its object is
// and forgets points older than `lifetime` seconds of game time, so a trail stops growing when the
// object rests and freezes while the game is paused. It starts empty each time it becomes active,
// so a pooled object does not draw a streak from where it was last used.

#include "platform/render/renderer.h"

#include <deque>

namespace platform {

class TrailRenderer : public Renderer {
public:
    TrailRenderer() : Renderer(RenderKind::Trail) {}

    float lifetime = 0.5f;  // seconds a point is kept
    float width = 0.2f;
    Color color;
    // A new point is noted only this far from the last one; 0 notes one whenever the object moved.
    float minVertexDistance = 0;
    // Off: no new points, the old ones fade out as usual.
    bool emitting = true;

    struct Point {
        Vec3 position{0.0f};
        double time = 0;  // game time it was noted at
    };
    const std::deque<Point>& points() const { return points_; }
    void Clear() { points_.clear(); }

protected:
    void OnRendererEnable() override { points_.clear(); }
    void Simulate(const Time& time) override;
    bool Describe(RenderItem& item) const override;

private:
    std::deque<Point> points_;  // oldest first
};

}  // namespace platform
