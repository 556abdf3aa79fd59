/*
 * Turns an IconRecipe into RGBA bytes. PaintIcon first derives a palette and a frame colour from
 * the hash and the quality, then branches on the kind: most kinds draw a plate, set the emblem
 * scale and call the emblem function of the family, while shapes, heads and empty frames skip that
 * last step. All drawing goes to one local canvas, and its bytes are read once the branch is done.
 * A plate has to be drawn before its emblem, since it would otherwise cover it.
 */
#include "assets/icons/icon_painter.h"

#include "assets/icons/icon_canvas.h"
#include "assets/icons/icon_distance.h"
#include "assets/icons/icon_emblems.h"
#include "assets/icons/icon_heads.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace kaltor::assets {

namespace {

using glm::vec2;

void DrawSquarePlate(IconCanvas& k, IconRgb frame, bool black) {
    k.Fill(
        [](vec2 p) {
            return Box(p, {0, 0}, {0.97f, 0.97f}, 0.2f);
        },
        Mix(IconRgb{0.1f, 0.1f, 0.13f}, frame, 0.28f), 1, 0.4f);
    // The absolute value of a distance minus a width keeps just a band around the outline: here
    // 0.06 to each side of the edge at 0.9, so 0.84 to 0.96 along a straight side. The line below
    // sits at 0.82 plus or minus 0.012, just inside that band.
    k.Fill([](vec2 p) { return std::abs(Box(p, {0, 0}, {0.9f, 0.9f}, 0.16f)) - 0.06f; }, frame, 1, 0.3f);
    // A black frame would vanish on the dark plate; it gets a bright inner line.
    k.Fill(
        [](vec2 p) {
            return std::abs(Box(p, {0, 0}, {0.82f, 0.82f}, 0.13f)) - 0.012f;
        },
        black ? IconRgb{0.75f, 0.3f, 0.9f} : kWhite, black ? 0.9f : 0.25f);
}

void DrawRoundPlate(IconCanvas& k, IconRgb plate, IconRgb ring) {
    k.Fill([](vec2 p) { return Circle(p, {0, 0}, 0.97f); }, plate, 1, 0.4f);
    k.Fill([](vec2 p) { return Ring(p, {0, 0}, 0.88f, 0.07f); }, ring, 1, 0.3f);
}

// White, so the Image's colour decides what it is; a faint dark edge keeps it apart from a light
// floor behind it.
void DrawShape(IconCanvas& k, IconShape shape) {
    constexpr IconRgb kRim{0.72f, 0.74f, 0.78f};
    constexpr IconRgb kPlain{1, 1, 1};
    switch (shape) {
        case IconShape::SoftRing:
            // A see-through middle inside a bright band that fades out on both sides.
            k.Fill([](vec2 p) { return Circle(p, {0, 0}, 0.86f); }, kPlain, 0.22f);
            k.Fill([](vec2 p) { return Ring(p, {0, 0}, 0.88f, 0.08f); }, kInk, 0.3f);
            k.Fill([](vec2 p) { return Ring(p, {0, 0}, 0.88f, 0.1f); }, kPlain, 0.35f);
            // The narrowest ring is opaque and painted last, so the band is brightest at radius
            // 0.88 and the wider, fainter rings show beside it.
            k.Fill([](vec2 p) { return Ring(p, {0, 0}, 0.88f, 0.045f); }, kPlain, 1);
            break;
        case IconShape::Disc:
            // Each smaller disc covers the middle of the one before: ink stays visible from 0.92
            // to 0.97, the rim from 0.74 to 0.92, and plain white inside that.
            k.Fill([](vec2 p) { return Circle(p, {0, 0}, 0.97f); }, kInk, 0.5f);
            k.Fill([](vec2 p) { return Circle(p, {0, 0}, 0.92f); }, kRim, 1, 0.3f);
            k.Fill([](vec2 p) { return Circle(p, {0, 0}, 0.74f); }, kPlain, 1, 0.15f);
            break;
    }
}

}  // namespace

std::vector<uint8_t> PaintIcon(const IconRecipe& recipe, int size) {
    // A size of zero or less still gives a canvas of one pixel.
    IconCanvas k(std::max(size, 1));
    IconPalette pal;
    float hue = static_cast<float>(recipe.hash & 0xffff) / 65536.0f;
    pal.tint = Hue(hue, 0.5f, 0.8f);
    // Without a quality the accent is half a turn from the tint. The sum can pass 1 (0.75 gives
    // 1.25), so Hue has to accept that.
    pal.accent = recipe.quality ? QualityColor(*recipe.quality) : Hue(hue + 0.5f, 0.65f, 0.95f);
    // The top quality is black, which would be lost on a dark plate, so its accent becomes purple.
    // An empty quality compares unequal to any number and keeps the accent set above.
    if (recipe.quality == kIconQualityCount - 1) pal.accent = IconRgb{0.45f, 0.2f, 0.55f};
    IconRgb frame = QualityColor(recipe.frameQuality);
    bool black = recipe.frameQuality == kIconQualityCount - 1;

    switch (recipe.kind) {
        case IconKind::Item:
            DrawSquarePlate(k, frame, black);
            k.SetEmblemScale(0.78f);
            EmblemOf(recipe.family)(k, pal, recipe.hash);
            break;
        case IconKind::Frame:
            DrawSquarePlate(k, frame, black);
            break;
        case IconKind::Skill:
            DrawRoundPlate(k, Mix(IconRgb{0.08f, 0.09f, 0.14f}, pal.accent, 0.2f), pal.accent);
            k.SetEmblemScale(0.72f);
            EmblemOf(recipe.family)(k, pal, recipe.hash);
            break;
        case IconKind::Monster:
            DrawRoundPlate(k, IconRgb{0.16f, 0.1f, 0.1f}, Mix(IconRgb{0.45f, 0.12f, 0.1f}, pal.accent, 0.3f));
            k.SetEmblemScale(0.85f);
            // Monsters are drawn with the face emblem whatever recipe.family holds.
            EmblemOf(IconFamily::Face)(k, pal, recipe.hash);
            break;
        case IconKind::Currency:
            // No plate surrounds a currency emblem, so it is enlarged to use the free room.
            k.SetEmblemScale(1.25f);
            EmblemOf(recipe.family)(k, pal, recipe.hash);
            break;
        case IconKind::Shape:
            DrawShape(k, recipe.shape);
            break;
        case IconKind::Head:
            PaintHead(k, recipe);
            break;
        case IconKind::Other:
            k.Fill(
                [](vec2 p) {
                    return Box(p, {0, 0}, {0.95f, 0.95f}, 0.3f);
                },
                Scale(pal.tint, 0.45f), 1, 0.4f);
            k.SetEmblemScale(0.8f);
            EmblemOf(recipe.family)(k, pal, recipe.hash);
            break;
    }
    return k.Bytes();
}

}  // namespace kaltor::assets
