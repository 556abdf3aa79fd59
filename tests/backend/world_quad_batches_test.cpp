// The sprites and texts standing in the world share draw calls across the list where no two of
// them that could cover one pixel change order; where they could, the list's order holds.

#include "backend/sdl/font_library.h"
#include "backend/sdl/sprite_atlas.h"
#include "backend/sdl/world_quad_builder.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kaltor::sdl {
namespace {

platform::RenderItem Label(bool sprite, float x, float depth, int sortingOrder = 0, float scale = 0.6f) {
    platform::RenderItem item;
    item.kind = sprite ? platform::RenderKind::Sprite : platform::RenderKind::Text;
    if (sprite)
        item.name = "UI/coin";
    else
        item.text = "12";
    item.size = 1;
    item.world = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(x, 0, depth)), glm::vec3(scale));
    item.faceCamera = true;
    item.sortingOrder = sortingOrder;
    return item;
}

class WorldQuadBatches : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        fonts = FontLibrary::Load({}, error);
        if (!fonts) GTEST_SKIP() << "fonts missing here: " << error;
        camera.pixelsPerUnitAtDepthOne = 480;  // the camera looks along +z from the origin
        camera.targetPixel = 2;
    }
    std::vector<WorldQuadFill> FillsOf(const std::vector<platform::RenderItem>& items) {
        WorldQuadGeometry out;
        BuildWorldQuads(items, camera, *fonts, sprites, out);
        std::vector<WorldQuadFill> fills;
        size_t vertices = 0;
        for (const WorldQuadBatch& b : out.batches) {
            EXPECT_EQ(b.firstVertex, vertices) << "batches follow one another";
            vertices += b.vertexCount;
            fills.push_back(b.fill);
        }
        EXPECT_EQ(vertices, out.vertices.size());
        return fills;
    }
    std::shared_ptr<FontLibrary> fonts;
    SpriteAtlas sprites;
    WorldQuadCamera camera;
};

constexpr WorldQuadFill kSprite = WorldQuadFill::Sprite, kGlyph = WorldQuadFill::Glyph;

TEST_F(WorldQuadBatches, PickupsApartShareOneBatchOfIconsAndOneOfCounts) {
    std::vector<platform::RenderItem> items;
    for (int i = 0; i < 10; ++i) {
        const float x = static_cast<float>(i - 5) * 2.5f, depth = 20 - static_cast<float>(i) * 0.1f;
        items.push_back(Label(true, x, depth));
        items.push_back(Label(false, x + 0.7f, depth));
    }
    EXPECT_EQ(FillsOf(items), (std::vector<WorldQuadFill>{kSprite, kGlyph}));
}

TEST_F(WorldQuadBatches, LabelsOnTopOfOneAnotherKeepTheirOrder) {
    std::vector<platform::RenderItem> items;
    for (int i = 0; i < 4; ++i) {
        items.push_back(Label(true, 0, 20 - static_cast<float>(i) * 0.1f));
        items.push_back(Label(false, 0.1f, 20 - static_cast<float>(i) * 0.1f - 0.05f));
    }
    EXPECT_EQ(FillsOf(items), (std::vector<WorldQuadFill>{kSprite, kGlyph, kSprite, kGlyph, kSprite, kGlyph,
                                                          kSprite, kGlyph}));
}

// Pieces closer than a pixel of the target they are drawn into may share one of its pixels.
TEST_F(WorldQuadBatches, PiecesWithinATargetPixelCountAsOverlapping) {
    const platform::RenderItem count = Label(false, 0, 20);
    WorldQuadGeometry alone;
    BuildWorldQuads({count}, camera, *fonts, sprites, alone);
    ASSERT_FALSE(alone.vertices.empty());
    float right = alone.vertices.front().x;
    for (const WorldVertex& v : alone.vertices) right = std::max(right, v.x);
    // An icon (0.6 wide) whose left edge is 1.5 window pixels right of the count's, at depth 20.
    const float gap = 1.5f * 20 / camera.pixelsPerUnitAtDepthOne;
    const std::vector<platform::RenderItem> items = {Label(true, -8, 20), count,
                                                     Label(true, right + gap + 0.3f, 20)};
    camera.targetPixel = 1;  // drawn at the window's size the two share no pixel
    EXPECT_EQ(FillsOf(items), (std::vector<WorldQuadFill>{kSprite, kGlyph}));
    camera.targetPixel = 2;  // at half its size they may
    EXPECT_EQ(FillsOf(items), (std::vector<WorldQuadFill>{kSprite, kGlyph, kSprite}));
}

// A label reaching behind the eye may cover any pixel: nothing later joins a batch before it.
TEST_F(WorldQuadBatches, ALabelAcrossTheNearPlaneMayCoverAnything) {
    const std::vector<platform::RenderItem> items = {Label(true, -6, 20, 0), Label(false, 0, 0.2f, 1, 1.0f),
                                                     Label(true, 6, 20, 2)};
    EXPECT_EQ(FillsOf(items), (std::vector<WorldQuadFill>{kSprite, kGlyph, kSprite}));
}

}  // namespace
}  // namespace kaltor::sdl
