#include "backend/sdl/world_quad_builder.h"

#include "backend/sdl/draw_order_batches.h"
#include "backend/sdl/font_library.h"
#include "backend/sdl/sprite_atlas.h"
#include "platform/ui/ui_utf8.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kaltor::sdl {

namespace {

using platform::RenderItem;
using platform::RenderKind;

constexpr float kLineEms = 1.2f;  // as the UI's text measurer sets lines

// Where an item stands and the two directions its local x and y run in world space, scale included.
struct Placement {
    glm::vec3 origin{0.0f};
    glm::vec3 right{1, 0, 0};
    glm::vec3 up{0, 1, 0};
    float depth = 0;  // along the camera's forward axis
};

Placement PlacementOf(const RenderItem& item, const WorldQuadCamera& camera) {
    Placement p;
    p.origin = glm::vec3(item.world[3]);
    p.depth = (camera.view * glm::vec4(p.origin, 1.0f)).z;
    if (item.faceCamera) {
        // The rows of the view's rotation are the camera's axes in world space.
        glm::vec3 cameraRight(camera.view[0][0], camera.view[1][0], camera.view[2][0]);
        glm::vec3 cameraUp(camera.view[0][1], camera.view[1][1], camera.view[2][1]);
        p.right = glm::normalize(cameraRight) * glm::length(glm::vec3(item.world[0]));
        p.up = glm::normalize(cameraUp) * glm::length(glm::vec3(item.world[1]));
    } else {
        p.right = glm::vec3(item.world[0]);
        p.up = glm::vec3(item.world[1]);
    }
    return p;
}

// Collects each item's quads as one piece with its box on the screen, then gathers the pieces
// into batches (draw_order_batches.h).
class Emitter {
public:
    explicit Emitter(const WorldQuadCamera& camera) : camera_(camera) {}

    void Begin(WorldQuadFill fill) { pieces_.push_back({fill, vertices_.size(), 0}); }

    // A quad in the item's plane from local (x0, y0) at the bottom left to (x1, y1) at the top right;
    // (u0, v0) is the texture's top left.
    void Quad(const Placement& p, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
              float v1, const platform::Color& c) {
        auto at = [&](float x, float y) { return p.origin + p.right * x + p.up * y; };
        const glm::vec3 corners[4] = {at(x0, y1), at(x1, y1), at(x1, y0), at(x0, y0)};
        const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
        for (int k : {0, 1, 2, 0, 2, 3}) {
            const glm::vec3& q = corners[k];
            vertices_.push_back({q.x, q.y, q.z, us[k], vs[k], c.r, c.g, c.b, c.a});
        }
        pieces_.back().count += 6;
    }

    void Finish(WorldQuadGeometry& out) const {
        std::vector<size_t> drawn;
        for (size_t i = 0; i < pieces_.size(); ++i)
            if (pieces_[i].count > 0) drawn.push_back(i);
        std::vector<PieceBox> boxes;
        boxes.reserve(drawn.size());
        for (size_t i : drawn) boxes.push_back(BoxOf(pieces_[i]));
        const float margin = camera_.targetPixel / std::max(camera_.pixelsPerUnitAtDepthOne, 1e-6f);
        const auto batches = GatherInDrawOrder(
            drawn.size(), [&](size_t k) { return pieces_[drawn[k]].fill; },
            [&](size_t k) -> const PieceBox& { return boxes[k]; },
            [](WorldQuadFill a, WorldQuadFill b) { return a == b; }, margin);
        out.vertices.reserve(vertices_.size());
        for (const std::vector<size_t>& members : batches) {
            WorldQuadBatch batch{out.vertices.size(), 0, pieces_[drawn[members.front()]].fill};
            for (size_t k : members) {
                const Piece& piece = pieces_[drawn[k]];
                out.vertices.insert(out.vertices.end(),
                                    vertices_.begin() + static_cast<ptrdiff_t>(piece.first),
                                    vertices_.begin() + static_cast<ptrdiff_t>(piece.first + piece.count));
            }
            batch.vertexCount = out.vertices.size() - batch.firstVertex;
            out.batches.push_back(batch);
        }
    }

private:
    struct Piece {
        WorldQuadFill fill;
        size_t first, count;
    };

