// The dialogue box's heads: a "Dialog/" name paints a speaker dressed by its name, so the hero, the
// princess and the hub's characters are told apart at a glance in the same bubble.

#include "assets/icons/icon_painter.h"
#include "assets/icons/icon_recipe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace kaltor::assets {
namespace {

constexpr int kSize = 96;

int DifferingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        int most = 0;
        for (size_t c = 0; c < 4; ++c) most = std::max(most, std::abs(int{a[i + c]} - int{b[i + c]}));
        n += most > 48;
    }
    return n;
}

TEST(DialogHeadIcon, TheNameDressesTheHead) {
    struct Case {
        const char* name;
        IconHeadwear headwear;
        bool beard;
    };
    const Case cases[] = {
        {"Dialog/Hero", IconHeadwear::Helmet, false},
        {"Dialog/Princess", IconHeadwear::Crown, false},
        {"Dialog/TreasureKeeper", IconHeadwear::Hood, false},
        {"Dialog/TalentSage", IconHeadwear::Hood, true},
        {"Dialog/Blacksmith", IconHeadwear::None, true},
        {"Dialog/SkillMaster", IconHeadwear::None, true},
        {"Dialog/Trainer", IconHeadwear::Helmet, false},
        {"Dialog/Stranger", IconHeadwear::None, false},
    };
    for (const Case& c : cases) {
        const IconRecipe r = DescribeIcon(c.name);
        EXPECT_EQ(r.kind, IconKind::Head) << c.name;
        EXPECT_EQ(r.headwear, c.headwear) << c.name;
        EXPECT_EQ(r.beard, c.beard) << c.name;
    }
    // Outside the dialogue box the same words keep their old meaning.
    EXPECT_NE(DescribeIcon("Bag/icon_helmet_2").kind, IconKind::Head);
}

TEST(DialogHeadIcon, SpeakersOfOneDialogueLookApartAndEachIsOpaque) {
    const char* names[] = {"Dialog/Hero",       "Dialog/Princess",    "Dialog/Blacksmith",
                           "Dialog/TalentSage", "Dialog/WheelKeeper", "Dialog/TreasureKeeper"};
    std::vector<std::vector<uint8_t>> painted;
    for (const char* name : names) {
        painted.push_back(PaintIcon(DescribeIcon(name), kSize));
        const std::vector<uint8_t>& px = painted.back();
        // The portrait plate fills the frame: the middle of each edge is solid.
        for (auto [x, y] : {std::pair{kSize / 2, 3}, std::pair{kSize / 2, kSize - 4}, std::pair{3, kSize / 2},
                            std::pair{kSize - 4, kSize / 2}})
            EXPECT_EQ(px[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4 + 3], 255)
                << name << " at " << x << "," << y;
    }
    for (size_t a = 0; a < painted.size(); ++a)
        for (size_t b = a + 1; b < painted.size(); ++b)
            EXPECT_GT(DifferingPixels(painted[a], painted[b]), kSize * kSize / 25)
                << names[a] << " and " << names[b] << " look nearly the same";
}

}  // namespace
}  // namespace kaltor::assets
