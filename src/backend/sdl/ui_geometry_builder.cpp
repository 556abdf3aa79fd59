#include "backend/sdl/ui_geometry_builder.h"

#include "backend/sdl/draw_order_batches.h"
#include "backend/sdl/font_library.h"
#include "backend/sdl/screen_box.h"
#include "backend/sdl/sprite_atlas.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_utf8.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kaltor::sdl {

namespace {

using platform::Color;
using platform::ImageFillMethod;
using platform::ImageFillOrigin;
using platform::UiDrawItem;
using platform::Vec2;

constexpr float kItalicSlant = 0.2f;    // horizontal shift per unit of height above the baseline
constexpr float kBoldOffsetEm = 0.04f;  // bold draws a second copy this far right

// Maps a point of the node's rect to the screen: `u` across from the left edge, `v` down from the
// top edge, both in the units the axes were made for.
struct QuadFrame {
    Vec2 origin{0.0f};  // the top-left corner
    Vec2 across{0.0f};
    Vec2 down{0.0f};
    Vec2 At(float u, float v) const { return origin + across * u + down * v; }
};

QuadFrame UnitFrame(const platform::UiScreenQuad& q) {
    return {q.corners[1], q.corners[2] - q.corners[1], q.corners[0] - q.corners[1]};
}

// What one draw-list item became: its triangles in the scratch list, the state they need, and the
// screen box they lie in.
struct Piece {
    UiBatch state;  // firstVertex and vertexCount index the scratch list
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

bool SameState(const UiBatch& a, const UiBatch& b) {
    return a.fill == b.fill && a.blended == b.blended && a.clipped == b.clipped &&
           (!a.clipped || (a.clipX == b.clipX && a.clipY == b.clipY && a.clipWidth == b.clipWidth &&
                           a.clipHeight == b.clipHeight));
}

// A pixel of margin when telling whether two pieces may share a pixel.
constexpr float kOverlapMargin = 1;

ScreenBox BoxOf(const Piece& p) {
    return {p.minX, p.minY, p.maxX, p.maxY};
}

class Emitter {
public:
    // Starts the triangles of `item`, filled as `fill`.
    void Begin(const UiDrawItem& item, UiFill fill) {
        Piece p;
        p.state.fill = fill;
        // A plain quad of full alpha covers what is under it exactly as blending would.
        p.state.blended = !(fill == UiFill::Solid && item.color.a >= 1);
        p.state.clipped = item.clipped;
        if (item.clipped) {
            p.state.clipX = static_cast<int>(std::floor(item.clipRect.x));
            p.state.clipY = static_cast<int>(std::floor(item.clipRect.y));
            p.state.clipWidth = static_cast<int>(std::ceil(item.clipRect.xMax())) - p.state.clipX;
            p.state.clipHeight = static_cast<int>(std::ceil(item.clipRect.yMax())) - p.state.clipY;
        }
        p.state.firstVertex = vertices_.size();
        pieces_.push_back(p);
    }

    void Triangle(Vec2 a, Vec2 b, Vec2 c, Vec2 ta, Vec2 tb, Vec2 tc, const Color& col) {
        Piece& piece = pieces_.back();
        for (auto [p, t] : {std::pair{a, ta}, std::pair{b, tb}, std::pair{c, tc}}) {
            if (piece.state.vertexCount == 0) {
                piece.minX = piece.maxX = p.x;
                piece.minY = piece.maxY = p.y;
            } else {
                piece.minX = std::min(piece.minX, p.x);
                piece.maxX = std::max(piece.maxX, p.x);
                piece.minY = std::min(piece.minY, p.y);
                piece.maxY = std::max(piece.maxY, p.y);
            }
            vertices_.push_back({p.x, p.y, t.x, t.y, col.r, col.g, col.b, col.a});
            ++piece.state.vertexCount;
        }
    }

    // Corners top-left, top-right, bottom-right, bottom-left, and their texture corners.
    void Quad(const Vec2 (&p)[4], Vec2 t0, Vec2 t1, const Color& col) {
        Vec2 tr{t1.x, t0.y}, bl{t0.x, t1.y};
        Triangle(p[0], p[1], p[2], t0, tr, t1, col);
        Triangle(p[0], p[2], p[3], t0, t1, bl, col);
    }