    // In the screen's directions through the eye (x / z and y / z of camera space), which the
    // projection takes to pixels by one increasing map per axis; a piece reaching behind the near
    // plane may cover any pixel, so its box is everything.
    PieceBox BoxOf(const Piece& piece) const {
        constexpr float kAll = std::numeric_limits<float>::max();
        PieceBox box{kAll, kAll, -kAll, -kAll};
        for (size_t v = piece.first; v < piece.first + piece.count; ++v) {
            const WorldVertex& w = vertices_[v];
            const glm::vec3 eye = glm::vec3(camera_.view * glm::vec4(w.x, w.y, w.z, 1.0f));
            if (!(eye.z > camera_.nearClip)) return {-kAll, -kAll, kAll, kAll};
            const float sx = eye.x / eye.z, sy = eye.y / eye.z;
            box = {std::min(box.minX, sx), std::min(box.minY, sy), std::max(box.maxX, sx),
                   std::max(box.maxY, sy)};
        }
        return box;
    }

    const WorldQuadCamera& camera_;
    std::vector<WorldVertex> vertices_;
    std::vector<Piece> pieces_;
};

void EmitSprite(const RenderItem& item, const Placement& p, SpriteAtlas& sprites, Emitter& emit) {
    const SpriteCell* cell = sprites.Cell(item.name);
    if (!cell) return;  // the atlas is full this frame; it starts over before the next
    float u0 = cell->u0, u1 = cell->u1, v0 = cell->v0, v1 = cell->v1;
    if (item.flipX) std::swap(u0, u1);
    if (item.flipY) std::swap(v0, v1);
    emit.Begin(WorldQuadFill::Sprite);
    emit.Quad(p, -0.5f, -0.5f, 0.5f, 0.5f, u0, v0, u1, v1, item.color);
}

void EmitText(const RenderItem& item, const Placement& p, const WorldQuadCamera& camera, FontLibrary& fonts,
              Emitter& emit) {
    std::vector<std::vector<char32_t>> lines(1);
    for (char32_t cp : platform::DecodeUtf8(item.text)) {
        if (cp == U'\r') continue;
        if (cp == U'\n')
            lines.emplace_back();
        else
            lines.back().push_back(cp);
    }
    const float lineHeight = item.size;
    const float em = lineHeight / kLineEms;
    // The glyphs are rasterised at the bucket that suits their height on the screen.
    const float pixelSize =
        em * glm::length(p.up) * camera.pixelsPerUnitAtDepthOne / std::max(p.depth, 1e-3f);
    const float middleEm = (fonts.ascentEm() + fonts.descentEm()) * 0.5f;
    emit.Begin(WorldQuadFill::Glyph);
    float lineCentre = lineHeight * static_cast<float>(lines.size() - 1) * 0.5f;
    for (const std::vector<char32_t>& line : lines) {
        float width = 0;
        for (char32_t cp : line) width += fonts.AdvanceEm(cp, false) * em;
        float x = -width * 0.5f;
        const float baseline = lineCentre - middleEm * em;
        for (char32_t cp : line) {
            const AtlasGlyph& g = fonts.Glyph(cp, pixelSize);
            // Glyph boxes run y down from the baseline; the item's y runs up.
            if (g.visible)
                emit.Quad(p, x + g.x0 * em, baseline - g.y1 * em, x + g.x1 * em, baseline - g.y0 * em, g.u0,
                          g.v0, g.u1, g.v1, item.color);
            x += fonts.AdvanceEm(cp, false) * em;
        }
        lineCentre -= lineHeight;
    }
}

}  // namespace

void BuildWorldQuads(const std::vector<RenderItem>& items, const WorldQuadCamera& camera, FontLibrary& fonts,
                     SpriteAtlas& sprites, WorldQuadGeometry& out) {
    out.vertices.clear();
    out.batches.clear();
    struct Entry {
        const RenderItem* item;
        Placement placement;
    };
    std::vector<Entry> entries;
    for (const RenderItem& item : items) {
        const bool sprite = item.kind == RenderKind::Sprite && !item.name.empty();
        const bool text = item.kind == RenderKind::Text && !item.text.empty() && item.size > 0;
        if (!(sprite || text) || item.color.a <= 0) continue;
        Placement p = PlacementOf(item, camera);
        // Behind the camera nothing of it can show (items are a few units wide at most).
        if (p.depth + glm::length(p.right) + glm::length(p.up) < camera.nearClip) continue;
        entries.push_back({&item, p});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.item->sortingOrder != b.item->sortingOrder) return a.item->sortingOrder < b.item->sortingOrder;
        return a.placement.depth > b.placement.depth;
    });
    Emitter emit(camera);
    for (const Entry& e : entries) {
        if (e.item->kind == RenderKind::Sprite)
            EmitSprite(*e.item, e.placement, sprites, emit);
        else
            EmitText(*e.item, e.placement, camera, fonts, emit);
    }
    emit.Finish(out);
}

}  // namespace kaltor::sdl
