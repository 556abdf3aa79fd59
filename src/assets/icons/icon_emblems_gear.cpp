// What the hero wears: clothes, boots and gloves in the name's tint, metal in steel and gold, the
// accent on a trim or a stone.

#include "assets/icons/icon_distance.h"
#include "assets/icons/icon_emblems.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kaltor::assets {

using glm::vec2;

void ArmorEmblem(IconCanvas& k, const IconPalette& pal, uint32_t /*hash*/) {
    k.Part(
        [](vec2 p) {
            return Polygon<11>(p,
                               {vec2{-0.6f, 0.55f}, vec2{-0.22f, 0.72f}, vec2{0, 0.5f}, vec2{0.22f, 0.72f},
                                vec2{0.6f, 0.55f}, vec2{0.78f, 0.05f}, vec2{0.48f, 0.0f}, vec2{0.45f, -0.72f},
                                vec2{-0.45f, -0.72f}, vec2{-0.48f, 0.0f}, vec2{-0.78f, 0.05f}});
        },
        pal.tint);
    k.Part([&](vec2 p) { return Box(p, {0, -0.38f}, {0.46f, 0.07f}); }, pal.accent);
    k.Fill([](vec2 p) { return Segment(p, {0, 0.45f}, {0, -0.3f}, 0.02f); }, kInk, 0.6f);
}

// The crest goes first: it reaches down to y 0.06, and the dome, whose top is at 0.52, covers its
// lower part.
void HelmetEmblem(IconCanvas& k, const IconPalette& pal, uint32_t /*hash*/) {
    k.Part([](vec2 p) { return Box(p, {0, 0.42f}, {0.07f, 0.36f}, 0.05f); }, IconRgb{0.8f, 0.2f, 0.2f});
    k.Part(
        [](vec2 p) {
            // The larger of two distances keeps what is inside both shapes, here the circle and
            // everything above y -0.1. At y -0.3 the second term is 0.2, so the point is outside.
            float dome = std::max(Circle(p, {0, -0.1f}, 0.62f), -(p.y + 0.1f));
            return Union(dome, Union(Box(p, {-0.48f, -0.32f}, {0.14f, 0.24f}, 0.05f),
                                     Box(p, {0.48f, -0.32f}, {0.14f, 0.24f}, 0.05f)));
        },
        kSteel);
    // Painted last to hide the cut at y -0.1, where the dome meets the cheek pieces; it spans -0.2
    // to -0.04.
    k.Part([&](vec2 p) { return Box(p, {0, -0.12f}, {0.7f, 0.08f}, 0.04f); }, pal.accent);
}

// Shaft and foot overlap and are joined before painting, so no outline crosses the ankle. Sole and
// cuff follow as parts of their own and cover the boot's bottom and top edges, so they must move
// with those.
void BootsEmblem(IconCanvas& k, const IconPalette& pal, uint32_t /*hash*/) {
    k.Part(
        [](vec2 p) {
            return Union(Box(p, {-0.18f, 0.15f}, {0.26f, 0.5f}, 0.08f),
                         Box(p, {0.1f, -0.42f}, {0.52f, 0.2f}, 0.12f));
        },
        pal.tint);
    k.Part([&](vec2 p) { return Box(p, {0.1f, -0.64f}, {0.54f, 0.06f}, 0.03f); }, kWood);
    k.Part([&](vec2 p) { return Box(p, {-0.18f, 0.58f}, {0.3f, 0.08f}, 0.03f); }, pal.accent);
}

void GauntletEmblem(IconCanvas& k, const IconPalette& pal, uint32_t /*hash*/) {
    k.Part(
        [](vec2 p) {
            float d = Box(p, {0, -0.15f}, {0.38f, 0.36f}, 0.12f);
            // The fingers start inside the palm so that they join it. They stand 0.18 apart and
            // are 0.16 thick, and the 0.02 left between them is filled by the outline, which reads
            // as a dark line.
            for (float x : {-0.27f, -0.09f, 0.09f, 0.27f})
                d = Union(d, Segment(p, {x, 0.1f}, {x, 0.62f}, 0.08f));
            return Union(d, Segment(p, {-0.35f, -0.1f}, {-0.62f, 0.22f}, 0.08f));
        },
        pal.tint);
    k.Part([&](vec2 p) { return Box(p, {0, -0.62f}, {0.44f, 0.13f}, 0.04f); }, pal.accent);
}

// The stone comes second because it spans y 0.14 to 0.68 and covers the band's top, which lies
// between 0.22 and 0.42.
void RingEmblem(IconCanvas& k, const IconPalette& pal, uint32_t /*hash*/) {
    k.Part([](vec2 p) { return Ring(p, {0, -0.18f}, 0.5f, 0.1f); }, kGold);
    k.Part(
        [](vec2 p) {
            return Polygon<4>(p, {vec2{0, 0.68f}, vec2{0.24f, 0.4f}, vec2{0, 0.14f}, vec2{-0.24f, 0.4f}});
        },
        pal.accent);
}

// Chain, pendant and stone are stacked in that order: the pendant hides the point where the two
// chain strokes meet. The stone's outline takes 0.05 of the 0.14 rim, leaving 0.09 of gold in
// sight.
void AmuletEmblem(IconCanvas& k, const IconPalette& pal, uint32_t /*hash*/) {
    k.Part(
        [](vec2 p) {
            return Union(Segment(p, {-0.55f, 0.72f}, {0, -0.05f}, 0.035f),
                         Segment(p, {0.55f, 0.72f}, {0, -0.05f}, 0.035f));
        },
        kGold);
    k.Part([](vec2 p) { return Circle(p, {0, -0.35f}, 0.32f); }, kGold);
    k.Part([&](vec2 p) { return Circle(p, {0, -0.35f}, 0.18f); }, pal.accent);
}

void ShieldEmblem(IconCanvas& k, const IconPalette& pal, uint32_t /*hash*/) {
    k.Part(
        [](vec2 p) {
            return Polygon<6>(p, {vec2{-0.58f, 0.62f}, vec2{0.58f, 0.62f}, vec2{0.58f, 0.05f},
                                  vec2{0.3f, -0.45f}, vec2{0, -0.75f}, vec2{-0.3f, -0.45f}});
        },
        pal.tint);
    // Fill and not Part, so the cross lies flat on the shield, unshaded and with no outline.
    k.Fill(
        [&](vec2 p) {
            return Union(Box(p, {0, 0}, {0.08f, 0.5f}), Box(p, {0, 0.15f}, {0.4f, 0.08f}));
        },
        pal.accent);
}

}  // namespace kaltor::assets
