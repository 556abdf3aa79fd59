// The UI's batches may gather items of one kind from across the draw list, but no pixel may see two
// of its items in another order than the list's: a label drawn under its panel would vanish.

#include "backend/sdl/font_library.h"
#include "backend/sdl/font_text_measurer.h"
#include "backend/sdl/ui_geometry_builder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace kaltor::sdl {
namespace {

// An axis-aligned image whose red channel tells which item of the list it is (id / 255).
platform::UiDrawItem Box(int id, float x, float y, float w, float h, bool opaque) {
    platform::UiDrawItem item;
    item.kind = platform::UiDrawItem::Kind::Image;
    item.color = {static_cast<float>(id) / 255.0f, 0.5f, 0.5f, opaque ? 1.0f : 0.5f};
    item.quad.center = {x + w / 2, y + h / 2};
    item.quad.size = {w, h};
    // Bottom-left, top-left, top-right, bottom-right, with y growing down the screen.
    item.quad.corners = {platform::Vec2{x, y + h}, platform::Vec2{x, y}, platform::Vec2{x + w, y},
                         platform::Vec2{x + w, y + h}};
    return item;
}

int IdOf(const UiVertex& v) {
    return static_cast<int>(v.r * 255.0f + 0.5f);
}

bool Inside(float px, float py, const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    auto side = [&](const UiVertex& p, const UiVertex& q) {
        return (q.x - p.x) * (py - p.y) - (q.y - p.y) * (px - p.x);
    };
    const float d0 = side(a, b), d1 = side(b, c), d2 = side(c, a);
    const bool negative = d0 < 0 || d1 < 0 || d2<0, positive = d0> 0 || d1 > 0 || d2 > 0;
    return !(negative && positive);
}

// The items that cover the point, in the order the batches draw them.
std::vector<int> DrawnOrderAt(const UiGeometry& g, float px, float py) {
    std::vector<int> ids;
    for (const UiBatch& b : g.batches)
        for (size_t v = b.firstVertex; v + 3 <= b.firstVertex + b.vertexCount; v += 3) {
            const UiVertex &a = g.vertices[v], &c = g.vertices[v + 1], &d = g.vertices[v + 2];
            if (!Inside(px, py, a, c, d)) continue;
            const int id = IdOf(a);
            if (ids.empty() || ids.back() != id) ids.push_back(id);  // a quad's two triangles
        }
    return ids;
}

class UiBatchOrder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        fonts = FontLibrary::Load({}, error);
        if (!fonts) GTEST_SKIP() << "fonts missing here: " << error;
        measurer = std::make_unique<FontTextMeasurer>(fonts);
    }
    UiGeometry Build(const std::vector<platform::UiDrawItem>& items, HiddenParts hidden = HiddenParts::Keep) {
        UiGeometry out;
        BuildUiGeometry(items, *fonts, *measurer, nullptr, out, hidden);
        return out;
    }
    std::shared_ptr<FontLibrary> fonts;
    std::unique_ptr<FontTextMeasurer> measurer;
};

// Opaque and translucent boxes strewn over a screen, many overlapping.
std::vector<platform::UiDrawItem> StrewnBoxes(unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> position(0, 300), extent(4, 120);
    std::vector<platform::UiDrawItem> items;
    for (int id = 1; id <= 60; ++id)
        items.push_back(
            Box(id, position(random), position(random), extent(random), extent(random), random() % 2 == 0));
    return items;
}

// The boxes of the list over the point, in list order.
std::vector<int> ListedOrderAt(const std::vector<platform::UiDrawItem>& items, float px, float py) {
    std::vector<int> listed;
    for (size_t i = 0; i < items.size(); ++i) {
        const platform::Vec2 lo = items[i].quad.corners[1], hi = items[i].quad.corners[3];
        if (px >= lo.x && px <= hi.x && py >= lo.y && py <= hi.y) listed.push_back(static_cast<int>(i) + 1);
    }
    return listed;
}

// The colour a pixel ends with when these boxes are blended over it in this order (one channel,
// a value of its own for each box).
float Blended(const std::vector<platform::UiDrawItem>& items, const std::vector<int>& ids) {
    float value = 0;
    for (int id : ids) {
        const float alpha = items[static_cast<size_t>(id - 1)].color.a;
        value = value * (1 - alpha) + static_cast<float>((id * 37) % 101) / 100.0f * alpha;
    }
    return value;
}

// At every sampled pixel the boxes over it are drawn in list order, and every box is drawn once.
TEST_F(UiBatchOrder, EveryPixelSeesItsItemsInListOrder) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const std::vector<platform::UiDrawItem> items = StrewnBoxes(seed);
        const UiGeometry g = Build(items);
        std::vector<int> quads(61, 0);
        for (size_t v = 0; v < g.vertices.size(); v += 6) ++quads[static_cast<size_t>(IdOf(g.vertices[v]))];
        for (int id = 1; id <= 60; ++id) ASSERT_EQ(quads[static_cast<size_t>(id)], 1) << "seed " << seed;
        for (float py = 0.5f; py < 420; py += 3)
            for (float px = 0.5f; px < 420; px += 3)
                ASSERT_EQ(DrawnOrderAt(g, px, py), ListedOrderAt(items, px, py))
                    << "seed " << seed << " at " << px << "," << py;
    }
}

