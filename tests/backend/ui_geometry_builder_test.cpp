// What the UI geometry leaves out must be what could not show: a wholly transparent image changes
// no pixel under alpha blending, while a faint one still must be drawn; and blending may only be
// skipped where it would change nothing.

#include "backend/sdl/ui_geometry_builder.h"
#include "backend/sdl/font_library.h"
#include "backend/sdl/font_text_measurer.h"
#include "backend/sdl/sprite_atlas.h"
#include "platform/ui/text_letter_sprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kaltor::sdl {
namespace {

platform::UiDrawItem Square(platform::Color color, float fillAmount = 1) {
    platform::UiDrawItem item;
    item.kind = platform::UiDrawItem::Kind::Image;
    item.color = color;
    item.fill.amount = fillAmount;
    item.quad.center = {50, 50};
    item.quad.size = {40, 40};
    item.quad.corners = {platform::Vec2{30, 70}, platform::Vec2{30, 30}, platform::Vec2{70, 30},
                         platform::Vec2{70, 70}};
    return item;
}

TEST(UiGeometryBuilderTest, SkipsOnlyImagesThatCannotChangeAPixel) {
    std::string error;
    std::shared_ptr<FontLibrary> fonts = FontLibrary::Load({}, error);
    if (!fonts) GTEST_SKIP() << "fonts missing here: " << error;
    FontTextMeasurer measurer(fonts);
    struct Case {
        const char* what;
        platform::UiDrawItem item;
        size_t vertices;
    };
    const Case cases[] = {
        {"opaque", Square({1, 0, 0, 1}), 6},
        {"faint but visible", Square({1, 0, 0, 0.02f}), 6},
        {"wholly transparent", Square({1, 0, 0, 0}), 0},
        {"empty fill", Square({1, 0, 0, 1}, 0), 0},
    };
    for (const Case& c : cases) {
        UiGeometry out;
        BuildUiGeometry({c.item}, *fonts, measurer, nullptr, out);
        EXPECT_EQ(out.vertices.size(), c.vertices) << c.what;
    }
    // Leaving a transparent image out keeps the batches of what surrounds it whole.
    UiGeometry out;
    BuildUiGeometry({Square({1, 0, 0, 1}), Square({0, 0, 0, 0}), Square({0, 1, 0, 1})}, *fonts, measurer,
                    nullptr, out);
    ASSERT_EQ(out.batches.size(), 1u);
    EXPECT_EQ(out.batches[0].vertexCount, 12u);
}

// Blending is skipped only where it could change nothing: a plain quad of full alpha.
TEST(UiGeometryBuilderTest, OnlyFullyOpaquePlainQuadsSkipBlending) {
    std::string error;
    std::shared_ptr<FontLibrary> fonts = FontLibrary::Load({}, error);
    if (!fonts) GTEST_SKIP() << "fonts missing here: " << error;
    FontTextMeasurer measurer(fonts);
    UiGeometry out;
    BuildUiGeometry(
        {Square({1, 0, 0, 1}), Square({0, 1, 0, 1}), Square({0, 0, 1, 0.99f}), Square({1, 1, 1, 1})}, *fonts,
        measurer, nullptr, out);
    ASSERT_EQ(out.batches.size(), 3u);
    EXPECT_FALSE(out.batches[0].blended);
    EXPECT_EQ(out.batches[0].vertexCount, 12u);  // the two opaque squares share a batch
    EXPECT_TRUE(out.batches[1].blended);
    EXPECT_FALSE(out.batches[2].blended);
}

// A label whose rect is (0, 0) to (200, 40) on the screen, one canvas unit a pixel, its text at the
// top left.
platform::UiDrawItem Label(std::vector<platform::TextRun> runs) {
    platform::UiDrawItem item;
    item.kind = platform::UiDrawItem::Kind::Text;
    item.quad.center = {100, 20};
    item.quad.size = {200, 40};
    item.quad.corners = {platform::Vec2{0, 40}, platform::Vec2{0, 0}, platform::Vec2{200, 0},
                         platform::Vec2{200, 40}};
    item.runs = std::move(runs);
    item.fontSize = 20;
    item.wrap = false;
    return item;
}

struct Span {
    float minX, maxX, minY, maxY;
};

Span SpanOf(const UiGeometry& out, const UiBatch& batch) {
    Span s{1e9f, -1e9f, 1e9f, -1e9f};
    for (size_t v = batch.firstVertex; v < batch.firstVertex + batch.vertexCount; ++v) {
        s.minX = std::min(s.minX, out.vertices[v].x);
        s.maxX = std::max(s.maxX, out.vertices[v].x);
        s.minY = std::min(s.minY, out.vertices[v].y);
        s.maxY = std::max(s.maxY, out.vertices[v].y);
    }
    return s;
}

// A mapped letter becomes a sprite quad filling the square layout gave it, in the sprite's own
// colours at the label's alpha; the glyphs after it start past that square.
TEST(UiGeometryBuilderTest, LettersMappedToSpritesDrawAsSpriteQuads) {
    std::string error;
    std::shared_ptr<FontLibrary> fonts = FontLibrary::Load({}, error);
    if (!fonts) GTEST_SKIP() << "fonts missing here: " << error;
    FontTextMeasurer measurer(fonts);
    SpriteAtlas sprites;
    const platform::Color gold{0.96f, 0.77f, 0.26f, 0.5f};
    const std::vector<platform::TextRun> runs =
        platform::SplitLetterSprites(platform::PlainRuns("c10", gold, 20), {{U'c', "UI/coin"}});
    UiGeometry out;
    BuildUiGeometry({Label(runs)}, *fonts, measurer, &sprites, out);

    const float side = measurer.LineHeight(20);
    std::vector<const UiBatch*> spriteBatches, glyphBatches;
    for (const UiBatch& b : out.batches)
        (b.fill == UiFill::Sprite ? spriteBatches : glyphBatches).push_back(&b);
    ASSERT_EQ(spriteBatches.size(), 1u);
    ASSERT_EQ(spriteBatches[0]->vertexCount, 6u) << "one quad for the one mapped letter";
    const Span icon = SpanOf(out, *spriteBatches[0]);
    EXPECT_FLOAT_EQ(icon.minX, 0);
    EXPECT_FLOAT_EQ(icon.maxX, side);
    EXPECT_FLOAT_EQ(icon.minY, 0);
    EXPECT_FLOAT_EQ(icon.maxY, side);
    for (size_t v = spriteBatches[0]->firstVertex; v < spriteBatches[0]->firstVertex + 6; ++v) {
        const UiVertex& vertex = out.vertices[v];
        EXPECT_EQ((platform::Color{vertex.r, vertex.g, vertex.b, vertex.a}),
                  (platform::Color{1, 1, 1, 0.5f}));
    }
    const SpriteCell* cell = sprites.Cell("UI/coin");
    ASSERT_NE(cell, nullptr);
    const UiVertex& corner = out.vertices[spriteBatches[0]->firstVertex];
    EXPECT_TRUE((corner.u == cell->u0 || corner.u == cell->u1) &&
                (corner.v == cell->v0 || corner.v == cell->v1))
        << "the quad shows the coin's cell";

    ASSERT_EQ(glyphBatches.size(), 1u);
    EXPECT_EQ(glyphBatches[0]->vertexCount, 12u) << "the two digits, the letter not among them";
    EXPECT_GE(SpanOf(out, *glyphBatches[0]).minX, side - 1) << "the digits start past the icon";

    // Without an atlas the letter itself shows, in the square it was measured as.
    UiGeometry plain;
    BuildUiGeometry({Label(runs)}, *fonts, measurer, nullptr, plain);
    ASSERT_EQ(plain.batches.size(), 1u);
    EXPECT_EQ(plain.batches[0].fill, UiFill::Glyph);
    EXPECT_EQ(plain.batches[0].vertexCount, 18u);
    const Span letters = SpanOf(plain, plain.batches[0]);
    EXPECT_GT(letters.minX, 0) << "the letter is centred in its square";
}

}  // namespace
}  // namespace kaltor::sdl
