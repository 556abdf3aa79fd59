/*
 * Paints small square icons on the CPU from signed distance functions, so no image files are read
 * here. PaintIcon picks colours from the recipe's hash and quality, paints a plate where the kind
 * has one, then an emblem or a plain shape on top, and returns the pixels as 8-bit RGBA. Each
 * layer is a distance function handed to IconCanvas, which evaluates it at the centre of each
 * pixel and blends the result over what is already there. Order therefore matters twice: later
 * layers cover earlier ones, and the emblem scale must be set after the plate is painted, since it
 * applies to each Fill that follows.
 */
#include "backend/sdl/icon_painter.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

namespace kaltor::sdl {

namespace {

using glm::vec2;
using Sdf = std::function<float(vec2)>;

constexpr float kPi = std::numbers::pi_v<float>;

// Distance functions; negative inside. Points are in the unit square [-1, 1]², y up.
float Circle(vec2 p, vec2 c, float r) {
    return glm::length(p - c) - r;
}

float Box(vec2 p, vec2 c, vec2 half, float round = 0) {
    vec2 q = glm::abs(p - c) - half + vec2(round);
    // The first term measures points outside the box, the second is negative for points inside;
    // one of the two is zero.
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - round;
}

// A line with round ends: the distance to the nearest point between a and b, less the radius r.
float Segment(vec2 p, vec2 a, vec2 b, float r) {
    vec2 pa = p - a, ba = b - a;
    // The clamp stops the nearest point at the ends, which makes them round. The small floor
    // avoids dividing by zero when a and b coincide; the shape is then a circle.
    float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// `r` runs along the middle of the band, so r 0.42 with halfWidth 0.14 covers radii 0.28 to 0.56.
float Ring(vec2 p, vec2 c, float r, float halfWidth) {
    return std::abs(glm::length(p - c) - r) - halfWidth;
}

// Any simple polygon: the distance to the nearest edge, negative where a ray crosses an odd number
// of edges.
template <size_t N>
float Polygon(vec2 p, const std::array<vec2, N>& v) {
    // d holds the squared distance until the end, so one square root serves all the edges.
    float d = glm::dot(p - v[0], p - v[0]);
    bool inside = false;
    // j trails i by one and starts at the last corner, which closes the outline without repeating
    // the first point. The corners may run either way round.
    for (size_t i = 0, j = N - 1; i < N; j = i++) {
        vec2 e = v[j] - v[i], w = p - v[i];
        vec2 b = w - e * std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-6f), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // The first test holds only when the edge's ends lie on different sides of p's height, so
        // e.y cannot be zero in the division that follows it. Horizontal edges are skipped this
        // way.
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < v[i].x + e.x * (p.y - v[i].y) / e.y) inside = !inside;
    }
    return inside ? -std::sqrt(d) : std::sqrt(d);
}

// Turns the point anticlockwise, so a shape evaluated at the turned point appears turned
// clockwise. A tip at (0, 0.86) in the shape's own frame shows up at about (0.61, 0.61) with 45
// degrees.
vec2 Rotate(vec2 p, float degrees) {
    float a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// The smaller distance wins, which joins two shapes into one; std::max of two distances, used
// further down, keeps their overlap instead.
float Union(float a, float b) {
    return std::min(a, b);
}

// t = 0 gives a and t = 1 gives b; t is not clamped.
IconRgb Mix(IconRgb a, IconRgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// A k above 1 can push channels past 1. They stay that way until Bytes clamps them.
IconRgb Scale(IconRgb a, float k) {
    return {a.r * k, a.g * k, a.b * k};
}

// Converts hue, saturation and value to RGB, with the hue as a fraction of a full turn. Hue(0.5,
// 0.5, 0.8) has c = 0.4, x = 0.4 and m = 0.4, lands in case 3 and returns (0.4, 0.8, 0.8).
IconRgb Hue(float h, float s, float v) {
    // Wraps any hue into one turn, so callers may add an offset freely: 1.25 becomes 0.25.
    h = h - std::floor(h);
    float c = v * s, x = c * (1 - std::abs(std::fmod(h * 6, 2.0f) - 1)), m = v - c;
    IconRgb rgb;
    // The remainder covers a tiny negative hue that rounds up to exactly 1 when wrapped: 6 becomes
    // case 0, which is red as it should be.
    switch (static_cast<int>(h * 6) % 6) {
        case 0:
            rgb = {c, x, 0};
            break;
        case 1:
            rgb = {x, c, 0};
            break;
        case 2:
            rgb = {0, c, x};
            break;
        case 3:
            rgb = {0, x, c};
            break;
        case 4:
            rgb = {x, 0, c};
            break;
        default:
            rgb = {c, 0, x};
            break;
    }
    return {rgb.r + m, rgb.g + m, rgb.b + m};
}

constexpr IconRgb kSteel{0.80f, 0.83f, 0.88f};
constexpr IconRgb kWood{0.55f, 0.36f, 0.20f};
constexpr IconRgb kGold{0.97f, 0.78f, 0.25f};
constexpr IconRgb kInk{0.07f, 0.06f, 0.08f};
constexpr IconRgb kWhite{0.96f, 0.96f, 0.94f};

// Pixels as floats while painting; layers go on back to front with "over" blending.
class IconCanvas {
public:
    // Starts fully transparent. The casts come before the multiplication so that the product is
    // not computed in int. `size` must be at least 1, which PaintIcon ensures.
    explicit IconCanvas(int size)
        : size_(size), px_(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0) {}

    // Emblem parts are drawn in their own square, scaled about the centre.
    void SetEmblemScale(float s) { scale_ = s; }

    // Paints one layer over the whole canvas, calling `sdf` once per pixel, so the cost grows with
    // the square of the size. `alpha` scales the coverage; `shade` sets how far the brightness
    // varies from top to bottom.
    void Fill(const Sdf& sdf, IconRgb c, float alpha = 1, float shade = 0) {
        // The width of one pixel in the [-1, 1] square: 0.03125 at size 64.
        const float pixel = 2.0f / static_cast<float>(size_);
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                // Samples at pixel centres. y is flipped because row 0 is the top of the image
                // while shapes have y up.
                vec2 p{(static_cast<float>(x) + 0.5f) * pixel - 1,
                       1 - (static_cast<float>(y) + 0.5f) * pixel};
                // Dividing the point enlarges or shrinks the shape; multiplying the result turns
                // the distance back into canvas units. Without that, the soft edge would no longer
                // be one pixel wide at other scales.
                float d = sdf(p / scale_) * scale_;
                // Antialiasing: an edge through the pixel's centre gives half coverage, and
                // coverage reaches 1 half a pixel inside and 0 half a pixel outside.
                float cover = std::clamp(0.5f - d / pixel, 0.0f, 1.0f) * alpha;
                if (cover <= 0) continue;
                // Lighter at the top, as if lit from above.
                float k = 1 + shade * (p.y * 0.5f);
                // The shading uses the canvas height, not the emblem's, so plate and emblem share
                // one light. With shade 0.35 the factor runs from about 0.825 at the bottom to
                // 1.175 at the top.
                Blend(x, y, Scale(c, k), cover);
            }
    }

    // An emblem part: a dark outline, then the shaded fill.
    void Part(const Sdf& sdf, IconRgb c) {
        // Subtracting 0.05 grows the shape by that much on all sides, and the fill then hides all
        // but the rim. The rim scales with the emblem: at scale 0.78 it is 0.039 wide, about 1.25
        // pixels at size 64.
        Fill([&](vec2 p) { return sdf(p) - 0.05f; }, kInk, 0.9f);
        Fill(sdf, c, 1, 0.35f);
    }

    // Returns size * size * 4 bytes in R, G, B, A order, top row first, with colour not multiplied
    // by alpha.
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> out(px_.size());
        // The clamp is needed because shading can exceed 1: a red of 1.07 would round to 273 and
        // wrap to 17 as a byte.
        for (size_t i = 0; i < px_.size(); ++i)
            out[i] = static_cast<uint8_t>(std::lround(std::clamp(px_[i], 0.0f, 1.0f) * 255));
        return out;
    }

private:
    // Expects a in 0 to 1. Half-covering white over opaque black gives alpha 1 and grey 0.5; over
    // an empty pixel the colour is taken unchanged and only the alpha is a.
    void Blend(int x, int y, IconRgb c, float a) {
        float* p = &px_[(static_cast<size_t>(y) * static_cast<size_t>(size_) + static_cast<size_t>(x)) * 4];
        float outA = a + p[3] * (1 - a);
        // Avoids dividing by zero below when both the layer and the pixel are transparent.
        if (outA <= 0) return;
        // The weight of the old colour that still shows through. Dividing the sum by outA keeps
        // the stored colour independent of its alpha.
        float keep = p[3] * (1 - a);
        p[0] = (c.r * a + p[0] * keep) / outA;
        p[1] = (c.g * a + p[1] * keep) / outA;
        p[2] = (c.b * a + p[2] * keep) / outA;
        p[3] = outA;
    }

    int size_;
    // Four floats per pixel, row by row from the top. Keeping floats until Bytes avoids a rounding
    // step with each layer.
    std::vector<float> px_;
    // Fill divides by this, so it must not be zero. Plates rely on the initial 1.
    float scale_ = 1;
};

struct Palette {
    IconRgb tint;    // from the hash: the body of clothes, pets, books ...
    IconRgb accent;  // the quality's colour when the name has one, else the tint
};

// Paints the family's parts back to front at the canvas's current scale. The hash changes the
// outline only for Stone and Face; elsewhere it acts through the palette. The lambdas capture
// locals by reference, which works because Part and Fill finish with them before returning.
void DrawEmblem(IconCanvas& k, IconFamily family, const Palette& pal, uint32_t hash) {
    switch (family) {
        case IconFamily::Sword: {
            auto q = [](vec2 p) { return Rotate(p, 45); };
            // The sword is described upright and turned through q, so its tip points to the upper
            // right.
            k.Part([&](vec2 p) { return Segment(q(p), {0, -0.62f}, {0, -0.78f}, 0.09f); }, pal.accent);
            k.Part([&](vec2 p) { return Box(q(p), {0, -0.6f}, {0.05f, 0.14f}); }, kWood);
            k.Part(
                [&](vec2 p) {
                    vec2 r = q(p);
                    // The tip starts at 0.6 while the blade's box ends at 0.62, so the two overlap
                    // and leave no seam.
                    return Union(Box(r, {0, 0.12f}, {0.1f, 0.5f}),
                                 Polygon<3>(r, {vec2{-0.1f, 0.6f}, vec2{0.1f, 0.6f}, vec2{0, 0.86f}}));
                },
                kSteel);
            // The guard comes last because it hides the gap between the grip, which ends at -0.46,
            // and the blade, which starts at -0.38.
            k.Part([&](vec2 p) { return Box(q(p), {0, -0.42f}, {0.32f, 0.06f}, 0.04f); }, pal.accent);
            break;
        }
        case IconFamily::Axe:
            k.Part([](vec2 p) { return Segment(p, {-0.5f, -0.75f}, {0.3f, 0.6f}, 0.07f); }, kWood);
            k.Part(
                [](vec2 p) {
                    return Polygon<5>(p, {vec2{0.08f, 0.6f}, vec2{0.55f, 0.8f}, vec2{0.75f, 0.3f},
                                          vec2{0.45f, 0.05f}, vec2{0.05f, 0.25f}});
                },
                kSteel);
            k.Part([&](vec2 p) { return Circle(p, {0.2f, 0.42f}, 0.08f); }, pal.accent);
            break;
        case IconFamily::Bow: {
            const vec2 c{-0.45f, 0};
            k.Part(
                [&](vec2 p) {
                    // Keeps the right half of a ring, cut off at a height of 0.75 either way.
                    // There the middle of the ring is at x = -0.45 + sqrt(0.85² - 0.75²) = -0.05,
                    // which is where the string below is drawn; change the radius, centre or cut
                    // and the string must move too.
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
            break;
        }
        case IconFamily::Staff:
            k.Part([](vec2 p) { return Segment(p, {-0.6f, -0.78f}, {0.3f, 0.4f}, 0.07f); }, kWood);
            k.Part([&](vec2 p) { return Circle(p, {0.42f, 0.56f}, 0.24f); }, pal.accent);
            k.Fill([](vec2 p) { return Circle(p, {0.35f, 0.64f}, 0.07f); }, kWhite, 0.8f);
            break;
        case IconFamily::Disc:
            k.Part(
                [](vec2 p) {
                    // A ring of blades: six teeth swept the same way round a hollow hub.
                    float d = Ring(p, {0, 0}, 0.42f, 0.14f);
                    for (int i = 0; i < 6; ++i) {
                        // Turning the point by each multiple of 60 degrees repeats a single tooth
                        // around the hub.
                        vec2 r = Rotate(p, static_cast<float>(i) * 60);
                        d = Union(
                            d, Polygon<3>(r, {vec2{-0.16f, 0.42f}, vec2{0.16f, 0.5f}, vec2{-0.1f, 0.86f}}));
                    }
                    return d;
                },
                kSteel);
            k.Fill([&](vec2 p) { return Ring(p, {0, 0}, 0.42f, 0.05f); }, pal.accent);
            break;
        case IconFamily::Armor:
            k.Part(
                [](vec2 p) {
                    return Polygon<11>(
                        p, {vec2{-0.6f, 0.55f}, vec2{-0.22f, 0.72f}, vec2{0, 0.5f}, vec2{0.22f, 0.72f},
                            vec2{0.6f, 0.55f}, vec2{0.78f, 0.05f}, vec2{0.48f, 0.0f}, vec2{0.45f, -0.72f},
                            vec2{-0.45f, -0.72f}, vec2{-0.48f, 0.0f}, vec2{-0.78f, 0.05f}});
                },
                pal.tint);
            k.Part([&](vec2 p) { return Box(p, {0, -0.38f}, {0.46f, 0.07f}); }, pal.accent);
            k.Fill([](vec2 p) { return Segment(p, {0, 0.45f}, {0, -0.3f}, 0.02f); }, kInk, 0.6f);
            break;
        case IconFamily::Helmet:
            k.Part(
                [](vec2 p) {
                    return Box(p, {0, 0.42f}, {0.07f, 0.36f}, 0.05f);
                },
                IconRgb{0.8f, 0.2f, 0.2f});
            k.Part(
                [](vec2 p) {
                    // Cuts the circle at y = -0.1 and keeps the upper part.
                    float dome = std::max(Circle(p, {0, -0.1f}, 0.62f), -(p.y + 0.1f));
                    return Union(dome, Union(Box(p, {-0.48f, -0.32f}, {0.14f, 0.24f}, 0.05f),
                                             Box(p, {0.48f, -0.32f}, {0.14f, 0.24f}, 0.05f)));
                },
                kSteel);
            // The brow band covers the join between the dome's flat edge and the cheek pieces.
            k.Part([&](vec2 p) { return Box(p, {0, -0.12f}, {0.7f, 0.08f}, 0.04f); }, pal.accent);
            break;
        case IconFamily::Boots:
            k.Part(
                [](vec2 p) {
                    return Union(Box(p, {-0.18f, 0.15f}, {0.26f, 0.5f}, 0.08f),
                                 Box(p, {0.1f, -0.42f}, {0.52f, 0.2f}, 0.12f));
                },
                pal.tint);
            k.Part([&](vec2 p) { return Box(p, {0.1f, -0.64f}, {0.54f, 0.06f}, 0.03f); }, kWood);
            k.Part([&](vec2 p) { return Box(p, {-0.18f, 0.58f}, {0.3f, 0.08f}, 0.03f); }, pal.accent);
            break;
        case IconFamily::Gauntlet:
            k.Part(
                [](vec2 p) {
                    float d = Box(p, {0, -0.15f}, {0.38f, 0.36f}, 0.12f);
                    // Fingers are 0.18 apart and 0.16 thick. As they belong to one union, the
                    // outline fills the 0.02 gaps and separates them with dark lines.
                    for (float x : {-0.27f, -0.09f, 0.09f, 0.27f})
                        d = Union(d, Segment(p, {x, 0.1f}, {x, 0.62f}, 0.08f));
                    return Union(d, Segment(p, {-0.35f, -0.1f}, {-0.62f, 0.22f}, 0.08f));
                },
                pal.tint);
            k.Part([&](vec2 p) { return Box(p, {0, -0.62f}, {0.44f, 0.13f}, 0.04f); }, pal.accent);
            break;
        case IconFamily::Ring:
            k.Part([](vec2 p) { return Ring(p, {0, -0.18f}, 0.5f, 0.1f); }, kGold);
            // Painted after the band, so the stone covers the top of it.
            k.Part(
                [](vec2 p) {
                    return Polygon<4>(
                        p, {vec2{0, 0.68f}, vec2{0.24f, 0.4f}, vec2{0, 0.14f}, vec2{-0.24f, 0.4f}});
                },
                pal.accent);
            break;
        case IconFamily::Amulet:
            k.Part(
                [](vec2 p) {
                    return Union(Segment(p, {-0.55f, 0.72f}, {0, -0.05f}, 0.035f),
                                 Segment(p, {0.55f, 0.72f}, {0, -0.05f}, 0.035f));
                },
                kGold);
            // The pendant's top edge, at -0.03, hides the point where the two chains meet at
            // -0.05.
            k.Part([](vec2 p) { return Circle(p, {0, -0.35f}, 0.32f); }, kGold);
            k.Part([&](vec2 p) { return Circle(p, {0, -0.35f}, 0.18f); }, pal.accent);
            break;
        case IconFamily::Pet:
            k.Part(
                [](vec2 p) {
                    float d = Circle(p, {0, -0.3f}, 0.36f);
                    for (vec2 toe :
                         {vec2{-0.46f, 0.14f}, vec2{-0.17f, 0.44f}, vec2{0.17f, 0.44f}, vec2{0.46f, 0.14f}})
                        d = Union(d, Circle(p, toe, 0.16f));
                    return d;
                },
                pal.tint);
            break;
        case IconFamily::Material:
            k.Part(
                [](vec2 p) {
                    return Polygon<4>(p, {vec2{-0.7f, -0.55f}, vec2{0.7f, -0.55f}, vec2{0.48f, -0.05f},
                                          vec2{-0.48f, -0.05f}});
                },
                pal.tint);
            k.Part(
                [](vec2 p) {
                    return Polygon<4>(p, {vec2{-0.42f, 0.02f}, vec2{0.42f, 0.02f}, vec2{0.26f, 0.48f},
                                          vec2{-0.26f, 0.48f}});
                },
                Mix(pal.tint, kWhite, 0.25f));
            k.Fill([&](vec2 p) { return Circle(p, {0, 0.62f}, 0.1f); }, pal.accent);
            break;
        case IconFamily::Gem:
            k.Part(
                [](vec2 p) {
                    return Polygon<5>(p, {vec2{-0.62f, 0.25f}, vec2{-0.3f, 0.62f}, vec2{0.3f, 0.62f},
                                          vec2{0.62f, 0.25f}, vec2{0, -0.72f}});
                },
                pal.accent);
            k.Fill(
                [](vec2 p) {
                    return Polygon<4>(
                        p, {vec2{-0.3f, 0.62f}, vec2{0.3f, 0.62f}, vec2{0.16f, 0.25f}, vec2{-0.16f, 0.25f}});
                },
                kWhite, 0.45f);
            k.Fill([](vec2 p) { return Segment(p, {-0.62f, 0.25f}, {0.62f, 0.25f}, 0.015f); }, kInk, 0.5f);
            break;
        case IconFamily::Key: {
            auto q = [](vec2 p) { return Rotate(p, 35); };
            k.Part(
                [&](vec2 p) {
                    vec2 r = q(p);
                    float d =
                        Union(Ring(r, {-0.48f, 0}, 0.26f, 0.09f), Segment(r, {-0.22f, 0}, {0.72f, 0}, 0.07f));
                    return Union(d, Union(Box(r, {0.6f, -0.15f}, {0.05f, 0.13f}),
                                          Box(r, {0.4f, -0.13f}, {0.05f, 0.1f})));
                },
                kGold);
            k.Fill([&](vec2 p) { return Circle(q(p), {-0.48f, 0}, 0.08f); }, pal.accent);
            break;
        }
        case IconFamily::Stone: {
            std::array<vec2, 7> v;
            for (size_t i = 0; i < v.size(); ++i) {
                // Each corner takes its own three bits of the hash, so radii run from 0.5 for bits
                // 000 to 0.68 for 111. The seven corners use the lowest 21 bits.
                float r = 0.5f + 0.18f * static_cast<float>((hash >> (i * 3)) & 7) / 7.0f;
                // The angles rise steadily round the centre, so the outline cannot cross itself
                // whatever the radii are.
                float a = 2 * kPi * static_cast<float>(i) / 7.0f + 0.3f;
                v[i] = vec2(std::cos(a), std::sin(a) * 0.85f) * r + vec2(0, -0.05f);
            }
            k.Part([&](vec2 p) { return Polygon<7>(p, v); },
                   Mix(IconRgb{0.52f, 0.56f, 0.62f}, pal.tint, 0.25f));
            k.Fill([](vec2 p) { return Circle(p, {-0.2f, 0.2f}, 0.12f); }, kWhite, 0.35f);
            k.Fill(
                [&](vec2 p) {
                    return Segment(p, {-0.1f, -0.3f}, {0.25f, 0.1f}, 0.03f);
                },
                pal.accent, 0.9f);
            break;
        }
        case IconFamily::Coin:
            k.Part([](vec2 p) { return Circle(p, {0, 0}, 0.66f); }, kGold);
            k.Fill([](vec2 p) { return Ring(p, {0, 0}, 0.48f, 0.04f); }, Scale(kGold, 0.7f));
            k.Fill([](vec2 p) { return Box(Rotate(p, 45), {0, 0}, {0.14f, 0.14f}); }, Scale(kGold, 0.6f));
            k.Fill([](vec2 p) { return Circle(p, {-0.28f, 0.32f}, 0.09f); }, kWhite, 0.6f);
            break;
        case IconFamily::Potion:
            k.Part(
                [](vec2 p) {
                    return Union(Circle(p, {0, -0.25f}, 0.46f), Box(p, {0, 0.32f}, {0.14f, 0.24f}));
                },
                IconRgb{0.78f, 0.86f, 0.92f});
            // The liquid is a smaller circle cut flat at y = -0.15. Its radius of 0.4 inside the
            // 0.46 flask leaves a rim of glass, and Fill is used so that no dark outline appears
            // within it.
            k.Fill([&](vec2 p) { return std::max(Circle(p, {0, -0.25f}, 0.4f), p.y + 0.15f); }, pal.accent);
            k.Part([](vec2 p) { return Box(p, {0, 0.62f}, {0.19f, 0.08f}, 0.03f); }, kWood);
            break;
        case IconFamily::Book:
            k.Part([&](vec2 p) { return Box(p, {0.05f, 0}, {0.5f, 0.64f}, 0.05f); }, pal.tint);
            k.Fill([](vec2 p) { return Box(p, {0.5f, 0}, {0.05f, 0.58f}); }, kWhite);
            k.Fill([](vec2 p) { return Box(p, {-0.43f, 0}, {0.06f, 0.64f}); }, kInk, 0.5f);
            k.Fill([&](vec2 p) { return Box(Rotate(p, 45), {0, 0}, {0.16f, 0.16f}); }, pal.accent);
            break;
        case IconFamily::Shield:
            k.Part(
                [](vec2 p) {
                    return Polygon<6>(p, {vec2{-0.58f, 0.62f}, vec2{0.58f, 0.62f}, vec2{0.58f, 0.05f},
                                          vec2{0.3f, -0.45f}, vec2{0, -0.75f}, vec2{-0.3f, -0.45f}});
                },
                pal.tint);
            k.Fill(
                [&](vec2 p) {
                    return Union(Box(p, {0, 0}, {0.08f, 0.5f}), Box(p, {0, 0.15f}, {0.4f, 0.08f}));
                },
                pal.accent);
            break;
        case IconFamily::Fire:
            k.Part(
                [](vec2 p) {
                    return Union(Circle(p, {0, -0.3f}, 0.4f),
                                 Polygon<3>(p, {vec2{-0.38f, -0.2f}, vec2{0.38f, -0.2f}, vec2{0.08f, 0.8f}}));
                },
                IconRgb{0.95f, 0.35f, 0.12f});
            k.Fill(
                [](vec2 p) {
                    return Union(
                        Circle(p, {0, -0.38f}, 0.2f),
                        Polygon<3>(p, {vec2{-0.19f, -0.32f}, vec2{0.19f, -0.32f}, vec2{0.02f, 0.2f}}));
                },
                IconRgb{1.0f, 0.85f, 0.3f});
            break;
        case IconFamily::Frost:
            k.Part(
                [](vec2 p) {
                    // A huge start value that the first Union replaces.
                    float d = 1e9f;
                    // Three directions make six arms, because each segment runs through the
                    // centre.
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
            break;
        case IconFamily::Lightning:
            k.Part(
                [](vec2 p) {
                    return Polygon<6>(p, {vec2{0.2f, 0.82f}, vec2{-0.42f, -0.05f}, vec2{-0.02f, -0.05f},
                                          vec2{-0.22f, -0.82f}, vec2{0.45f, 0.12f}, vec2{0.05f, 0.12f}});
                },
                IconRgb{1.0f, 0.9f, 0.25f});
            break;
        case IconFamily::Heal:
            k.Part(
                [](vec2 p) {
                    return Union(Box(p, {0, 0}, {0.2f, 0.6f}, 0.06f), Box(p, {0, 0}, {0.6f, 0.2f}, 0.06f));
                },
                IconRgb{0.35f, 0.9f, 0.45f});
            break;
        case IconFamily::Wind:
            k.Part(
                [](vec2 p) {
                    float d = 1e9f;
                    // Two arrowheads pointing right, with their tips at x = -0.2 and x = 0.35.
                    for (float x : {-0.35f, 0.2f}) {
                        d = Union(d, Segment(p, {x - 0.3f, 0.45f}, {x + 0.15f, 0}, 0.09f));
                        d = Union(d, Segment(p, {x + 0.15f, 0}, {x - 0.3f, -0.45f}, 0.09f));
                    }
                    return d;
                },
                IconRgb{0.7f, 0.95f, 0.9f});
            break;
        case IconFamily::Star: {
            std::array<vec2, 10> v;
            for (size_t i = 0; i < v.size(); ++i) {
                // Even corners are the points and odd ones the notches. Starting at 90 degrees and
                // stepping by 36 puts the first point at the top.
                float r = i % 2 ? 0.3f : 0.72f;
                float a = kPi / 2 + kPi * static_cast<float>(i) / 5.0f;
                v[i] = vec2(std::cos(a), std::sin(a)) * r + vec2(0, -0.04f);
            }
            k.Part([&](vec2 p) { return Polygon<10>(p, v); }, Mix(kGold, pal.accent, 0.35f));
            break;
        }
        // The four lowest hash bits switch features on and off, giving 16 combinations. They move
        // the hue by at most 15/65536, so the look of a face is practically independent of its
        // colour.
        case IconFamily::Face: {
            IconRgb skin = pal.tint;
            // Horns and ears go before the head so that it covers where they join.
            if (hash & 1)  // horns
                k.Part(
                    [](vec2 p) {
                        // Folding x onto the right half draws the shape on both sides from one
                        // description; the eyes, ears and tusks do the same.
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
            if (hash & 4)  // tusks
                k.Fill(
                    [](vec2 p) {
                        vec2 m{std::abs(p.x), p.y};
                        return Polygon<3>(m, {vec2{0.12f, -0.3f}, vec2{0.22f, -0.3f}, vec2{0.17f, -0.12f}});
                    },
                    kWhite);
            break;
        }
    }
}

// Needs the canvas at scale 1. `black` changes only the inner line, not the frame colour, which
// the caller passes in.
void DrawSquarePlate(IconCanvas& k, IconRgb frame, bool black) {
    k.Fill(
        [](vec2 p) {
            // Stopping at 0.97 leaves about one pixel at size 64, so the soft edge is not cut off
            // by the image border.
            return Box(p, {0, 0}, {0.97f, 0.97f}, 0.2f);
        },
        Mix(IconRgb{0.1f, 0.1f, 0.13f}, frame, 0.28f), 1, 0.4f);
    // The absolute value turns the filled box into a band along its edge, here from 0.84 to 0.96.
    // The inner line that follows sits just inside it, around 0.82.
    k.Fill([](vec2 p) { return std::abs(Box(p, {0, 0}, {0.9f, 0.9f}, 0.16f)) - 0.06f; }, frame, 1, 0.3f);
    // A black frame would vanish on the dark plate; it gets a bright inner line.
    k.Fill(
        [](vec2 p) {
            return std::abs(Box(p, {0, 0}, {0.82f, 0.82f}, 0.13f)) - 0.012f;
        },
        black ? IconRgb{0.75f, 0.3f, 0.9f} : kWhite, black ? 0.9f : 0.25f);
}

// The ring covers radii 0.81 to 0.95, just inside the plate's edge at 0.97.
void DrawRoundPlate(IconCanvas& k, IconRgb plate, IconRgb ring) {
    k.Fill([](vec2 p) { return Circle(p, {0, 0}, 0.97f); }, plate, 1, 0.4f);
    k.Fill([](vec2 p) { return Ring(p, {0, 0}, 0.88f, 0.07f); }, ring, 1, 0.3f);
}

// White, so the Image's colour decides what it is; a faint dark edge keeps it apart from a light
// floor behind it.
void DrawShape(IconCanvas& k, IconShape shape) {
    constexpr IconRgb kRim{0.72f, 0.74f, 0.78f};
    // Pure white rather than kWhite, whose red of 0.96 would come out as 245 instead of 255.
    constexpr IconRgb kPlain{1, 1, 1};
    switch (shape) {
        case IconShape::SoftRing:
            // A see-through middle inside a bright band that fades out on both sides.
            k.Fill([](vec2 p) { return Circle(p, {0, 0}, 0.86f); }, kPlain, 0.22f);
            k.Fill([](vec2 p) { return Ring(p, {0, 0}, 0.88f, 0.08f); }, kInk, 0.3f);
            // Wider and fainter than the solid band painted after it, so brightness falls off in
            // steps on both sides.
            k.Fill([](vec2 p) { return Ring(p, {0, 0}, 0.88f, 0.1f); }, kPlain, 0.35f);
            k.Fill([](vec2 p) { return Ring(p, {0, 0}, 0.88f, 0.045f); }, kPlain, 1);
            break;
        case IconShape::Disc:
            // Of this dark disc only the rim from 0.92 to 0.97 stays visible once the next one is
            // painted.
            k.Fill([](vec2 p) { return Circle(p, {0, 0}, 0.97f); }, kInk, 0.5f);
            k.Fill([](vec2 p) { return Circle(p, {0, 0}, 0.92f); }, kRim, 1, 0.3f);
            k.Fill([](vec2 p) { return Circle(p, {0, 0}, 0.74f); }, kPlain, 1, 0.15f);
            break;
    }
}

}  // namespace

// Out-of-range values are clamped, so a negative quality gets the first colour and one too large
// gets the last. PaintIcon treats index kIconQualityCount - 1 as the black frame, so the
// near-black entry has to stay last.
IconRgb QualityColor(int quality) {
    static constexpr IconRgb kColors[kIconQualityCount] = {
        {0.86f, 0.87f, 0.89f}, {0.30f, 0.80f, 0.36f}, {0.25f, 0.55f, 0.96f}, {0.68f, 0.36f, 0.93f},
        {0.98f, 0.76f, 0.18f}, {0.93f, 0.24f, 0.22f}, {0.10f, 0.10f, 0.12f},
    };
    return kColors[std::clamp(quality, 0, kIconQualityCount - 1)];
}

// The same recipe and size give the same pixels. A size below 1 is painted as a single pixel, so
// the result is never empty.
std::vector<uint8_t> PaintIcon(const IconRecipe& recipe, int size) {
    IconCanvas k(std::max(size, 1));
    Palette pal;
    // The low 16 bits of the hash become a fraction of the colour wheel: 0x8000 gives 0.5. The
    // result stays below 1.
    float hue = static_cast<float>(recipe.hash & 0xffff) / 65536.0f;
    pal.tint = Hue(hue, 0.5f, 0.8f);
    // Without a quality the accent sits opposite the tint on the colour wheel, so that the two
    // stand apart.
    pal.accent = recipe.quality ? QualityColor(*recipe.quality) : Hue(hue + 0.5f, 0.65f, 0.95f);
    // The near-black quality colour would be lost against the dark outlines, so the emblem takes a
    // purple instead. An empty quality compares unequal and keeps its accent.
    if (recipe.quality == kIconQualityCount - 1) pal.accent = IconRgb{0.45f, 0.2f, 0.55f};
    // The frame has its own quality, separate from the one that colours the emblem.
    IconRgb frame = QualityColor(recipe.frameQuality);
    bool black = recipe.frameQuality == kIconQualityCount - 1;

    switch (recipe.kind) {
        case IconKind::Item:
            DrawSquarePlate(k, frame, black);
            // Set after the plate, which must fill the canvas; the smaller emblem then stays clear
            // of the frame.
            k.SetEmblemScale(0.78f);
            DrawEmblem(k, recipe.family, pal, recipe.hash);
            break;
        case IconKind::Frame:
            DrawSquarePlate(k, frame, black);
            break;
        case IconKind::Skill:
            DrawRoundPlate(k, Mix(IconRgb{0.08f, 0.09f, 0.14f}, pal.accent, 0.2f), pal.accent);
            k.SetEmblemScale(0.72f);
            DrawEmblem(k, recipe.family, pal, recipe.hash);
            break;
        case IconKind::Monster:
            DrawRoundPlate(k, IconRgb{0.16f, 0.1f, 0.1f}, Mix(IconRgb{0.45f, 0.12f, 0.1f}, pal.accent, 0.3f));
            k.SetEmblemScale(0.85f);
            // The recipe's family is ignored here: monsters get a face whatever it says.
            DrawEmblem(k, IconFamily::Face, pal, recipe.hash);
            break;
        case IconKind::Currency:
            // There is no plate, so the emblem is enlarged to fill the icon: a coin of radius 0.66
            // becomes 0.825. Parts beyond 0.8 in emblem units would fall outside the canvas.
            k.SetEmblemScale(1.25f);
            DrawEmblem(k, recipe.family, pal, recipe.hash);
            break;
        case IconKind::Shape:
            DrawShape(k, recipe.shape);
            break;
        case IconKind::Other:
            // A borderless backdrop in a darkened tint, so the emblem's brighter colours stand out
            // from it.
            k.Fill(
                [](vec2 p) {
                    return Box(p, {0, 0}, {0.95f, 0.95f}, 0.3f);
                },
                Scale(pal.tint, 0.45f), 1, 0.4f);
            k.SetEmblemScale(0.8f);
            DrawEmblem(k, recipe.family, pal, recipe.hash);
            break;
    }
    return k.Bytes();
}

}  // namespace kaltor::sdl
