// Skills: an element or a power each, in its own colour whatever the name's tint (the star takes a
// little of the accent).

#include "assets/icons/icon_distance.h"
#include "assets/icons/icon_emblems.h"

#include <glm/glm.hpp>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace kaltor::assets {

using glm::vec2;

// The triangle's base is just narrower than the circle at that height (0.38 against about 0.387 at
// y -0.2), so the flame has no step where they meet. The inner flame is matched the same way, and
// uses Fill to go without an outline.
void FireEmblem(IconCanvas& k, const IconPalette& /*pal*/, uint32_t /*hash*/) {
    k.Part(
        [](vec2 p) {
            return Union(Circle(p, {0, -0.3f}, 0.4f),
                         Polygon<3>(p, {vec2{-0.38f, -0.2f}, vec2{0.38f, -0.2f}, vec2{0.08f, 0.8f}}));
        },
        IconRgb{0.95f, 0.35f, 0.12f});
    k.Fill(
        [](vec2 p) {
            return Union(Circle(p, {0, -0.38f}, 0.2f),
                         Polygon<3>(p, {vec2{-0.19f, -0.32f}, vec2{0.19f, -0.32f}, vec2{0.02f, 0.2f}}));
        },
        IconRgb{1.0f, 0.85f, 0.3f});
}

void FrostEmblem(IconCanvas& k, const IconPalette& /*pal*/, uint32_t /*hash*/) {
    k.Part(
        [](vec2 p) {
            // Larger than any distance on the canvas, so the first Union replaces it.
            float d = 1e9f;
            // Three angles are enough for six spokes, since each segment runs through the centre
            // to both sides. The loop over s puts a pair of barbs near either end.
            for (float a : {0.0f, 60.0f, 120.0f}) {
                vec2 r = Rotate(p, a);
                d = Union(d, Segment(r, {0, -0.7f}, {0, 0.7f}, 0.06f));
                for (float s : {-1.0f, 1.0f}) {
                    d = Union(d, Segment(r, {0, 0.42f * s}, {0.18f, 0.6f * s}, 0.045f));
                    d = Union(d, Segment(r, {0, 0.42f * s}, {-0.18f, 0.6f * s}, 0.045f));
                }
            }
            return d;
        },
        IconRgb{0.65f, 0.88f, 1.0f});
}

// The corners follow the outline in order. The two near the middle, at x -0.02 and 0.05, make the
// shape concave, which Polygon's crossing count handles.
void LightningEmblem(IconCanvas& k, const IconPalette& /*pal*/, uint32_t /*hash*/) {
    k.Part(
        [](vec2 p) {
            return Polygon<6>(p, {vec2{0.2f, 0.82f}, vec2{-0.42f, -0.05f}, vec2{-0.02f, -0.05f},
                                  vec2{-0.22f, -0.82f}, vec2{0.45f, 0.12f}, vec2{0.05f, 0.12f}});
        },
        IconRgb{1.0f, 0.9f, 0.25f});
}

// Both bars share a centre and swap their half sizes, so the cross is equal in all four arms. The
// rounding stays within the 0.6 reach.
void HealEmblem(IconCanvas& k, const IconPalette& /*pal*/, uint32_t /*hash*/) {
    k.Part(
        [](vec2 p) {
            return Union(Box(p, {0, 0}, {0.2f, 0.6f}, 0.06f), Box(p, {0, 0}, {0.6f, 0.2f}, 0.06f));
        },
        IconRgb{0.35f, 0.9f, 0.45f});
}

void WindEmblem(IconCanvas& k, const IconPalette& /*pal*/, uint32_t /*hash*/) {
    k.Part(
        [](vec2 p) {
            float d = 1e9f;
            // Each x places one chevron pointing right: for 0.2 the strokes run from x -0.1 to a
            // tip at 0.35 and back. They share the tip, so their round ends close the corner.
            for (float x : {-0.35f, 0.2f}) {
                d = Union(d, Segment(p, {x - 0.3f, 0.45f}, {x + 0.15f, 0}, 0.09f));
                d = Union(d, Segment(p, {x + 0.15f, 0}, {x - 0.3f, -0.45f}, 0.09f));
            }
            return d;
        },
        IconRgb{0.7f, 0.95f, 0.9f});
}

void StarEmblem(IconCanvas& k, const IconPalette& pal, uint32_t /*hash*/) {
    std::array<vec2, 10> v;
    // Even corners are the points at radius 0.72, odd ones the notches at 0.3, 36 degrees apart
    // and starting straight up. The first lands at (0, 0.68) after the small shift down.
    for (size_t i = 0; i < v.size(); ++i) {
        float r = i % 2 ? 0.3f : 0.72f;
        float a = kIconPi / 2 + kIconPi * static_cast<float>(i) / 5.0f;
        v[i] = vec2(std::cos(a), std::sin(a)) * r + vec2(0, -0.04f);
    }
    k.Part([&](vec2 p) { return Polygon<10>(p, v); }, Mix(kGold, pal.accent, 0.35f));
}

}  // namespace kaltor::assets