    // Every pixel of a plain rectangle that an opaque plain rectangle drawn later covers would be
    // painted over whatever it became, so those parts are not drawn at all: on a software
    // rasteriser a translucent panel under a row of opaque buttons costs a blend for each pixel.
    // Also gathers the opaque rectangles for `out`, where the scene need not be stretched either.
    void CutHiddenParts(UiGeometry& out, HiddenParts hidden) {
        out.opaqueRects.clear();
        std::vector<bool> rect(pieces_.size());
        std::vector<ScreenBox> covers;  // what each opaque rectangle hides, in list order
        std::vector<size_t> coverOf;    // the piece each of those is
        for (size_t i = 0; i < pieces_.size(); ++i) {
            rect[i] = IsPlainRect(pieces_[i]);
            if (!rect[i] || pieces_[i].state.blended) continue;
            ScreenBox covered = BoxOf(pieces_[i]);
            const UiBatch& s = pieces_[i].state;
            if (s.clipped)
                covered = Intersection(covered, {static_cast<float>(s.clipX), static_cast<float>(s.clipY),
                                                 static_cast<float>(s.clipX + s.clipWidth),
                                                 static_cast<float>(s.clipY + s.clipHeight)});
            if (covered.empty()) continue;
            covers.push_back(covered);
            coverOf.push_back(i);
            out.opaqueRects.push_back(
                {covered.minX, covered.minY, covered.maxX - covered.minX, covered.maxY - covered.minY});
        }
        if (hidden == HiddenParts::Keep) return;
        std::vector<ScreenBox> later, parts;
        for (size_t i = 0; i < pieces_.size(); ++i) {
            if (!rect[i]) continue;
            Piece& piece = pieces_[i];
            const ScreenBox box = BoxOf(piece);
            later.clear();
            for (size_t c = 0; c < covers.size(); ++c)
                if (coverOf[c] > i && !Intersection(box, covers[c]).empty()) later.push_back(covers[c]);
            // A rectangle cut into many slivers would cost more triangles than the pixels it saves.
            constexpr size_t kMostParts = 8;
            if (later.empty() || !SubtractAll(box, later, kMostParts, parts)) continue;
            const UiVertex model = vertices_[piece.state.firstVertex];
            piece.state.firstVertex = vertices_.size();
            piece.state.vertexCount = 0;
            for (const ScreenBox& b : parts) {
                const Vec2 tl{b.minX, b.minY}, tr{b.maxX, b.minY}, br{b.maxX, b.maxY}, bl{b.minX, b.maxY};
                for (Vec2 p : {tl, tr, br, tl, br, bl}) {
                    UiVertex v = model;
                    v.x = p.x;
                    v.y = p.y;
                    vertices_.push_back(v);
                    ++piece.state.vertexCount;
                }
            }
        }
    }

    // Gathers the pieces into as few batches as the draw order allows (draw_order_batches.h).
    void Finish(UiGeometry& out) {
        std::vector<size_t> drawn;
        for (size_t i = 0; i < pieces_.size(); ++i)
            if (pieces_[i].state.vertexCount > 0) drawn.push_back(i);
        const auto batches = GatherInDrawOrder(
            drawn.size(), [&](size_t k) -> const UiBatch& { return pieces_[drawn[k]].state; },
            [&](size_t k) {
                const Piece& p = pieces_[drawn[k]];
                return PieceBox{p.minX, p.minY, p.maxX, p.maxY};
            },
            SameState, kOverlapMargin);
        out.vertices.clear();
        out.batches.clear();
        out.vertices.reserve(vertices_.size());
        for (const std::vector<size_t>& members : batches) {
            UiBatch batch = pieces_[drawn[members.front()]].state;
            batch.firstVertex = out.vertices.size();
            for (size_t k : members) {
                const UiBatch& s = pieces_[drawn[k]].state;
                out.vertices.insert(
                    out.vertices.end(), vertices_.begin() + static_cast<ptrdiff_t>(s.firstVertex),
                    vertices_.begin() + static_cast<ptrdiff_t>(s.firstVertex + s.vertexCount));
            }
            batch.vertexCount = out.vertices.size() - batch.firstVertex;
            out.batches.push_back(batch);
        }
    }

private:
    // A plain quad standing straight: two triangles whose corners are all corners of its box.
    bool IsPlainRect(const Piece& p) const {
        if (p.state.fill != UiFill::Solid || p.state.vertexCount != 6 ||
            !(p.minX < p.maxX && p.minY < p.maxY))
            return false;
        for (size_t v = p.state.firstVertex; v < p.state.firstVertex + 6; ++v) {
            const UiVertex& q = vertices_[v];
            if ((q.x != p.minX && q.x != p.maxX) || (q.y != p.minY && q.y != p.maxY)) return false;
        }
        return true;
    }

