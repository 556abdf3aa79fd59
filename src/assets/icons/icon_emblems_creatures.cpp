// Creatures: a pet's paw, and the monster face whose horns, ears, tusks and eye colour the name's
// hash picks.

#include "assets/icons/icon_distance.h"
#include "assets/icons/icon_emblems.h"

#include <glm/glm.hpp>

#include <cmath>
#include <cstdint>

namespace kaltor::assets {

using glm::vec2;

// Pad and toes are joined into one distance before painting, so a single Part outlines them all
// and no toe's outline can fall on the pad.
void PetEmblem(IconCanvas& k, const IconPalette& pal, uint32_t /*hash*/) {
    k.Part(
        [](vec2 p) {
            float d = Circle(p, {0, -0.3f}, 0.36f);
            for (vec2 toe :
                 {vec2{-0.46f, 0.14f}, vec2{-0.17f, 0.44f}, vec2{0.17f, 0.44f}, vec2{0.46f, 0.14f}})
                d = Union(d, Circle(p, toe, 0.16f));
            return d;
        },
        pal.tint);
}

// The low four bits of the hash are separate switches: 5 (binary 0101) gives horns and tusks, no
// ears and dark pupils. Horns and ears come before the head so that its circle hides where they
// join.
void FaceEmblem(IconCanvas& k, const IconPalette& pal, uint32_t hash) {
    IconRgb skin = pal.tint;
    if (hash & 1)  // horns
        k.Part(
            [](vec2 p) {
                // Folding x onto the right half draws both horns from one triangle: a point at x
                // -0.4 is measured as if at 0.4.
                vec2 m{std::abs(p.x), p.y};
                return Polygon<3>(m, {vec2{0.25f, 0.4f}, vec2{0.5f, 0.3f}, vec2{0.55f, 0.85f}});
            },
            IconRgb{0.92f, 0.88f, 0.78f});
    if (hash & 2)  // ears
        k.Part([](vec2 p) { return Circle(vec2{std::abs(p.x), p.y}, {0.6f, 0.1f}, 0.2f); }, skin);
    k.Part([](vec2 p) { return Circle(p, {0, -0.05f}, 0.6f); }, skin);
    k.Fill([](vec2 p) { return Circle(vec2{std::abs(p.x), p.y}, {0.23f, 0.08f}, 0.13f); }, kWhite);
    k.Fill(
        [&](vec2 p) {
            return Circle(vec2{std::abs(p.x), p.y}, {0.23f, 0.05f}, 0.06f);
        },
        hash & 8 ? IconRgb{0.9f, 0.1f, 0.1f} : kInk);
    k.Fill([](vec2 p) { return Box(p, {0, -0.33f}, {0.26f, 0.05f}, 0.03f); }, kInk);
    // Painted after the mouth, whose top edge is at -0.28, because the tusks start inside it at
    // -0.3 and rise from there.
    if (hash & 4)  // tusks
        k.Fill(
            [](vec2 p) {
                vec2 m{std::abs(p.x), p.y};
                return Polygon<3>(m, {vec2{0.12f, -0.3f}, vec2{0.22f, -0.3f}, vec2{0.17f, -0.12f}});
            },
            kWhite);
}

}  // namespace kaltor::assets
