// Weapons: blades, hafts and strings in steel and wood, the accent on a guard, a gem or an arrow.

#include "assets/icons/icon_distance.h"
#include "assets/icons/icon_emblems.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kaltor::assets {

using glm::vec2;

// Each sample point is turned by 45 degrees before it is measured, so the sword is modelled
// upright along the Y axis and appears tilted.
void SwordEmblem(IconCanvas& k, const IconPalette& pal, uint32_t /*hash*/) {
    auto q = [](vec2 p) { return Rotate(p, 45); };
    k.Part([&](vec2 p) { return Segment(q(p), {0, -0.62f}, {0, -0.78f}, 0.09f); }, pal.accent);
    k.Part([&](vec2 p) { return Box(q(p), {0, -0.6f}, {0.05f, 0.14f}); }, kWood);
    k.Part(
        [&](vec2 p) {
            vec2 r = q(p);
            return Union(Box(r, {0, 0.12f}, {0.1f, 0.5f}),
                         Polygon<3>(r, {vec2{-0.1f, 0.6f}, vec2{0.1f, 0.6f}, vec2{0, 0.86f}}));
        },
        kSteel);
    // Painted last because it covers a joint: the blade's box starts at y = -0.38 and the grip
    // ends at -0.46, and the guard spans -0.48 to -0.36.
    k.Part([&](vec2 p) { return Box(q(p), {0, -0.42f}, {0.32f, 0.06f}, 0.04f); }, pal.accent);
}

void AxeEmblem(IconCanvas& k, const IconPalette& pal, uint32_t /*hash*/) {
    k.Part([](vec2 p) { return Segment(p, {-0.5f, -0.75f}, {0.3f, 0.6f}, 0.07f); }, kWood);
    k.Part(
        [](vec2 p) {
            return Polygon<5>(p, {vec2{0.08f, 0.6f}, vec2{0.55f, 0.8f}, vec2{0.75f, 0.3f}, vec2{0.45f, 0.05f},
                                  vec2{0.05f, 0.25f}});
        },
        kSteel);
    // The haft's axis passes y = 0.43 at x = 0.2, so this spot lies on the haft where the blade
    // crosses it. Move the three shapes together.
    k.Part([&](vec2 p) { return Circle(p, {0.2f, 0.42f}, 0.08f); }, pal.accent);
}

void BowEmblem(IconCanvas& k, const IconPalette& pal, uint32_t /*hash*/) {
    const vec2 c{-0.45f, 0};
    k.Part(
        [&](vec2 p) {
            // The maximum of distances is an intersection: the ring is cut to |y| below 0.75 and
            // to the side right of its centre, which leaves one arc. At y = 0.75 that arc is at x
            // = -0.45 + sqrt(0.85² - 0.75²) = -0.05, exactly where the string below is tied.
            return std::max({Ring(p, c, 0.85f, 0.07f), std::abs(p.y) - 0.75f, c.x - p.x});
        },
        kWood);
    k.Fill([](vec2 p) { return Segment(p, {-0.05f, 0.75f}, {-0.05f, -0.75f}, 0.015f); }, kWhite);
    k.Part(
        [](vec2 p) {
            return Union(Segment(p, {-0.65f, 0}, {0.5f, 0}, 0.035f),
                         Polygon<3>(p, {vec2{0.45f, 0.12f}, vec2{0.75f, 0}, vec2{0.45f, -0.12f}}));
        },
        pal.accent);
}

void StaffEmblem(IconCanvas& k, const IconPalette& pal, uint32_t /*hash*/) {
    k.Part([](vec2 p) { return Segment(p, {-0.6f, -0.78f}, {0.3f, 0.4f}, 0.07f); }, kWood);
    // The shaft ends 0.2 from this centre, inside the radius of 0.24, so the gem hides the shaft's
    // end.
    k.Part([&](vec2 p) { return Circle(p, {0.42f, 0.56f}, 0.24f); }, pal.accent);
    k.Fill([](vec2 p) { return Circle(p, {0.35f, 0.64f}, 0.07f); }, kWhite, 0.8f);
}

void DiscEmblem(IconCanvas& k, const IconPalette& pal, uint32_t /*hash*/) {
    k.Part(
        [](vec2 p) {
            // A ring of blades: six teeth swept the same way round a hollow hub.
            float d = Ring(p, {0, 0}, 0.42f, 0.14f);
            for (int i = 0; i < 6; ++i) {
                vec2 r = Rotate(p, static_cast<float>(i) * 60);
                // The tip leans to x = -0.1 while the foot spans -0.16 to 0.16, which gives the
                // sweep. Both foot corners lie near the hub ring's radius, so the union joins
                // tooth and ring.
                d = Union(d, Polygon<3>(r, {vec2{-0.16f, 0.42f}, vec2{0.16f, 0.5f}, vec2{-0.1f, 0.86f}}));
            }
            return d;
        },
        kSteel);
    k.Fill([&](vec2 p) { return Ring(p, {0, 0}, 0.42f, 0.05f); }, pal.accent);
}

}  // namespace kaltor::assets
