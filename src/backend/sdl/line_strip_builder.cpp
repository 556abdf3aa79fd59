#include "backend/sdl/line_strip_builder.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace kaltor::sdl {

namespace {

using platform::RenderItem;
using platform::RenderKind;

// Points closer than this to the one before them are the same point: a segment this short has no
// direction to build a ribbon across.
constexpr float kSamePoint = 1e-4f;
// The share of a trail's alpha left at its oldest point (its width goes all the way to nothing).
constexpr float kTrailTailAlpha = 0.3f;

bool Finite(const glm::vec3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Appends the points worth drawing, in order: finite ones, each away from the one kept before it.
// Returns how many were kept.
size_t KeepDrawablePoints(const std::vector<platform::Vec3>& points, std::vector<glm::vec3>& kept) {
    const size_t first = kept.size();
    for (const platform::Vec3& p : points) {
        if (!Finite(p)) continue;
        if (kept.size() > first && glm::length(p - kept.back()) < kSamePoint) continue;
        kept.push_back(p);
    }
    return kept.size() - first;
}

// The direction the line runs at point i: along its one segment at the ends, between the two
// segments inside, so neighbouring quads share their edge and the ribbon has no gaps at bends.
glm::vec3 TangentAt(std::span<const glm::vec3> p, size_t i) {
    const size_t last = p.size() - 1;
    const glm::vec3 in = i > 0 ? glm::normalize(p[i] - p[i - 1]) : glm::vec3(0.0f);
    const glm::vec3 out = i < last ? glm::normalize(p[i + 1] - p[i]) : glm::vec3(0.0f);
    const glm::vec3 sum = in + out;
    // A line that turns straight back has no between: the incoming segment decides.
    if (glm::length(sum) < 1e-3f) return i > 0 ? in : out;
    return glm::normalize(sum);
}

struct CameraAxes {
    glm::vec3 position{0.0f};
    glm::vec3 right{1, 0, 0};
    glm::vec3 up{0, 1, 0};
};

CameraAxes AxesOf(const glm::mat4& view) {
    CameraAxes axes;
    axes.position = glm::vec3(glm::inverse(view)[3]);
    // The rows of the view's rotation are the camera's axes in world space.
    axes.right = glm::vec3(view[0][0], view[1][0], view[2][0]);
    axes.up = glm::vec3(view[0][1], view[1][1], view[2][1]);
    return axes;
}

// Across the line and the ray from the camera: the ribbon's full width shows. A segment that
// points at the camera is seen end on, a dot whatever the direction; any direction across the
// line will do, the camera's right (or up) keeps it steady from frame to frame.
glm::vec3 SideAt(const glm::vec3& point, const glm::vec3& tangent, const CameraAxes& camera) {
    glm::vec3 toCamera = camera.position - point;
    const float distance = glm::length(toCamera);
    if (distance > 1e-6f) {
        const glm::vec3 side = glm::cross(tangent, toCamera / distance);
        if (glm::length(side) > 1e-3f) return glm::normalize(side);
    }
    for (const glm::vec3& axis : {camera.right, camera.up}) {
        const glm::vec3 across = axis - tangent * glm::dot(axis, tangent);
        if (glm::length(across) > 1e-3f) return glm::normalize(across);
    }
    return glm::vec3(1, 0, 0);  // unreachable for a unit tangent: right and up cannot both be along it
}

struct Edge {
    glm::vec3 left, right;
    float alpha;
    bool point;  // no width: left and right are the same
};

// `edges` is scratch space, kept by the caller so a frame of many trails allocates it once.
void EmitRibbon(const RenderItem& item, std::span<const glm::vec3> p, const CameraAxes& camera,
                std::vector<Edge>& edges, std::vector<LineVertex>& out) {
    const bool trail = item.kind == RenderKind::Trail;
    const size_t n = p.size();
    edges.resize(n);
    glm::vec3 previousSide(0.0f);
    for (size_t i = 0; i < n; ++i) {
        // Oldest first: a trail grows from nothing at its tail to its full width at the object.
        const float t = trail ? static_cast<float>(i) / static_cast<float>(n - 1) : 1.0f;
        glm::vec3 side = SideAt(p[i], TangentAt(p, i), camera);
        // Turning the other way from one point to the next would twist the ribbon into a bow tie.
        if (glm::dot(side, previousSide) < 0) side = -side;
        previousSide = side;
        const float half = item.size * 0.5f * t;
        edges[i] = {p[i] + side * half, p[i] - side * half,
                    item.color.a * (trail ? kTrailTailAlpha + (1 - kTrailTailAlpha) * t : 1.0f), half <= 0};
    }
    const platform::Color& c = item.color;
    auto vertex = [&](const glm::vec3& q, float alpha) {
        out.push_back({q.x, q.y, q.z, c.r, c.g, c.b, alpha});
    };
    for (size_t i = 0; i + 1 < n; ++i) {
        const Edge& a = edges[i];
        const Edge& b = edges[i + 1];
        if (!a.point) {
            vertex(a.left, a.alpha);
            vertex(a.right, a.alpha);
            vertex(b.left, b.alpha);
        }
        vertex(a.right, a.alpha);
        vertex(b.right, b.alpha);
        vertex(b.left, b.alpha);
    }
}

}  // namespace

void BuildLineStrips(const std::vector<RenderItem>& items, const LineStripCamera& camera,
                     std::vector<LineVertex>& out) {
    out.clear();
    const CameraAxes axes = AxesOf(camera.view);
    struct Entry {
        const RenderItem* item;
        size_t first, count;  // its points in `kept`
        float depth;          // of the middle of its points, along the camera's forward axis
    };
    std::vector<Entry> entries;
    std::vector<glm::vec3> kept;
    for (const RenderItem& item : items) {
        if (item.kind != RenderKind::Trail && item.kind != RenderKind::Line) continue;
        // Written so a NaN width or alpha fails too.
        if (!(item.size > 0) || !std::isfinite(item.size) || !(item.color.a > 0)) continue;
        const size_t first = kept.size();
        const size_t count = KeepDrawablePoints(item.points, kept);
        const std::span<const glm::vec3> points(kept.data() + first, count);
        glm::vec3 middle(0.0f);
        float farthest = -INFINITY;
        for (const glm::vec3& q : points) {
            middle += q;
            farthest = std::max(farthest, (camera.view * glm::vec4(q, 1.0f)).z);
        }
        // Wholly behind the camera nothing of it can show.
        if (count < 2 || farthest + item.size < camera.nearClip) {
            kept.resize(first);
            continue;
        }
        middle /= static_cast<float>(count);
        entries.push_back({&item, first, count, (camera.view * glm::vec4(middle, 1.0f)).z});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.depth > b.depth; });
    std::vector<Edge> edges;
    for (const Entry& e : entries)
        EmitRibbon(*e.item, std::span<const glm::vec3>(kept.data() + e.first, e.count), axes, edges, out);
}

}  // namespace kaltor::sdl
