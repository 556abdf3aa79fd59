#pragma once
// Signed distance functions the parts of an icon are cut from: negative inside, points in the unit
// square [-1, 1]², y up. Inline, as they run for every pixel of every part.

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace kaltor::assets {

inline constexpr float kIconPi = std::numbers::pi_v<float>;

inline float Circle(glm::vec2 p, glm::vec2 c, float r) {
    return glm::length(p - c) - r;
}

inline float Box(glm::vec2 p, glm::vec2 c, glm::vec2 half, float round = 0) {
    glm::vec2 q = glm::abs(p - c) - half + glm::vec2(round);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - round;
}

inline float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
    glm::vec2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

inline float Ring(glm::vec2 p, glm::vec2 c, float r, float halfWidth) {
    return std::abs(glm::length(p - c) - r) - halfWidth;
}

// Any simple polygon: the distance to the nearest edge, negative where a ray crosses an odd number
// of edges.
template <size_t N>
float Polygon(glm::vec2 p, const std::array<glm::vec2, N>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    bool inside = false;
    for (size_t i = 0, j = N - 1; i < N; j = i++) {
        glm::vec2 e = v[j] - v[i], w = p - v[i];
        glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-6f), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < v[i].x + e.x * (p.y - v[i].y) / e.y) inside = !inside;
    }
    return inside ? -std::sqrt(d) : std::sqrt(d);
}

inline glm::vec2 Rotate(glm::vec2 p, float degrees) {
    float a = degrees * kIconPi / 180, c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

inline float Union(float a, float b) {
    return std::min(a, b);
}

}  // namespace kaltor::assets
