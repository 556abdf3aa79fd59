/*
 * Decides whether spheres, boxes turned about Y and upright capsules touch each other or are hit
 * by a ray, each by a closed formula. The Make functions clamp sizes to zero or more and give a
 * box a unit ground axis, and the tests lean on both. Overlaps, CapsuleContact and RayHit switch
 * on the shape's kind and pass the work to one helper per case. Box helpers move the problem into
 * the box's own frame and turn any normal back to world space; capsule helpers measure from the
 * core segment and bring in the radius afterwards. No state is kept between calls.
 */
#include "platform/physics/shapes.h"

#include <cmath>
#include <limits>

namespace platform {

namespace {

constexpr float kTiny = 1e-6f;

// The x axis after a quarter turn on the ground, in (x, z) pairs: (1, 0) gives (0, 1). It has unit
// length whenever axisX has.
Vec2 AxisZ(const WorldShape& box) {
    return {-box.axisX.y, box.axisX.x};
}

// Dots d with the two ground axes; y passes through because a box never tilts. The axes are
// perpendicular and of unit length, so a distance measured in the local frame is also the world
// distance.
Vec3 ToBoxLocalDir(const WorldShape& box, const Vec3& d) {
    Vec2 u = box.axisX, w = AxisZ(box);
    return {d.x * u.x + d.z * u.y, d.y, d.x * w.x + d.z * w.y};
}

Vec3 ToBoxLocal(const WorldShape& box, const Vec3& world) {
    return ToBoxLocalDir(box, world - box.center);
}

// Undoes ToBoxLocalDir by summing the axes weighted by l. With axisX (0, 1), local (1, 0, 0)
// becomes world (0, 0, 1).
Vec3 FromBoxLocalDir(const WorldShape& box, const Vec3& l) {
    Vec2 u = box.axisX, w = AxisZ(box);
    return {u.x * l.x + w.x * l.z, l.y, u.y * l.x + w.y * l.z};
}

float Sq(float v) {
    return v * v;
}

// Squared distance from a point given in the box's frame to the box.
float BoxDistanceSq(const Vec3& h, const Vec3& l) {
    // The absolute value folds both sides of the box into one, and max drops an axis on which the
    // point lies within the extent. With h.x = 2, l.x = -5 adds 3 and l.x = 1 adds nothing.
    float dx = std::max(0.0f, std::abs(l.x) - h.x);
    float dy = std::max(0.0f, std::abs(l.y) - h.y);
    float dz = std::max(0.0f, std::abs(l.z) - h.z);
    return dx * dx + dy * dy + dz * dz;
}

Vec3 ClosestOnCapsuleCore(const WorldShape& capsule, const Vec3& p) {
    const Vec3& c = capsule.center;
    // The core is vertical, so clamping the height alone finds the nearest point. std::clamp needs
    // low <= high, hence halfSegment must not be negative.
    return {c.x, std::clamp(p.y, c.y - capsule.halfSegment, c.y + capsule.halfSegment), c.z};
}

bool SphereSphere(const WorldShape& a, const WorldShape& b) {
    Vec3 d = a.center - b.center;
    // Comparing squares spares a square root, and is valid only while the radii are not negative.
    return glm::dot(d, d) <= Sq(a.radius + b.radius);
}

bool SphereBox(const WorldShape& s, const WorldShape& box) {
    return BoxDistanceSq(box.halfExtents, ToBoxLocal(box, s.center)) <= Sq(s.radius);
}

bool SphereCapsule(const WorldShape& s, const WorldShape& c) {
    Vec3 d = s.center - ClosestOnCapsuleCore(c, s.center);
    return glm::dot(d, d) <= Sq(s.radius + c.radius);
}

// Half the width of a box's footprint measured along a ground-plane axis.
float FootprintRadius(const WorldShape& box, const Vec2& axis) {
    Vec2 w = AxisZ(box);
    // Adding the absolute projections gives the reach of the farthest corner, provided the axis
    // has unit length. Half extents 2 and 1 on a 45-degree axis reach about 2.12.
    return box.halfExtents.x * std::abs(glm::dot(box.axisX, axis)) +
           box.halfExtents.z * std::abs(glm::dot(w, axis));
}

bool BoxBox(const WorldShape& a, const WorldShape& b) {
    Vec3 d3 = b.center - a.center;
    if (std::abs(d3.y) > a.halfExtents.y + b.halfExtents.y) return false;
    // Separating axes of two rectangles on the ground plane: the edge directions of each.
    const Vec2 d{d3.x, d3.z};
    const Vec2 axes[4] = {a.axisX, AxisZ(a), b.axisX, AxisZ(b)};
    // One axis that shows a gap proves the boxes apart; they overlap only if none of the four
    // does.
    for (const Vec2& axis : axes)
        if (std::abs(glm::dot(d, axis)) > FootprintRadius(a, axis) + FootprintRadius(b, axis)) return false;
    return true;
}

// Vertical gap between a capsule core [y-h, y+h] and a box's [-hy, hy], both in the box's frame;
// negative below the box, zero where they overlap.
float CoreGapToBox(float y, float h, float hy) {
    // With h = 1 and hy = 2, y = 4 gives 4 - 1 - 2 = 1, and y = -4 gives -1.
    if (y - h > hy) return y - h - hy;
    if (y + h < -hy) return y + h + hy;
    return 0.0f;
}

bool BoxCapsule(const WorldShape& box, const WorldShape& c) {
    Vec3 l = ToBoxLocal(box, c.center);
    const Vec3& h = box.halfExtents;
    // Every point of the vertical core has the same local x and z, so the ground gaps and the
    // height gap are independent and combine as the legs of the shortest line from core to box.
    float dx = std::max(0.0f, std::abs(l.x) - h.x);
    float dz = std::max(0.0f, std::abs(l.z) - h.z);
    float gy = CoreGapToBox(l.y, c.halfSegment, h.y);
    return dx * dx + gy * gy + dz * dz <= Sq(c.radius);
}

bool CapsuleCapsule(const WorldShape& a, const WorldShape& b) {
    Vec3 d = a.center - b.center;
    // The cores share some height when the centers are no farther apart than both halves together,
    // and then only ground distance counts. Halves 1 and 2 with centers 5 apart leave a gap of 2.
    float gap = std::max(0.0f, std::abs(d.y) - a.halfSegment - b.halfSegment);
    return d.x * d.x + d.z * d.z + gap * gap <= Sq(a.radius + b.radius);
}

bool ContactWithSphere(const WorldShape& cap, const WorldShape& s, float skin, Contact& out) {
    Vec3 v = ClosestOnCapsuleCore(cap, s.center) - s.center;
    float d = glm::length(v);
    float reach = cap.radius + s.radius;
    // The skin widens acceptance only, while depth is measured from the bare reach. With reach 1,
    // skin 0.1 and d = 1.05 the contact is kept with depth -0.05.
    if (d > reach + skin) return false;
    out.normal = d > kTiny ? v / d : Vec3(0, 1, 0);
    out.depth = reach - d;
    return true;
}

bool ContactWithCapsule(const WorldShape& cap, const WorldShape& o, float skin, Contact& out) {
    Vec3 d = cap.center - o.center;
    float reach = cap.radius + o.radius;
    float cores = cap.halfSegment + o.halfSegment;
    float gap = std::abs(d.y) - cores;
    // Vector between the nearest points of the two cores, pointing toward cap; copysign restores
    // the direction that abs removed. Cores that share some height give no vertical part, so the
    // push is horizontal.
    Vec3 v{d.x, gap > 0 ? std::copysign(gap, d.y) : 0.0f, d.z};
    float len = glm::length(v);
    if (len > reach + skin) return false;
    if (len > kTiny) {
        out.normal = v / len;
        out.depth = reach - len;
    } else {
        // Cores on one vertical line: only a vertical push separates them.
        out.normal = Vec3(0, d.y >= 0 ? 1.0f : -1.0f, 0);
        // Lifts one core fully past the other. With cores = 3, reach = 1 and centers 0.5 apart the
        // depth is 3.5, which leaves the centers 4 apart, just touching.
        out.depth = cores + reach - std::abs(d.y);
    }
    return true;
}

bool ContactWithBox(const WorldShape& cap, const WorldShape& box, float skin, Contact& out) {
    Vec3 l = ToBoxLocal(box, cap.center);
    const Vec3& h = box.halfExtents;
    const float r = cap.radius, core = cap.halfSegment;
    // Runs from the nearest point of the box to the core, in the box's frame. It is zero on each
    // axis where the two share a range, so its length is zero once the core reaches into the box.
    Vec3 v{l.x - std::clamp(l.x, -h.x, h.x), CoreGapToBox(l.y, core, h.y), l.z - std::clamp(l.z, -h.z, h.z)};
    float d = glm::length(v);
    if (d > kTiny) {
        if (d > r + skin) return false;
        out.normal = FromBoxLocalDir(box, v / d);
        out.depth = r - d;
        return true;
    }
    // The core line runs through the box: leave by the nearest face. The capsule came from outside
    // in steps shorter than its radius, so the nearest face is the side it came in by.
    struct Exit {
        float depth;
        Vec3 normal;
    };
    // Each depth is the travel that brings the capsule just clear of one face, radius included;
    // for top and bottom the far end of the core has to clear it too. With h.x = 2, l.x = 1.5 and
    // r = 0.5, leaving by +x takes 1 and by -x takes 4.
    const Exit exits[6] = {
        {h.x - l.x + r, {1, 0, 0}},  {l.x + h.x + r, {-1, 0, 0}},         {h.z - l.z + r, {0, 0, 1}},
        {l.z + h.z + r, {0, 0, -1}}, {h.y - (l.y - core) + r, {0, 1, 0}}, {l.y + core + h.y + r, {0, -1, 0}},
    };
    const Exit* best = &exits[0];
    for (const Exit& e : exits)
        if (e.depth < best->depth) best = &e;
    out.normal = FromBoxLocalDir(box, best->normal);
    out.depth = best->depth;
    return true;
}

bool RaySphere(const Vec3& o, const Vec3& dir, float maxDistance, const Vec3& c, float r, float& t, Vec3& n) {
    // Solves |m + t * dir| = r for t. A unit dir makes the quadratic's leading factor 1, so the
    // roots are -b ± sqrt(b * b - cc). From 5 in front of a sphere of radius 1, b = -5, cc = 24
    // and the entry is at 4.
    Vec3 m = o - c;
    float cc = glm::dot(m, m) - r * r;
    if (cc < 0) return false;  // starts inside
    float b = glm::dot(m, dir);
    if (b > 0) return false;  // outside and heading away
    float disc = b * b - cc;
    if (disc < 0) return false;
    // The smaller root is the entry. Rounding may put it just below zero for an origin on the
    // surface, so it is raised to zero.
    float hit = std::max(0.0f, -b - std::sqrt(disc));
    if (hit > maxDistance) return false;
    t = hit;
    n = SafeNormalize(o + dir * hit - c);
    return true;
}

bool RayBox(const Vec3& o, const Vec3& dir, float maxDistance, const WorldShape& box, float& t, Vec3& n) {
    const Vec3 lo = ToBoxLocal(box, o);
    const Vec3 ld = ToBoxLocalDir(box, dir);
    const Vec3& h = box.halfExtents;
    if (std::abs(lo.x) <= h.x && std::abs(lo.y) <= h.y && std::abs(lo.z) <= h.z) return false;
    // The ray is inside the box from the latest entry into the three pairs of faces (tmin) to the
    // earliest exit (tmax); if those cross, it misses.
    float tmin = -std::numeric_limits<float>::infinity();
    float tmax = std::numeric_limits<float>::infinity();
    Vec3 entryNormal{0.0f};
    for (int k = 0; k < 3; ++k) {
        // A ray parallel to a pair of faces never crosses them: it either misses outright or is
        // not limited by them. Skipping it also avoids a division by zero.
        if (std::abs(ld[k]) < 1e-12f) {
            if (std::abs(lo[k]) > h[k]) return false;
            continue;
        }
        float t1 = (-h[k] - lo[k]) / ld[k];
        float t2 = (h[k] - lo[k]) / ld[k];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tmin) {
            tmin = t1;
            entryNormal = Vec3(0.0f);
            // The ray enters through the face that looks against its travel, so moving toward +k
            // hits the -k face.
            entryNormal[k] = ld[k] > 0 ? -1.0f : 1.0f;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (tmax < 0 || tmin < 0 || tmin > maxDistance) return false;
    t = tmin;
    n = FromBoxLocalDir(box, entryNormal);
    return true;
}

bool RayCapsule(const Vec3& o, const Vec3& dir, float maxDistance, const WorldShape& cap, float& t, Vec3& n) {
    const Vec3& c = cap.center;
    const float r = cap.radius, core = cap.halfSegment;
    Vec3 inside = o - ClosestOnCapsuleCore(cap, o);
    if (glm::dot(inside, inside) < r * r) return false;
    bool found = false;
    float best = maxDistance;
    // The side of the core's cylinder...
    float a = dir.x * dir.x + dir.z * dir.z;
    // For a vertical ray a is near zero and the division below would break down; such a ray can
    // enter only through an end sphere.
    if (a > 1e-12f) {
        float mx = o.x - c.x, mz = o.z - c.z;
        float b = mx * dir.x + mz * dir.z;
        float cc = mx * mx + mz * mz - r * r;
        float disc = b * b - a * cc;
        if (disc >= 0) {
            float hit = (-b - std::sqrt(disc)) / a;
            float y = o.y + dir.y * hit;
            // The cylinder is endless in the formula, so a hit counts only between the two end
            // centers; beyond them the surface belongs to an end sphere.
            if (hit >= 0 && hit <= best && std::abs(y - c.y) <= core) {
                found = true;
                best = hit;
                n = SafeNormalize(Vec3(mx + dir.x * hit, 0, mz + dir.z * hit));
            }
        }
    }
    // ...and the two end spheres: the first of the three entries is where the ray enters.
    for (float end : {core, -core}) {
        float hit;
        Vec3 normal;
        // Passing best as the limit makes RaySphere turn down anything later than the nearest hit
        // so far. On a tie the earlier normal is kept.
        if (RaySphere(o, dir, best, c + Vec3(0, end, 0), r, hit, normal) && (!found || hit < best)) {
            found = true;
            best = hit;
            n = normal;
        }
    }
    if (found) t = best;
    return found;
}

}  // namespace

bool WorldShape::finite() const {
    // One test for all: a NaN or an infinity anywhere makes the sum NaN or infinite.
    float sum = center.x + center.y + center.z + radius + halfSegment + halfExtents.x + halfExtents.y +
                halfExtents.z + axisX.x + axisX.y;
    // Opposite infinities do not cancel but give NaN. Finite values so large that the sum
    // overflows are reported as not finite too.
    return std::isfinite(sum);
}

WorldShape MakeSphere(const Vec3& center, float radius) {
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.center = center;
    s.radius = std::max(0.0f, radius);
    return s;
}

WorldShape MakeCapsule(const Vec3& center, float radius, float height) {
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    s.center = center;
    s.radius = std::max(0.0f, radius);
    // Uses the clamped radius, so that must be set first. Height 2 and radius 0.5 give 0.5; height
    // 0.8 would give -0.1 and becomes 0.
    s.halfSegment = std::max(0.0f, height * 0.5f - s.radius);
    return s;
}

WorldShape MakeBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = center;
    s.halfExtents = glm::max(glm::abs(halfExtents), Vec3(0.0f));
    // The box's local z follows the object's forward on the ground; a forward pointing straight up
    // or down says nothing about yaw, so the right axis is used then. (x, z of rotation * +Z.)
    const Quat& q = rotation;
    Vec2 w{2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)};
    float len = glm::length(w);
    if (len > kTiny) {
        w /= len;
        // Reverses AxisZ to get x from z. No rotation gives w = (0, 1) and so axisX = (1, 0). The
        // division above is needed because pitch shortens the ground part of the forward
        // direction.
        s.axisX = {w.y, -w.x};
    } else {
        Vec3 r = rotation * Vec3(1, 0, 0);
        Vec2 u{r.x, r.z};
        float ulen = glm::length(u);
        s.axisX = ulen > kTiny ? u / ulen : Vec2(1, 0);
    }
    return s;
}

