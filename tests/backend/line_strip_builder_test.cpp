// The ribbons trails and lines are drawn as: as wide as asked, across both the line and the ray
// from the camera, trails tapering to their oldest point, and nothing (never garbage) for input
// that cannot be drawn.

#include "backend/sdl/line_strip_builder.h"
#include "platform/render/projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace kaltor::sdl {
namespace {

using platform::RenderItem;
using platform::RenderKind;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

LineStripCamera CameraAt(glm::vec3 position, glm::vec3 lookingAt) {
    platform::CameraView lens;
    lens.position = position;
    lens.rotation = platform::LookRotation(lookingAt - position);
    return {platform::ViewMatrix(lens), lens.nearClip};
}

RenderItem Item(RenderKind kind, std::vector<platform::Vec3> points, float width,
                platform::Color color = {1, 0.5f, 0, 1}) {
    RenderItem item;
    item.kind = kind;
    item.points = std::move(points);
    item.size = width;
    item.color = color;
    return item;
}

std::vector<LineVertex> Build(const std::vector<RenderItem>& items, const LineStripCamera& camera) {
    std::vector<LineVertex> out;
    BuildLineStrips(items, camera, out);
    return out;
}

glm::vec3 At(const LineVertex& v) {
    return {v.x, v.y, v.z};
}

// How far `q` lies from the line through a and b, and the direction from the line to it.
std::pair<float, glm::vec3> OffsetFromLine(glm::vec3 q, glm::vec3 a, glm::vec3 b, glm::vec3* foot = nullptr) {
    glm::vec3 d = glm::normalize(b - a);
    glm::vec3 f = a + d * glm::dot(q - a, d);
    if (foot) *foot = f;
    float length = glm::length(q - f);
    return {length, length > 0 ? (q - f) / length : glm::vec3(0.0f)};
}

// A straight line seen from different places: every corner of its ribbon lies half the width off
// the line, in the direction across both the line and the ray from the camera to the line.
TEST(LineStripBuilderTest, StraightLinesShowTheirFullWidthFacingTheCamera) {
    const struct {
        const char* what;
        glm::vec3 camera, target, a, b;
        float width;
    } cases[] = {
        {"across the view", {0, 0, -6}, {0, 0, 0}, {-2, 0, 0}, {2, 0, 0}, 0.4f},
        {"from above", {0, 10, 0}, {0, 0, 0.01f}, {-2, 0, 0}, {2, 0, 0}, 0.2f},
        {"running away from the camera, off to its side", {0, 0, -6}, {0, 0, 0}, {2, 0, 0}, {2, 0, 8}, 0.5f},
        {"slanting, seen from a corner", {5, 4, -5}, {0, 0, 0}, {-1, -1, 1}, {1, 2, -1}, 0.3f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LineStripCamera camera = CameraAt(c.camera, c.target);
        std::vector<LineVertex> v = Build({Item(RenderKind::Line, {c.a, c.b}, c.width)}, camera);
        ASSERT_EQ(v.size(), 6u);
        const glm::vec3 along = glm::normalize(c.b - c.a);
        for (const LineVertex& q : v) {
            glm::vec3 foot;
            auto [distance, direction] = OffsetFromLine(At(q), c.a, c.b, &foot);
            EXPECT_NEAR(distance, c.width / 2, 1e-4f);
            EXPECT_NEAR(glm::dot(direction, along), 0, 1e-4f);
            EXPECT_NEAR(glm::dot(direction, glm::normalize(c.camera - foot)), 0, 1e-4f)
                << "the ribbon turns its edge to the camera";
            EXPECT_EQ(q.a, 1.0f);
        }
        // The two ends: the ribbon covers the line from a to b, no more.
        EXPECT_NEAR(glm::dot(At(v[0]) - c.a, along), 0, 1e-4f);
        EXPECT_NEAR(glm::dot(At(v[2]) - c.a, along), glm::length(c.b - c.a), 1e-4f);
    }
}

// A trail runs from nothing at its oldest point to its full width at the newest, fading towards
// the tail; a line keeps its width and colour throughout.
TEST(LineStripBuilderTest, TrailsTaperAndFadeTowardsTheirOldestPointLinesDoNot) {
    const LineStripCamera camera = CameraAt({0, 0, -6}, {0, 0, 0});
    const std::vector<platform::Vec3> points = {{-3, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {3, 0, 0}};
    for (RenderKind kind : {RenderKind::Trail, RenderKind::Line}) {
        const bool trail = kind == RenderKind::Trail;
        SCOPED_TRACE(trail ? "trail" : "line");
        std::vector<LineVertex> v = Build({Item(kind, points, 0.6f, {0.2f, 0.4f, 0.6f, 0.8f})}, camera);
        ASSERT_FALSE(v.empty());
        float lastWidth = -1, lastAlpha = -1;
        for (const platform::Vec3& p : points) {
            // Half the ribbon's width at p: the farthest of its corners standing over p.
            float half = -1, alpha = -1;
            for (const LineVertex& q : v)
                if (std::abs(q.x - p.x) < 1e-4f && std::abs(q.y) >= half) {
                    half = std::abs(q.y);
                    alpha = q.a;
                }
            ASSERT_GE(half, 0) << "no corner at x " << p.x;
            if (trail) {
                EXPECT_GT(half, lastWidth) << "the trail does not widen towards its newest point";
                EXPECT_GT(alpha, lastAlpha) << "the trail does not fade towards its oldest point";
            } else {
                EXPECT_NEAR(half, 0.3f, 1e-4f);
                EXPECT_FLOAT_EQ(alpha, 0.8f);
            }
            lastWidth = half;
            lastAlpha = alpha;
        }
        EXPECT_NEAR(lastWidth, 0.3f, 1e-4f) << "the newest point has the full width";
        EXPECT_FLOAT_EQ(lastAlpha, 0.8f);
        for (const LineVertex& q : v) {
            EXPECT_FLOAT_EQ(q.r, 0.2f);
            EXPECT_FLOAT_EQ(q.b, 0.6f);
            EXPECT_GT(q.a, 0);
        }
    }
}

// No triangle of a bending ribbon is turned over: the side of the ribbon stays the same from one
// point to the next, so a zigzag is a band and not a row of bow ties, and each bend shares its edge.
TEST(LineStripBuilderTest, BendsKeepTheRibbonOneSideUpWithoutGaps) {
    const LineStripCamera camera = CameraAt({0, 0, -6}, {0, 0, 0});
    // A zigzag, and a line that turns straight back on itself and one that runs at the camera.
    const std::vector<std::vector<platform::Vec3>> lines = {
        {{-3, 0, 0}, {-2, 1, 0}, {-1, 0, 0}, {0, 1, 0}, {1, 0, 0}},
        {{-2, 0, 0}, {2, 0, 0}, {0, 0, 0}},
        {{0, 0, 2}, {0, 0, -2}, {1, 0, -2}},
    };
    for (const auto& points : lines) {
        std::vector<LineVertex> v = Build({Item(RenderKind::Line, points, 0.3f)}, camera);
        ASSERT_EQ(v.size(), 6 * (points.size() - 1));
        for (size_t s = 0; s + 1 < points.size(); ++s) {
            const LineVertex* quad = &v[6 * s];
            const glm::vec3 across = At(quad[0]) - At(quad[1]);     // left minus right at the start
            const glm::vec3 acrossEnd = At(quad[5]) - At(quad[4]);  // and at the end
            // Turned a quarter is fine (a segment seen end on may turn so); turned over is not.
            EXPECT_GT(glm::dot(across, acrossEnd), -1e-6f) << "segment " << s << " is turned over";
            for (const LineVertex& q : std::vector<LineVertex>(quad, quad + 6))
                EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z))
                    << "segment " << s;
            if (s + 1 < points.size() - 1) {
                const LineVertex* next = &v[6 * (s + 1)];
                EXPECT_EQ(At(quad[5]), At(next[0])) << "a gap after segment " << s;
                EXPECT_EQ(At(quad[4]), At(next[1])) << "a gap after segment " << s;
            }
        }
    }
}

TEST(LineStripBuilderTest, WhatCannotBeDrawnDrawsNothing) {
    const LineStripCamera camera = CameraAt({0, 0, -6}, {0, 0, 0});
    const platform::Vec3 a{-1, 0, 0}, b{1, 0, 0};
    const struct {
        const char* what;
        RenderItem item;
    } cases[] = {
        {"no points", Item(RenderKind::Line, {}, 0.2f)},
        {"one point", Item(RenderKind::Trail, {a}, 0.2f)},
        {"one point repeated", Item(RenderKind::Trail, {a, a, a}, 0.2f)},
        {"points closer than a hair", Item(RenderKind::Line, {a, a + glm::vec3(1e-6f, 0, 0)}, 0.2f)},
        {"one finite point among NaNs", Item(RenderKind::Line, {{kNaN, 0, 0}, a, {0, kInf, 0}}, 0.2f)},
        {"zero width", Item(RenderKind::Line, {a, b}, 0)},
        {"negative width", Item(RenderKind::Line, {a, b}, -1)},
        {"NaN width", Item(RenderKind::Trail, {a, b}, kNaN)},
        {"endless width", Item(RenderKind::Trail, {a, b}, kInf)},
        {"no alpha", Item(RenderKind::Line, {a, b}, 0.2f, {1, 1, 1, 0})},
        {"NaN alpha", Item(RenderKind::Line, {a, b}, 0.2f, {1, 1, 1, kNaN})},
        {"wholly behind the camera", Item(RenderKind::Line, {{-1, 0, -8}, {1, 0, -9}}, 0.2f)},
        {"a particle system", Item(RenderKind::Particles, {a, b}, 0.2f)},
        {"a mesh", Item(RenderKind::Mesh, {a, b}, 0.2f)},
    };
    for (const auto& c : cases) EXPECT_TRUE(Build({c.item}, camera).empty()) << c.what;
}

// Points that are not finite or repeat the one before them are left out; the rest is drawn as if
// they had never been there.
TEST(LineStripBuilderTest, BadAndRepeatedPointsAreSkipped) {
    const LineStripCamera camera = CameraAt({0, 0, -6}, {0, 0, 0});
    const platform::Vec3 a{-2, 0, 0}, b{0, 1, 0}, c{2, 0, 0};
    for (RenderKind kind : {RenderKind::Trail, RenderKind::Line}) {
        std::vector<LineVertex> clean = Build({Item(kind, {a, b, c}, 0.4f)}, camera);
        const std::vector<std::vector<platform::Vec3>> messy = {
            {a, a, b, b, b, c},
            {{kNaN, 0, 0}, a, {0, kNaN, 1}, b, {kInf, -kInf, 0}, c, {0, 0, kNaN}},
            {a, b, {kNaN, kNaN, kNaN}, b, c, c},
        };
        for (const auto& points : messy) {
            std::vector<LineVertex> v = Build({Item(kind, points, 0.4f)}, camera);
            ASSERT_EQ(v.size(), clean.size());
            for (size_t i = 0; i < v.size(); ++i) {
                EXPECT_EQ(At(v[i]), At(clean[i])) << "vertex " << i;
                EXPECT_EQ(v[i].a, clean[i].a) << "vertex " << i;
            }
        }
    }
}

// Blended ribbons are drawn farthest first, whatever order the frame lists them in, so a nearer one
// mixes over a farther one; items of other kinds in between change nothing.
TEST(LineStripBuilderTest, FartherRibbonsComeFirst) {
    const LineStripCamera camera = CameraAt({0, 0, -6}, {0, 0, 0});
    std::vector<RenderItem> items = {
        Item(RenderKind::Line, {{-1, 0, -2}, {1, 0, -2}}, 0.2f, {1, 0, 0, 1}),
        Item(RenderKind::Mesh, {}, 1),
        Item(RenderKind::Trail, {{-1, 0, 5}, {1, 0, 5}}, 0.2f, {0, 1, 0, 1}),
        Item(RenderKind::Line, {{-1, 0, 1}, {1, 0, 1}}, 0.2f, {0, 0, 1, 1}),
    };
    std::vector<LineVertex> v = Build(items, camera);
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v.front().g, 1.0f) << "the farthest (green) trail is not first";
    EXPECT_EQ(v.back().r, 1.0f) << "the nearest (red) line is not last";
    EXPECT_EQ(v[v.size() / 2].b, 1.0f);
}

}  // namespace
}  // namespace kaltor::sdl
