// The atlas that keeps the UI's sprites: registered pixels win over a generated icon, a name is
// painted once, and a full atlas starts over only when asked.

#include "backend/sdl/sprite_atlas.h"
#include "assets/icons/icon_painter.h"
#include "assets/icons/icon_recipe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kaltor::sdl {
namespace {

constexpr int kSize = SpriteAtlas::kCellSize;

TEST(SpriteAtlasTest, RegisteredPixelsWinOverTheGeneratedIcon) {
    platform::Sprite red{"Bag/custom", 2, 2, std::vector<uint8_t>(16, 0), "", {}};
    for (size_t i = 0; i < 16; i += 4) red.pixels[i] = red.pixels[i + 3] = 255;
    SpriteAtlas atlas;
    atlas.SetLookup([&](std::string_view name) { return name == red.name ? &red : nullptr; });
    ASSERT_NE(atlas.Cell("Bag/custom"), nullptr);
    ASSERT_NE(atlas.Cell("Bag/icon_ring_1"), nullptr);
    auto uploads = atlas.TakeUploads();
    ASSERT_EQ(uploads.size(), 2u);
    for (size_t i = 0; i < uploads[0].pixels.size(); i += 4) {
        ASSERT_EQ(uploads[0].pixels[i], 255);
        ASSERT_EQ(uploads[0].pixels[i + 1], 0);
    }
    EXPECT_EQ(uploads[1].pixels, assets::PaintIcon(assets::DescribeIcon("Bag/icon_ring_1"), kSize));
    EXPECT_NE(uploads[0].x, uploads[1].x) << "two sprites share a cell";
}

TEST(SpriteAtlasTest, PaintsANameOnceAndStartsOverOnlyWhenFull) {
    // Fillers are registered one-pixel sprites, so filling the atlas paints no icons.
    platform::Sprite dot{"dot", 1, 1, {200, 100, 50, 255}, "", {}};
    SpriteAtlas atlas;
    atlas.SetLookup([&](std::string_view name) { return name.starts_with("Bag/filler_") ? &dot : nullptr; });
    const SpriteCell* first = atlas.Cell("Bag/sword_1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(atlas.Cell("Bag/sword_1"), first);
    EXPECT_EQ(atlas.TakeUploads().size(), 1u);
    EXPECT_GT(first->u1, first->u0);
    EXPECT_GT(first->v1, first->v0);

    for (size_t i = atlas.spritesPainted(); i < SpriteAtlas::kCapacity; ++i)
        ASSERT_NE(atlas.Cell("Bag/filler_" + std::to_string(i)), nullptr);
    atlas.TakeUploads();
    atlas.StartOverIfFull();
    EXPECT_EQ(atlas.spritesPainted(), SpriteAtlas::kCapacity) << "an atlas with room left was cleared";
    EXPECT_EQ(atlas.Cell("Bag/one_too_many"), nullptr);
    atlas.StartOverIfFull();
    EXPECT_EQ(atlas.spritesPainted(), 0u);
    EXPECT_NE(atlas.Cell("Bag/one_too_many"), nullptr);
}

}  // namespace
}  // namespace kaltor::sdl