    std::vector<UiVertex> vertices_;
    std::vector<Piece> pieces_;
};

void EmitImage(const UiDrawItem& item, SpriteAtlas* sprites, Emitter& emit) {
    const platform::ImageFill& fill = item.fill;
    float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    // Blended by its alpha, a transparent image leaves every pixel as it was (hidden hit areas,
    // faded-out panels): the rasteriser need not visit them.
    if (amount <= 0 || !(item.color.a > 0)) return;
    QuadFrame f = UnitFrame(item.quad);
    const SpriteCell* cell = sprites && !item.sprite.empty() ? sprites->Cell(item.sprite) : nullptr;
    emit.Begin(item, cell ? UiFill::Sprite : UiFill::Solid);
    // The texture point of a point of the rect (`u` from the left, `v` from the top), so a partly
    // filled sprite shows the matching part of its picture.
    auto tex = [&](Vec2 unit) {
        if (!cell) return Vec2(0.0f);
        return Vec2(cell->u0 + (cell->u1 - cell->u0) * unit.x, cell->v0 + (cell->v1 - cell->v0) * unit.y);
    };
    if (fill.method == ImageFillMethod::Radial360 && amount < 1) {
        Vec2 start = fill.origin == ImageFillOrigin::Bottom ? Vec2(0, 1)
                     : fill.origin == ImageFillOrigin::Left ? Vec2(-1, 0)
                     : fill.origin == ImageFillOrigin::Top  ? Vec2(0, -1)
                                                            : Vec2(1, 0);
        float sweep = amount * 2 * std::numbers::pi_v<float>;
        float turn = fill.clockwise ? 1.0f : -1.0f;  // clockwise as seen, with v growing down
        auto edgePoint = [&](float angle) {
            float c = std::cos(angle * turn), s = std::sin(angle * turn);
            Vec2 d{start.x * c - start.y * s, start.x * s + start.y * c};
            return Vec2(0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y)));
        };
        // The square's corners lie at odd multiples of 45° from an edge's middle, so stepping by
        // 45° keeps every piece of the outline straight.
        const float step = std::numbers::pi_v<float> / 4;
        Vec2 centre = f.At(0.5f, 0.5f);
        Vec2 previous = edgePoint(0);
        for (float a = step;; a += step) {
            float angle = std::min(a, sweep);
            Vec2 next = edgePoint(angle);
            emit.Triangle(centre, f.At(previous.x, previous.y), f.At(next.x, next.y), tex(Vec2(0.5f)),
                          tex(previous), tex(next), item.color);
            previous = next;
            if (angle >= sweep) break;
        }
        return;
    }
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (fill.method == ImageFillMethod::Horizontal) {
        if (fill.origin == ImageFillOrigin::Right)
            u0 = 1 - amount;
        else
            u1 = amount;
    } else if (fill.method == ImageFillMethod::Vertical) {
        if (fill.origin == ImageFillOrigin::Top)
            v1 = amount;
        else
            v0 = 1 - amount;
    }
    Vec2 p[4] = {f.At(u0, v0), f.At(u1, v0), f.At(u1, v1), f.At(u0, v1)};
    emit.Quad(p, tex({u0, v0}), tex({u1, v1}), item.color);
}

// The node's own rect size in canvas units (the one its text was laid out in) and its canvas's
// pixels per unit.
struct LocalBox {
    Vec2 size{0.0f};
    float canvasScale = 1;
};

LocalBox LocalBoxOf(const UiDrawItem& item) {
    LocalBox box;
    bool sized = false;
    for (platform::Transform* t = item.node ? &item.node->transform() : nullptr; t; t = t->parent()) {
        platform::GameObject& o = t->gameObject();
        if (!sized)
            if (auto* rt = o.GetComponent<platform::RectTransform>()) {
                box.size = rt->LocalRect().size();
                sized = true;
            }
        if (auto* canvas = o.GetComponent<platform::UiCanvas>()) {
            box.canvasScale = canvas->scaleFactor();
            if (!sized) box.size = canvas->rect().size();
            sized = true;
            break;
        }
    }
    if (!sized) box.size = item.quad.size;
    return box;
}

// One glyph with its pen at `x` on `baseline`, both in the node's canvas units.
void EmitGlyph(char32_t cp, const platform::TextRun& run, float x, float baseline, float pixelsPerUnit,
               FontLibrary& fonts, const QuadFrame& f, Emitter& emit) {
    const AtlasGlyph& a = fonts.Glyph(cp, run.size * pixelsPerUnit);
    if (!a.visible || !(run.color.a > 0)) return;
    float top = baseline + a.y0 * run.size, bottom = baseline + a.y1 * run.size;
    float slantTop = run.italic ? (baseline - top) * kItalicSlant : 0;
    float slantBottom = run.italic ? (baseline - bottom) * kItalicSlant : 0;
    int copies = run.bold ? 2 : 1;
    for (int c = 0; c < copies; ++c) {
        float left = x + a.x0 * run.size + static_cast<float>(c) * kBoldOffsetEm * run.size;
        float right = left + (a.x1 - a.x0) * run.size;
        Vec2 p[4] = {f.At(left + slantTop, top), f.At(right + slantTop, top),
                     f.At(right + slantBottom, bottom), f.At(left + slantBottom, bottom)};
        emit.Quad(p, {a.u0, a.v0}, {a.u1, a.v1}, run.color);
    }
}