// Cutting away what opaque boxes cover changes no pixel's colour, draws nothing twice at a pixel,
// and leaves out a good share of what the boxes would have drawn.
TEST_F(UiBatchOrder, CuttingHiddenPartsChangesNoPixel) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const std::vector<platform::UiDrawItem> items = StrewnBoxes(seed);
        const UiGeometry g = Build(items, HiddenParts::Cut);
        int drawnLayers = 0, listedLayers = 0;
        for (float py = 0.5f; py < 420; py += 3)
            for (float px = 0.5f; px < 420; px += 3) {
                const std::vector<int> drawn = DrawnOrderAt(g, px, py), listed = ListedOrderAt(items, px, py);
                ASSERT_NEAR(Blended(items, drawn), Blended(items, listed), 1e-5f)
                    << "seed " << seed << " at " << px << "," << py;
                ASSERT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), drawn.size())
                    << "seed " << seed << " at " << px << "," << py;
                drawnLayers += static_cast<int>(drawn.size());
                listedLayers += static_cast<int>(listed.size());
            }
        EXPECT_LT(drawnLayers, listedLayers * 9 / 10) << "seed " << seed;
    }
}

// What an opaque rectangle hides: the part of a panel under it, or all of a box it covers; and the
// rectangles that hide the scene under the UI, clipped as drawn.
TEST_F(UiBatchOrder, OpaqueRectanglesHideWhatIsUnderThem) {
    std::vector<platform::UiDrawItem> bar{Box(1, 0, 0, 300, 60, false)};  // a translucent panel
    for (int i = 0; i < 3; ++i) bar.push_back(Box(2 + i, 10 + static_cast<float>(i) * 100, 10, 80, 40, true));
    const UiGeometry cut = Build(bar, HiddenParts::Cut);
    const UiGeometry kept = Build(bar, HiddenParts::Keep);
    // The panel's pixels inside a button are gone, those between the buttons stay.
    EXPECT_EQ(DrawnOrderAt(cut, 50, 30), std::vector<int>{2});
    EXPECT_EQ(DrawnOrderAt(cut, 95, 30), std::vector<int>{1});
    EXPECT_EQ(DrawnOrderAt(kept, 50, 30), (std::vector<int>{1, 2}));
    ASSERT_EQ(cut.opaqueRects.size(), 3u);
    EXPECT_EQ(cut.opaqueRects[1].x, 110);
    EXPECT_EQ(cut.opaqueRects[1].width, 80);

    // A box wholly under a later opaque one draws nothing; one drawn after it is untouched.
    const UiGeometry covered =
        Build({Box(1, 20, 20, 10, 10, false), Box(2, 0, 0, 100, 100, true), Box(3, 20, 20, 10, 10, false)},
              HiddenParts::Cut);
    EXPECT_EQ(DrawnOrderAt(covered, 25, 25), (std::vector<int>{2, 3}));

    // A clipped opaque box hides only what shows of it.
    platform::UiDrawItem clipped = Box(2, 0, 0, 100, 100, true);
    clipped.clipped = true;
    clipped.clipRect = {0, 0, 50, 100};
    const UiGeometry half = Build({Box(1, 0, 0, 100, 100, false), clipped}, HiddenParts::Cut);
    EXPECT_EQ(DrawnOrderAt(half, 75, 50), (std::vector<int>{1, 2}));  // the scissor drops 2 there
    EXPECT_EQ(DrawnOrderAt(half, 25, 50), std::vector<int>{2});
    ASSERT_EQ(half.opaqueRects.size(), 1u);
    EXPECT_EQ(half.opaqueRects[0].width, 50);
}

// What may merge and what may not, by the boxes' places: a panel-and-icon pair repeated across a
// bar shares two batches, but a box that must cover one of another kind drawn after its batch
// starts a batch of its own, and boxes that only touch are kept in order too.
TEST_F(UiBatchOrder, MergesOnlyAcrossItemsItDoesNotOverlap) {
    struct Case {
        const char* what;
        std::vector<platform::UiDrawItem> items;
        size_t batches;
    };
    std::vector<platform::UiDrawItem> bar;
    for (int i = 0; i < 5; ++i) {
        const float x = 10 + static_cast<float>(i) * 60;
        bar.push_back(Box(2 * i + 1, x, 10, 50, 50, true));        // the button's panel
        bar.push_back(Box(2 * i + 2, x + 10, 20, 30, 30, false));  // its translucent icon
    }
    const Case cases[] = {
        {"five buttons side by side", bar, 2},
        {"a translucent box between two opaque ones apart from it",
         {Box(1, 0, 0, 40, 40, true), Box(2, 100, 0, 40, 40, false), Box(3, 200, 0, 40, 40, true)},
         2},
        {"an opaque box over the translucent one drawn before it",
         {Box(1, 0, 0, 40, 40, true), Box(2, 100, 0, 40, 40, false), Box(3, 120, 20, 40, 40, true)},
         3},
        {"an opaque box touching the translucent one",
         {Box(1, 0, 0, 40, 40, true), Box(2, 100, 0, 40, 40, false), Box(3, 140, 0, 40, 40, true)},
         3},
    };
    for (const Case& c : cases) EXPECT_EQ(Build(c.items).batches.size(), c.batches) << c.what;
}

}  // namespace
}  // namespace kaltor::sdl
