/*
 * Paints a portrait from back to front on the canvas it is given: plate, whatever falls behind the
 * head, shoulders, neck, face, hair, beard, features and last the headwear. Later shapes cover
 * earlier ones, so the order of the calls is part of the drawing. Colours come from the recipe's
 * hash, while headwear and beard are read from fields that DescribeIcon has already filled.
 * Partial shapes are made by intersecting a circle or ring with a half-plane.
 */
#include "assets/icons/icon_heads.h"

#include "assets/icons/icon_distance.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace kaltor::assets {

namespace {

using glm::vec2;

constexpr std::array<IconRgb, 3> kSkins = {IconRgb{0.96f, 0.80f, 0.66f}, IconRgb{0.84f, 0.64f, 0.48f},
                                           IconRgb{0.60f, 0.42f, 0.30f}};
constexpr std::array<IconRgb, 4> kHair = {IconRgb{0.25f, 0.16f, 0.10f}, IconRgb{0.85f, 0.68f, 0.32f},
                                          IconRgb{0.55f, 0.24f, 0.12f}, IconRgb{0.72f, 0.72f, 0.74f}};

float Below(vec2 p, float y) {
    return p.y - y;
}
// Negative, meaning inside, where p.y is greater than y: Above(p, 0.22) at height 0.5 gives -0.28.
// Y grows upwards here.
float Above(vec2 p, float y) {
    return y - p.y;
}
float Intersect(float a, float b) {
    return std::max(a, b);
}

}  // namespace

void PaintHead(IconCanvas& k, const IconRecipe& r) {
    const float hue = static_cast<float>(r.hash & 0xffff) / 65536.0f;
    const IconRgb plate = Hue(hue + 0.35f, 0.35f, 0.42f);
    const IconRgb clothes = Hue(hue, 0.55f, 0.75f);
    const IconRgb skin = kSkins[(r.hash >> 4) % kSkins.size()];
    const IconRgb hair = kHair[(r.hash >> 8) % kHair.size()];

    k.Fill([](vec2 p) { return Box(p, {0, 0}, {0.97f, 0.97f}, 0.18f); }, plate, 1, 0.35f);
    // Set after the plate is filled, so the plate keeps its own size and the figure alone is
    // scaled.
    k.SetEmblemScale(0.95f);
    // Hood or long hair fall behind the head and over the shoulders.
    if (r.headwear == IconHeadwear::Hood)
        k.Part(
            [](vec2 p) {
                return Union(Circle(p, {0, 0.08f}, 0.6f), Box(p, {0, -0.45f}, {0.55f, 0.4f}));
            },
            Scale(clothes, 0.7f));
    else if (r.headwear == IconHeadwear::Crown)
        k.Part([](vec2 p) { return Box(p, {0, -0.08f}, {0.5f, 0.55f}, 0.4f); }, hair);
    k.Part([](vec2 p) { return Intersect(Circle(p, {0, -1.3f}, 0.85f), Above(p, -0.97f)); }, clothes);
    k.Part([](vec2 p) { return Box(p, {0, -0.45f}, {0.13f, 0.14f}); }, skin);
    k.Part([](vec2 p) { return Circle(p, {0, 0.05f}, 0.42f); }, skin);
    if (r.headwear == IconHeadwear::None)  // short hair over the brow
        k.Fill(
            [](vec2 p) {
                return Intersect(Circle(p, {0, 0.08f}, 0.44f), Above(p, 0.22f));
            },
            hair, 1, 0.3f);
    // The beard's circle reaches down to y = -0.49 and the face's to -0.37, so 0.12 of beard hangs
    // below the chin. Under a hood it takes the grey entry of kHair, whatever hair the hash
    // picked.
    if (r.beard)
        k.Fill(
            [](vec2 p) {
                return Intersect(Circle(p, {0, -0.06f}, 0.43f), Below(p, -0.06f));
            },
            r.headwear == IconHeadwear::Hood ? kHair[3] : hair, 1, 0.3f);
    // Taking the absolute value of x folds the left half onto the right, so one circle paints both
    // eyes, at x = -0.15 and 0.15.
    k.Fill([](vec2 p) { return Circle(vec2{std::abs(p.x), p.y}, {0.15f, 0.09f}, 0.055f); }, kInk);
    k.Fill([](vec2 p) { return Box(p, {0, -0.16f}, {0.1f, 0.025f}, 0.02f); }, Scale(skin, 0.55f));
    switch (r.headwear) {
        case IconHeadwear::Helmet:
            k.Part([](vec2 p) { return Intersect(Circle(p, {0, 0.1f}, 0.48f), Above(p, 0.2f)); }, kSteel);
            // The brow band is centred on y = 0.2, where the dome above was cut, and hides that
            // straight edge.
            k.Part([](vec2 p) { return Box(p, {0, 0.2f}, {0.5f, 0.05f}, 0.03f); }, kSteel);
            k.Part([](vec2 p) { return Box(p, {0, 0.62f}, {0.05f, 0.12f}, 0.04f); }, clothes);
            break;
        case IconHeadwear::Crown:
            k.Part(
                [](vec2 p) {
                    float band = Box(p, {0, 0.44f}, {0.3f, 0.06f});
                    // The points start at y = 0.46, inside the band's top edge at 0.5, so the
                    // union leaves no gap.
                    for (float x : {-0.24f, 0.0f, 0.24f})
                        band = Union(band, Polygon<3>(p, {vec2{x - 0.09f, 0.46f}, vec2{x + 0.09f, 0.46f},
                                                          vec2{x, 0.68f}}));
                    return band;
                },
                kGold);
            break;
        case IconHeadwear::Hood:
            // The front rim of the hood whose back was painted before the head; cutting it at y =
            // -0.1 leaves the chin open.
            k.Fill(
                [](vec2 p) {
                    return Intersect(Ring(p, {0, 0.05f}, 0.47f, 0.06f), Above(p, -0.1f));
                },
                Scale(clothes, 0.55f));
            break;
        case IconHeadwear::None:
            break;
    }
}

}  // namespace kaltor::assets