// A letter drawn as a sprite (TextRun::sprite): the square it takes and the sprite's texture.
struct LetterSprite {
    Vec2 corners[4];
    const SpriteCell* cell;
    float alpha;
};

void EmitText(const UiDrawItem& item, FontLibrary& fonts, const platform::TextMeasurer& measurer,
              SpriteAtlas* sprites, Emitter& emit) {
    LocalBox box = LocalBoxOf(item);
    // Axes that step one canvas unit right and down along the turned, scaled quad.
    const platform::UiScreenQuad& q = item.quad;
    float radians = q.rotationDegrees * std::numbers::pi_v<float> / 180;
    Vec2 right{std::cos(radians), -std::sin(radians)}, downward{std::sin(radians), std::cos(radians)};
    QuadFrame f;
    f.origin = q.corners[1];
    f.across = box.size.x > 0 ? (q.corners[2] - q.corners[1]) / box.size.x : right * box.canvasScale;
    f.down = box.size.y > 0 ? (q.corners[0] - q.corners[1]) / box.size.y : downward * box.canvasScale;
    float pixelsPerUnit = glm::length(f.down);

    platform::TextLayout layout =
        platform::LayoutText(item.runs, item.wrap ? box.size.x : platform::kNoWrap, measurer, item.fontSize);
    struct Glyph {
        char32_t cp;
        size_t run;
    };
    std::vector<Glyph> glyphs;
    for (size_t r = 0; r < item.runs.size(); ++r)
        for (char32_t cp : platform::DecodeUtf8(item.runs[r].text)) glyphs.push_back({cp, r});

    std::vector<LetterSprite> letterSprites;

    Vec2 align = platform::AlignmentFraction(item.alignment);
    float middleEm = (fonts.ascentEm() + fonts.descentEm()) * 0.5f;
    float y = (box.size.y - layout.height) * align.y;
    for (const platform::TextLine& line : layout.lines) {
        float x = (box.size.x - line.width) * align.x;
        float lineSize = line.height / measurer.LineHeight(1.0f);
        float baseline = y + line.height * 0.5f + middleEm * lineSize;
        size_t end = std::min(glyphs.size(), line.firstGlyph + line.glyphCount);
        for (size_t k = line.firstGlyph; k < end; ++k) {
            const Glyph& g = glyphs[k];
            if (g.cp == U'\n') continue;
            const platform::TextRun& run = item.runs[g.run];
            if (!run.sprite.empty()) {
                const float side = measurer.LineHeight(run.size);
                const SpriteCell* cell = sprites && run.color.a > 0 ? sprites->Cell(run.sprite) : nullptr;
                if (cell) {
                    // The square layout gave it, centred on the line when a taller run shares it.
                    const float top = y + (line.height - side) * 0.5f;
                    letterSprites.push_back(
                        {{f.At(x, top), f.At(x + side, top), f.At(x + side, top + side), f.At(x, top + side)},
                         cell,
                         run.color.a});
                } else {
                    // Without its sprite (no atlas, or a full one this frame) the letter itself
                    // shows, centred in its square.
                    const float glyphWidth = measurer.Advance(g.cp, run.size, run.bold, run.italic);
                    EmitGlyph(g.cp, run, x + (side - glyphWidth) * 0.5f, baseline, pixelsPerUnit, fonts, f,
                              emit);
                }
                x += side;
                continue;
            }
            EmitGlyph(g.cp, run, x, baseline, pixelsPerUnit, fonts, f, emit);
            x += measurer.Advance(g.cp, run.size, run.bold, run.italic);
        }
        y += line.height;
    }
    if (letterSprites.empty()) return;
    // The sprites' own colours show; only the label's fading (its alpha) carries over.
    emit.Begin(item, UiFill::Sprite);
    for (const LetterSprite& l : letterSprites)
        emit.Quad(l.corners, {l.cell->u0, l.cell->v0}, {l.cell->u1, l.cell->v1}, Color{1, 1, 1, l.alpha});
}

}  // namespace

void BuildUiGeometry(const std::vector<UiDrawItem>& items, FontLibrary& fonts,
                     const platform::TextMeasurer& measurer, SpriteAtlas* sprites, UiGeometry& out,
                     HiddenParts hidden) {
    Emitter emit;
    for (const UiDrawItem& item : items) {
        if (item.kind == UiDrawItem::Kind::Image) {
            EmitImage(item, sprites, emit);
        } else {
            emit.Begin(item, UiFill::Glyph);
            EmitText(item, fonts, measurer, sprites, emit);
        }
    }
    emit.CutHiddenParts(out, hidden);
    emit.Finish(out);
}

}  // namespace kaltor::sdl
