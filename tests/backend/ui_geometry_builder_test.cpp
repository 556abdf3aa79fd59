// What the UI geometry leaves out must be what could not show: a wholly transparent image changes
// no pixel under alpha blending, while a faint one still must be drawn; and blending may only be
// skipped where it would change nothing.

#include "backend/sdl/ui_geometry_builder.h"
#include "backend/sdl/font_library.h"
#include "backend/sdl/font_text_measurer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

}  // namespace
}  // namespace kaltor::sdl
