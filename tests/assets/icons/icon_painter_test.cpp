// Generated icons: that what gets painted tells families and qualities apart, that any name paints
// something, and that the joystick's plain shapes are round.

#include "assets/icons/icon_painter.h"
#include "assets/icons/icon_recipe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <glm/glm.hpp>
#include <set>
#include <string>
#include <tuple>

namespace kaltor::assets {
namespace {

// The cell size the windowed backend's sprite atlas paints icons at.
constexpr int kSize = 96;

struct Pixel {
    int r, g, b, a;
};

Pixel At(const std::vector<uint8_t>& px, int x, int y) {
    const uint8_t* p = &px[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Pixels that a player would see as different: some channel apart by more than a faint shade.
int DifferingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        int most = 0;
        for (size_t c = 0; c < 4; ++c) most = std::max(most, std::abs(int{a[i + c]} - int{b[i + c]}));
        n += most > 48;
    }
    return n;
}

TEST(IconPainterTest, EveryFamilyLooksDifferentFromEveryOther) {
    // The same plate, frame and tint for all, so only the emblem's shape can tell them apart.
    std::vector<std::vector<uint8_t>> painted;
    for (int f = 0; f < kIconFamilyCount; ++f) {
        IconRecipe r;
        r.kind = IconKind::Item;
        r.family = static_cast<IconFamily>(f);
        r.quality = r.frameQuality = 2;
        r.hash = 0x12345678;
        painted.push_back(PaintIcon(r, kSize));
    }
    const int enough = kSize * kSize / 25;  // 4 % of the icon
    for (int a = 0; a < kIconFamilyCount; ++a)
        for (int b = a + 1; b < kIconFamilyCount; ++b)
            EXPECT_GT(DifferingPixels(painted[static_cast<size_t>(a)], painted[static_cast<size_t>(b)]),
                      enough)
                << "families " << a << " and " << b << " paint nearly the same icon";
}

TEST(IconPainterTest, TwoFamilyNamesGiveDifferentIcons) {
    auto sword = PaintIcon(DescribeIcon("Bag/icon_weapon_sword_2"), kSize);
    auto ring = PaintIcon(DescribeIcon("Bag/icon_ring_2"), kSize);
    EXPECT_GT(DifferingPixels(sword, ring), kSize * kSize / 25);
}

TEST(IconPainterTest, TheQualityDigitColoursTheFrame) {
    // The middle of the frame's right side, where the plate's shading leaves the colour as it is.
    const int x = static_cast<int>(kSize * 0.95f), y = kSize / 2;
    std::set<std::tuple<int, int, int>> seen;
    for (int q = 0; q < kIconQualityCount; ++q) {
        auto px = PaintIcon(DescribeIcon("Bag/icon_weapon_sword_" + std::to_string(q)), kSize);
        Pixel p = At(px, x, y);
        IconRgb want = QualityColor(q);
        EXPECT_NEAR(p.r, want.r * 255, 14) << "quality " << q;
        EXPECT_NEAR(p.g, want.g * 255, 14) << "quality " << q;
        EXPECT_NEAR(p.b, want.b * 255, 14) << "quality " << q;
        EXPECT_EQ(p.a, 255);
        seen.insert({p.r / 16, p.g / 16, p.b / 16});
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(kIconQualityCount)) << "two qualities share a frame colour";
    // Only the frame and the accent change: the sword's blade stays where it was.
    auto white = PaintIcon(DescribeIcon("Bag/icon_weapon_sword_0"), kSize);
    auto red = PaintIcon(DescribeIcon("Bag/icon_weapon_sword_5"), kSize);
    Pixel bladeWhite = At(white, kSize / 2 + 8, kSize / 2 - 8),
          bladeRed = At(red, kSize / 2 + 8, kSize / 2 - 8);
    EXPECT_NEAR(bladeWhite.r, bladeRed.r, 2);
    EXPECT_NEAR(bladeWhite.b, bladeRed.b, 2);
}

TEST(IconPainterTest, AnyNameDrawsSomethingThatIsNotAFlatBox) {
    for (const char* name : {"", "???", "Bag/", "a/b/c/d", "Skill/List/", "Enemy/icon/", "道具", "Bag/x",
                             "Bag/frame", "UI/PanelBackground", "Drop/Coin"}) {
        auto px = PaintIcon(DescribeIcon(name), kSize);
        int opaque = 0;
        std::set<std::tuple<int, int, int>> colours;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                Pixel p = At(px, x, y);
                if (p.a < 200) continue;
                ++opaque;
                colours.insert({p.r / 24, p.g / 24, p.b / 24});
            }
        EXPECT_GT(opaque, kSize * kSize / 4) << "'" << name << "' paints almost nothing";
        EXPECT_GE(colours.size(), 3u) << "'" << name << "' is a flat box";
    }
}

// Both shapes are round: transparent in the corners, the same all the way round at each radius,
// white where they are brightest so the tint shows as it is. The ring shows its band and lets the
// world show through its middle; the knob is solid with a darker rim.
TEST(IconPainterTest, JoystickShapesAreRoundRingAndKnob) {
    const std::vector<uint8_t> ring = PaintIcon(DescribeIcon("Shape/SoftRing"), kSize);
    const std::vector<uint8_t> knob = PaintIcon(DescribeIcon("Shape/Knob"), kSize);
    const float c = (kSize - 1) * 0.5f;
    // The pixel at `radius` (a share of half the icon) in the direction `degrees`.
    auto around = [&](const std::vector<uint8_t>& px, float radius, float degrees) {
        const float a = glm::radians(degrees);
        return At(px, static_cast<int>(std::lround(c + std::cos(a) * radius * kSize * 0.5f)),
                  static_cast<int>(std::lround(c - std::sin(a) * radius * kSize * 0.5f)));
    };
    for (const auto* px : {&ring, &knob}) {
        const char* which = px == &ring ? "ring" : "knob";
        for (auto [x, y] : {std::pair{0, 0}, {kSize - 1, 0}, {0, kSize - 1}, {kSize - 1, kSize - 1}})
            EXPECT_EQ(At(*px, x, y).a, 0) << which << ": a square corner at " << x << "," << y;
        for (float radius : {0.3f, 0.6f, 0.88f}) {
            const Pixel first = around(*px, radius, 0);
            for (float degrees : {45.0f, 90.0f, 135.0f, 180.0f, 225.0f, 270.0f, 315.0f})
                EXPECT_NEAR(around(*px, radius, degrees).a, first.a, 24)
                    << which << " is not round at radius " << radius << ", " << degrees << " degrees";
        }
    }
    const Pixel band = around(ring, 0.88f, 90), middle = At(ring, kSize / 2, kSize / 2);
    EXPECT_EQ(band.a, 255);
    EXPECT_GE(std::min({band.r, band.g, band.b}), 250) << "the ring's band is not white";
    EXPECT_GT(middle.a, 20) << "the ring's middle does not show where the stick may go";
    EXPECT_LT(middle.a, 100) << "the ring's middle hides the world";
    const Pixel centre = At(knob, kSize / 2, kSize / 2), rim = around(knob, 0.83f, 270);
    EXPECT_EQ(centre.a, 255);
    EXPECT_GE(std::min({centre.r, centre.g, centre.b}), 235) << "the knob's face is not white";
    EXPECT_EQ(rim.a, 255);
    EXPECT_LT(rim.r, centre.r - 30) << "the knob has no rim";
}

}  // namespace
}  // namespace kaltor::assets