Aabb BoundsOf(const WorldShape& s) {
    Vec3 e{0.0f};
    switch (s.kind) {
        case ShapeKind::Sphere:
            e = Vec3(s.radius);
            break;
        case ShapeKind::Capsule:
            e = Vec3(s.radius, s.halfSegment + s.radius, s.radius);
            break;
        case ShapeKind::Box: {
            Vec2 w = AxisZ(s);
            const Vec3& h = s.halfExtents;
            // The sum from FootprintRadius taken along world x and z, where each dot product
            // shrinks to a single component.
            e = Vec3(std::abs(s.axisX.x) * h.x + std::abs(w.x) * h.z, h.y,
                     std::abs(s.axisX.y) * h.x + std::abs(w.y) * h.z);
            break;
        }
    }
    return {s.center - e, s.center + e};
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
    // Ordering the pair lets six helpers serve all nine combinations, and the swapped call cannot
    // swap again. The branches below depend on the order of ShapeKind's values.
    if (a.kind > b.kind) return Overlaps(b, a);
    // Kinds in order: Sphere < Box < Capsule.
    switch (a.kind) {
        case ShapeKind::Sphere:
            switch (b.kind) {
                case ShapeKind::Sphere:
                    return SphereSphere(a, b);
                case ShapeKind::Box:
                    return SphereBox(a, b);
                case ShapeKind::Capsule:
                    return SphereCapsule(a, b);
            }
            break;
        case ShapeKind::Box:
            return b.kind == ShapeKind::Box ? BoxBox(a, b) : BoxCapsule(a, b);
        case ShapeKind::Capsule:
            return CapsuleCapsule(a, b);
    }
    return false;
}

bool CapsuleContact(const WorldShape& capsule, const WorldShape& other, float skin, Contact& contact) {
    switch (other.kind) {
        case ShapeKind::Sphere:
            return ContactWithSphere(capsule, other, skin, contact);
        case ShapeKind::Box:
            return ContactWithBox(capsule, other, skin, contact);
        case ShapeKind::Capsule:
            return ContactWithCapsule(capsule, other, skin, contact);
    }
    return false;
}

bool RayHit(const Vec3& origin, const Vec3& direction, float maxDistance, const WorldShape& shape,
            float& distance, Vec3& normal) {
    switch (shape.kind) {
        case ShapeKind::Sphere:
            return RaySphere(origin, direction, maxDistance, shape.center, shape.radius, distance, normal);
        case ShapeKind::Box:
            return RayBox(origin, direction, maxDistance, shape, distance, normal);
        case ShapeKind::Capsule:
            return RayCapsule(origin, direction, maxDistance, shape, distance, normal);
    }
    return false;
}

}  // namespace platform
