// Things in the bag: materials, gems, keys, stones, coins, potions and books.

#include "assets/icons/icon_distance.h"
#include "assets/icons/icon_emblems.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace kaltor::assets {

using glm::vec2;

// The two bars are 0.07 apart, less than their two outlines together, so the gap shows as one dark
// line. The upper bar is a quarter of the way to white to set it off from the lower.
void MaterialEmblem(IconCanvas& k, const IconPalette& pal, uint32_t /*hash*/) {
    k.Part(
        [](vec2 p) {
            return Polygon<4>(
                p, {vec2{-0.7f, -0.55f}, vec2{0.7f, -0.55f}, vec2{0.48f, -0.05f}, vec2{-0.48f, -0.05f}});
        },
        pal.tint);
    k.Part(
        [](vec2 p) {
            return Polygon<4>(
                p, {vec2{-0.42f, 0.02f}, vec2{0.42f, 0.02f}, vec2{0.26f, 0.48f}, vec2{-0.26f, 0.48f}});
        },
        Mix(pal.tint, kWhite, 0.25f));
    k.Fill([&](vec2 p) { return Circle(p, {0, 0.62f}, 0.1f); }, pal.accent);
}

void GemEmblem(IconCanvas& k, const IconPalette& pal, uint32_t /*hash*/) {
    k.Part(
        [](vec2 p) {
            return Polygon<5>(p, {vec2{-0.62f, 0.25f}, vec2{-0.3f, 0.62f}, vec2{0.3f, 0.62f},
                                  vec2{0.62f, 0.25f}, vec2{0, -0.72f}});
        },
        pal.accent);
    // The pale facet shares the gem's top edge and ends at y 0.25, where the body is widest. The
    // ink stroke is painted over it afterwards to cover that lower edge.
    k.Fill(
        [](vec2 p) {
            return Polygon<4>(
                p, {vec2{-0.3f, 0.62f}, vec2{0.3f, 0.62f}, vec2{0.16f, 0.25f}, vec2{-0.16f, 0.25f}});
        },
        kWhite, 0.45f);
    k.Fill([](vec2 p) { return Segment(p, {-0.62f, 0.25f}, {0.62f, 0.25f}, 0.015f); }, kInk, 0.5f);
}

void KeyEmblem(IconCanvas& k, const IconPalette& pal, uint32_t /*hash*/) {
    // The point is turned, not the key, so the key can be laid out along the x axis and appears
    // turned 35 degrees the other way, clockwise, with its ring at the upper left. Anything added
    // to the key has to go through q as well, as the accent dot does to stay in the ring's hole.
    auto q = [](vec2 p) { return Rotate(p, 35); };
    k.Part(
        [&](vec2 p) {
            vec2 r = q(p);
            float d = Union(Ring(r, {-0.48f, 0}, 0.26f, 0.09f), Segment(r, {-0.22f, 0}, {0.72f, 0}, 0.07f));
            return Union(
                d, Union(Box(r, {0.6f, -0.15f}, {0.05f, 0.13f}), Box(r, {0.4f, -0.13f}, {0.05f, 0.1f})));
        },
        kGold);
    k.Fill([&](vec2 p) { return Circle(q(p), {-0.48f, 0}, 0.08f); }, pal.accent);
}

void StoneEmblem(IconCanvas& k, const IconPalette& pal, uint32_t hash) {
    std::array<vec2, 7> v;
    for (size_t i = 0; i < v.size(); ++i) {
        // Each corner reads its own three bits of the hash, bits 0 to 20 in all: 0 gives radius
        // 0.5 and 7 gives 0.68. A hash of 7 pushes out the first corner alone.
        float r = 0.5f + 0.18f * static_cast<float>((hash >> (i * 3)) & 7) / 7.0f;
        // The angle only grows from corner to corner, so whatever the radii the outline can't
        // cross itself, as Polygon requires.
        float a = 2 * kIconPi * static_cast<float>(i) / 7.0f + 0.3f;
        v[i] = vec2(std::cos(a), std::sin(a) * 0.85f) * r + vec2(0, -0.05f);
    }
    k.Part([&](vec2 p) { return Polygon<7>(p, v); }, Mix(IconRgb{0.52f, 0.56f, 0.62f}, pal.tint, 0.25f));
    k.Fill([](vec2 p) { return Circle(p, {-0.2f, 0.2f}, 0.12f); }, kWhite, 0.35f);
    k.Fill([&](vec2 p) { return Segment(p, {-0.1f, -0.3f}, {0.25f, 0.1f}, 0.03f); }, pal.accent, 0.9f);
}

void CoinEmblem(IconCanvas& k, const IconPalette& /*pal*/, uint32_t /*hash*/) {
    k.Part([](vec2 p) { return Circle(p, {0, 0}, 0.66f); }, kGold);
    // The marks use Fill in darker shades of the coin's gold, which makes them look pressed in
    // where an outline would lift them off. The square is turned by 45 degrees into a diamond
    // reaching about 0.2 from the centre.
    k.Fill([](vec2 p) { return Ring(p, {0, 0}, 0.48f, 0.04f); }, Scale(kGold, 0.7f));
    k.Fill([](vec2 p) { return Box(Rotate(p, 45), {0, 0}, {0.14f, 0.14f}); }, Scale(kGold, 0.6f));
    k.Fill([](vec2 p) { return Circle(p, {-0.28f, 0.32f}, 0.09f); }, kWhite, 0.6f);
}

void PotionEmblem(IconCanvas& k, const IconPalette& pal, uint32_t /*hash*/) {
    k.Part(
        [](vec2 p) {
            return Union(Circle(p, {0, -0.25f}, 0.46f), Box(p, {0, 0.32f}, {0.14f, 0.24f}));
        },
        IconRgb{0.78f, 0.86f, 0.92f});
    // The larger distance keeps the part of the circle below y -0.15, the liquid's flat surface.
    // Its radius is 0.06 less than the flask's, which leaves a rim of glass.
    k.Fill([&](vec2 p) { return std::max(Circle(p, {0, -0.25f}, 0.4f), p.y + 0.15f); }, pal.accent);
    // The cork comes last because it overlaps the top of the neck, from y 0.54 to 0.56.
    k.Part([](vec2 p) { return Box(p, {0, 0.62f}, {0.19f, 0.08f}, 0.03f); }, kWood);
}

void BookEmblem(IconCanvas& k, const IconPalette& pal, uint32_t /*hash*/) {
    k.Part([&](vec2 p) { return Box(p, {0.05f, 0}, {0.5f, 0.64f}, 0.05f); }, pal.tint);
    // The pages end flush with the cover's right edge at x 0.55 but stop 0.06 short of its top and
    // bottom, so the cover shows beyond them.
    k.Fill([](vec2 p) { return Box(p, {0.5f, 0}, {0.05f, 0.58f}); }, kWhite);
    // Half-strength ink darkens the tint into a spine instead of hiding it. It reaches 0.04 past
    // the cover's left edge, within the outline.
    k.Fill([](vec2 p) { return Box(p, {-0.43f, 0}, {0.06f, 0.64f}); }, kInk, 0.5f);
    k.Fill([&](vec2 p) { return Box(Rotate(p, 45), {0, 0}, {0.16f, 0.16f}); }, pal.accent);
}

}  // namespace kaltor::assets
