// The monsters' loot labels never cover one another nor a boss point's countdown: each frame, after
// the bars were placed, a label that would rises just clear, always the later-made one of two, so
// that labels do not swap places while their monsters shuffle.

#include "ui/bars/loot_label_spacing.h"

#include "ui/bar_rig.h"
#include "ui/bars/boss_bar.h"
#include "ui/bars/enemy_bar.h"
#include "ui/bars/label_spreading.h"
#include "ui/bars/overlay_placement.h"
#include "ui/bars/world_text_box.h"

#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace kaltor {
namespace {

using platform::Vec2;
using platform::Vec3;
using testing::BarRig;

// The comparisons are strict, so boxes that only share an edge do not overlap: {0, 0, 10, 10} and
// {10, 0, 20, 10} are apart.
bool Overlap(const CanvasBox& a, const CanvasBox& b) {
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

// The tests make bars, place them by hand and let one engine frame do the spacing. Boxes are
// values measured at the moment of the call, so one taken before the frame serves as the unlifted
// place to compare with.
struct LootLabelSpacingTest : ::testing::Test {
    BarRig rig;
    BarManager& bars = *rig.manager;

    // The order of these calls matters to the tests, since of two labels that meet the later-made
    // one rises. Each bar carries 2 gems and 1 stone besides its coins, so every label has all
    // three icons.
    EnemyBar& MonsterBar(int coins) {
        auto* bar = dynamic_cast<EnemyBar*>(bars.GetEnemyBar(false, 1));
        EXPECT_NE(bar, nullptr);
        bar->Init(1, coins, 2, 1);
        return *bar;
    }
    // Moves the whole bar and its label with it; the spacing afterwards lifts the label alone.
    static void PlaceAt(LifeBar& bar, Vec2 canvasPoint) {
        PlaceAtCanvasPoint(*bar.gameObject().GetComponent<platform::RectTransform>(), canvasPoint);
    }
    // Where the label's text shows: the template centres it on the bottom of its rect.
    static CanvasBox TextBoxOf(const platform::Text& label) {
        EXPECT_EQ(label.alignment, platform::TextAlignment::LowerCenter);
        const platform::UiRect rect = label.gameObject().GetComponent<platform::RectTransform>()->Rect();
        const Vec2 size = label.PreferredSize();
        const float middle = (rect.min().x + rect.max().x) * 0.5f;
        // Built from the measured text and not from the rect, which may be wider or narrower. A
        // rect from (300, 600) to (420, 640) with text of 80 by 30 gives {320, 600, 400, 630}.
        return {middle - size.x * 0.5f, rect.min().y, middle + size.x * 0.5f, rect.min().y + size.y};
    }
    static CanvasBox LootBoxOf(EnemyBar& bar) { return TextBoxOf(*bar.coinText); }

    // The countdown of a boss point, as the spawn point template makes it.
    platform::TextMesh& Countdown(const Vec3& at) {
        platform::GameObject& object = rig.engine.scene().CreateObject("meshText");
        object.transform().SetPosition(at);
        auto& text = object.AddComponent<platform::TextMesh>("Next Boss\r\n04:59");
        text.characterSize = 0.9f;
        text.faceCamera = true;
        return text;
    }
    // Empty when the text has no place on the canvas, as behind the camera, or has no letters.
    // Callers check it before reading the box.
    std::optional<CanvasBox> BoxOf(const platform::TextMesh& text) {
        return CanvasBoxOfWorldText(*rig.canvas->GetComponent<platform::RectTransform>(), text,
                                    platform::DefaultTextMeasurer());
    }
};

TEST_F(LootLabelSpacingTest, LootLabelsShowTheirLettersAsIconsAndKeepTheirText) {
    EnemyBar& normal = MonsterBar(10);
    BossBar* boss = bars.GetBossBar(true, 1);
    ASSERT_NE(boss, nullptr);
    // The gem amount is 0, and a zero amount leaves out its letter too: "c5s3", not "c5g0s3".
    boss->Init(1, 5, 0, 3);
    EXPECT_EQ(normal.coinText->text, "c10g2s1");
    EXPECT_EQ(boss->coinText->text, "c5s3");
    for (const platform::Text* label : {normal.coinText.get(), boss->coinText.get()}) {
        const platform::LetterSprites& icons = label->letterSprites;
        ASSERT_EQ(icons.size(), 3u);
        EXPECT_EQ(icons.at(U'c'), "UI/coin") << "the main screen's coin counter";
        EXPECT_EQ(icons.at(U'g'), "UI/gem") << "the main screen's gem counter";
        EXPECT_EQ(icons.at(U's'), "Bag/Item_TalentStone") << "the talent stone as the bag shows it";
    }
    // Three icon squares and four digits: the label is measured with its icons.
    const float line = normal.coinText->measurer().LineHeight(normal.coinText->fontSize);
    // The width of '1' stands for every digit, so the sum below holds only with a measurer that
    // gives all digits the same width.
    const float digit = normal.coinText->measurer().Advance('1', normal.coinText->fontSize, false, false);
    EXPECT_FLOAT_EQ(normal.coinText->PreferredSize().x, 3 * line + 4 * digit);
}

TEST_F(LootLabelSpacingTest, TwoLabelsAtOnePointEndApartAndTheFirstMadeStays) {
    EnemyBar& first = MonsterBar(10);
    EnemyBar& second = MonsterBar(20);
    EnemyBar& third = MonsterBar(30);
    for (EnemyBar* bar : {&first, &second, &third}) PlaceAt(*bar, {360, 600});
    // Taken before the frame, while all three labels still lie on one another.
    const CanvasBox unmoved = LootBoxOf(first);
    rig.engine.Frame();

    const CanvasBox a = LootBoxOf(first), b = LootBoxOf(second), c = LootBoxOf(third);
    EXPECT_FLOAT_EQ(a.minY, unmoved.minY) << "the first-made label keeps its place";
    EXPECT_FALSE(Overlap(a, b));
    EXPECT_FALSE(Overlap(a, c));
    EXPECT_FALSE(Overlap(b, c));
    EXPECT_NEAR(b.minY, a.maxY + kLootLabelGap, 1e-3f) << "just clear, not further";
    EXPECT_NEAR(c.minY, b.maxY + kLootLabelGap, 1e-3f);
    EXPECT_FLOAT_EQ(b.minX, a.minX) << "labels only rise";
    // Only the label inside the bar is lifted, so two bars placed at one point still have their
    // pivots at the same height.
    EXPECT_FLOAT_EQ(BarRig::PivotOf(second.gameObject()).y, BarRig::PivotOf(first.gameObject()).y)
        << "the bars stay over their monsters";
}

TEST_F(LootLabelSpacingTest, LabelsThatDoNotMeetStayWhereTheyAre) {
    EnemyBar& left = MonsterBar(10);
    EnemyBar& right = MonsterBar(10);
    PlaceAt(left, {200, 600});
    PlaceAt(right, {520, 600});
    const CanvasBox before = LootBoxOf(right);
    rig.engine.Frame();
    EXPECT_FLOAT_EQ(LootBoxOf(right).minY, before.minY);
}

TEST_F(LootLabelSpacingTest, TheOrderStaysAsTheMonstersShuffle) {
    EnemyBar& first = MonsterBar(10);
    EnemyBar& second = MonsterBar(20);
    for (int frame = 0; frame < 6; ++frame) {
        // The second monster is a little below the first on even frames, a little above on odd ones.
        const float wobble = frame % 2 == 0 ? -3.0f : 3.0f;
        // Both bars are put back each frame. On even frames the second stands at 597, below the
        // first at 600, and its label must still end on top; choosing by height would make the two
        // swap every frame.
        PlaceAt(first, {360, 600});
        PlaceAt(second, {362, 600 + wobble});
        rig.engine.Frame();
        const CanvasBox a = LootBoxOf(first), b = LootBoxOf(second);
        EXPECT_GT(b.minY, a.maxY) << "frame " << frame << ": the second-made label stays on top";
        EXPECT_NEAR(a.minY, TextBoxOf(*first.coinText).minY, 1e-4f);
    }
}

TEST_F(LootLabelSpacingTest, ALabelGoesBackToItsPlaceOnceItsNeighbourLeaves) {
    EnemyBar& first = MonsterBar(10);
    EnemyBar& second = MonsterBar(20);
    PlaceAt(first, {360, 600});
    PlaceAt(second, {360, 600});
    const CanvasBox alone = LootBoxOf(second);
    rig.engine.Frame();
    ASSERT_GT(LootBoxOf(second).minY, alone.minY);
    first.Delete();
    rig.engine.Frame();
    // The lift is worked out anew each frame from the label's own place. If it were added to the
    // last position, the label would stay up after its neighbour had gone.
    EXPECT_NEAR(LootBoxOf(second).minY, alone.minY, 1e-4f);
    // A label hidden while lifted comes back at its own place on its bar.
    EnemyBar& reused = MonsterBar(30);
    PlaceAt(reused, {360, 600});
    rig.engine.Frame();
    EXPECT_NEAR(LootBoxOf(second).minY, alone.minY, 1e-4f) << "the older label stays put";
    EXPECT_GT(LootBoxOf(reused).minY, LootBoxOf(second).maxY);
}

TEST_F(LootLabelSpacingTest, ALabelUnderTheBossCountdownMovesClearOfIt) {
    platform::TextMesh& countdown = Countdown({0, 4.5f, 0});
    bars.KeepLabelsClearOf(countdown);
    // Neither the countdown nor the camera moves in this test, so this box stays valid to the end,
    // even while the countdown is hidden.
    std::optional<CanvasBox> clock = BoxOf(countdown);
    ASSERT_TRUE(clock);
    EnemyBar& bar = MonsterBar(10);
    // The bar's label lands on the middle of the countdown.
    PlaceAt(bar, {(clock->minX + clock->maxX) * 0.5f, (clock->minY + clock->maxY) * 0.5f - 20});
    // Without a real overlap beforehand the checks after the frame would prove nothing.
    ASSERT_TRUE(Overlap(LootBoxOf(bar), *clock));
    rig.engine.Frame();
    EXPECT_FALSE(Overlap(LootBoxOf(bar), *clock));
    EXPECT_GE(LootBoxOf(bar).minY, clock->maxY);

    // A hidden countdown is passed by.
    countdown.gameObject().SetActive(false);
    rig.engine.Frame();
    EXPECT_TRUE(Overlap(LootBoxOf(bar), *clock));
}

TEST_F(LootLabelSpacingTest, ACountdownsBoxFollowsItsLinesAndTheCamera) {
    platform::TextMesh& countdown = Countdown({0, 4.5f, 0});
    std::optional<CanvasBox> two = BoxOf(countdown);
    ASSERT_TRUE(two);
    const Vec2 centre = rig.CanvasPointOfWorld({0, 4.5f, 0});
    EXPECT_NEAR((two->minX + two->maxX) * 0.5f, centre.x, 0.5f) << "the block is centred on the object";
    EXPECT_NEAR((two->minY + two->maxY) * 0.5f, centre.y, 0.5f);

    countdown.text = "Next Boss";
    std::optional<CanvasBox> one = BoxOf(countdown);
    ASSERT_TRUE(one);
    EXPECT_NEAR(one->height(), two->height() / 2, 0.5f) << "a line fewer, half as tall";
    // "Next Boss" is the wider of the two lines, so dropping the time changes the height only.
    EXPECT_NEAR(one->maxX - one->minX, two->maxX - two->minX, 1e-3f) << "as wide as its widest line";

    // The camera stands at z -10 and looks towards +z and down, so z -30 lies behind it.
    countdown.gameObject().transform().SetPosition({0, 4.5f, -30});
    EXPECT_FALSE(BoxOf(countdown)) << "behind the camera";
    countdown.text.clear();
    // Back in view first, so that only the missing text can leave the box empty.
    countdown.gameObject().transform().SetPosition({0, 4.5f, 0});
    EXPECT_FALSE(BoxOf(countdown)) << "nothing written";
}

// The spreading itself, on boxes.
TEST(LabelSpreader, EachLabelRisesJustAboveWhatIsInItsWay) {
    // One spreader serves all the cases, so nothing may carry over from one call to the next.
    LabelSpreader spreader;
    struct Case {
        const char* what;
        std::vector<CanvasBox> labels;
        std::vector<CanvasBox> keepClear;
        std::vector<float> rises;
    };
    // Boxes are minX, minY, maxX, maxY, and the gap is 2. A label 10 high needs a hole of 14, its
    // height and a gap at either end: the hole from 10 to 22 is too narrow, so the third label
    // goes on to 32 + 2 = 34, while the one from 10 to 30 takes it at 12. The gap counts sideways
    // as well: a fixed box 1 to the right still pushes the label up to 10 + 2 = 12.
    const Case cases[] = {
        {"apart", {{0, 0, 10, 10}, {20, 0, 30, 10}}, {}, {0, 0}},
        {"stacked in the order given", {{0, 0, 10, 10}, {0, 0, 10, 10}, {0, 0, 10, 10}}, {}, {0, 12, 24}},
        {"the later one rises even when it stood lower", {{0, 5, 10, 15}, {2, 0, 12, 10}}, {}, {0, 17}},
        {"a gap too narrow is passed", {{0, 0, 10, 10}, {0, 22, 10, 32}, {0, 0, 10, 10}}, {}, {0, 0, 34}},
        {"a gap wide enough is taken", {{0, 0, 10, 10}, {0, 30, 10, 40}, {0, 0, 10, 10}}, {}, {0, 0, 12}},
        {"clear of a fixed box", {{0, 0, 10, 10}}, {{-5, 5, 15, 20}}, {22}},
        {"side by side with a fixed box", {{0, 0, 10, 10}}, {{11, 0, 20, 10}}, {12}},
        {"closer than the gap counts", {{0, 0, 10, 10}, {0, 11, 10, 21}}, {}, {0, 1}},
    };
    for (const Case& c : cases) {
        const std::vector<float>& rises = spreader.Spread(c.labels, c.keepClear, 2);
        ASSERT_EQ(rises.size(), c.rises.size()) << c.what;
        for (size_t i = 0; i < rises.size(); ++i)
            EXPECT_FLOAT_EQ(rises[i], c.rises[i]) << c.what << " #" << i;
    }
}

// A crowd: whatever the positions, no two labels overlap afterwards.
TEST(LabelSpreader, ACrowdEndsWithNoTwoLabelsOverlapping) {
    std::vector<CanvasBox> labels;
    uint32_t seed = 12345;
    auto next = [&] {
        // The fixed seed gives the same crowd on every run; the unsigned product wraps by
        // definition. The top 24 bits fit a float exactly, so the result is at least 0 and below
        // 1.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 216; ++i) {
        // The three draws happen in this order, since each declarator is finished before the next.
        // Widths run from 30 up to 90.
        const float x = next() * 600, y = next() * 900, w = 30 + next() * 60;
        labels.push_back({x, y, x + w, y + 18});
    }
    const std::vector<CanvasBox> keepClear{{250, 400, 450, 460}};
    LabelSpreader spreader;
    const std::vector<float> rises = spreader.Spread(labels, keepClear, 2);
    for (size_t i = 0; i < labels.size(); ++i) {
        // Spread gives back only the rises, so they are applied here before the boxes are
        // compared.
        labels[i].minY += rises[i];
        labels[i].maxY += rises[i];
        EXPECT_GE(rises[i], 0);
        EXPECT_FALSE(Overlap(labels[i], keepClear[0])) << i;
    }
    // Starting j after i compares each pair once and never a label with itself.
    for (size_t i = 0; i < labels.size(); ++i)
        for (size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(Overlap(labels[i], labels[j])) << i << " " << j;
}

}  // namespace
}  // namespace kaltor
