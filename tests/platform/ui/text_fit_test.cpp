/*
 * Checks how text is measured, wrapped into lines and shrunk to fit a rectangle. The first tests
 * feed runs straight to the layout with the default measurer, whose simple widths make line breaks
 * computable by hand. The later ones use a text component with best fit on, whose resolved size
 * depends on its text, its rectangle and the measurer held by the UI system. They read that size
 * again after each change, so a stale result would fail.
 */
#include "platform/ui/text_layout.h"
#include "ui_fixture.h"

namespace platform::ui_test {
namespace {

std::vector<TextRun> Runs(const std::string& s, float size) {
    return PlainRuns(s, {}, size);
}

TEST(UiTextLayout, HeadlessMeasurerWidths) {
    const TextMeasurer& m = DefaultTextMeasurer();
    // Latin letters and digits advance 0.55 of the font size, wide East Asian characters the full
    // size, and a line is 1.2 times the size.
    EXPECT_FLOAT_EQ(m.Advance('a', 20, false, false), 11);
    EXPECT_FLOAT_EQ(m.Advance('7', 20, false, false), 11);
    EXPECT_FLOAT_EQ(m.Advance(U'宝', 20, false, false), 20);
    EXPECT_FLOAT_EQ(m.Advance(U'한', 20, false, false), 20);
    EXPECT_FLOAT_EQ(m.Advance(U'Ａ', 20, false, false), 20) << "full-width Latin";
    EXPECT_FLOAT_EQ(m.LineHeight(20), 24);
}

TEST(UiTextLayout, WrapsOnSpacesAndBetweenCjkCharacters) {
    const TextMeasurer& m = DefaultTextMeasurer();
    // At size 20 a Latin glyph is 11 wide: "aaaa bbbb" is 99, each word 44.
    TextLayout words = LayoutText(Runs("aaaa bbbb", 20), 60, m, 20);
    ASSERT_EQ(words.lines.size(), 2u);
    EXPECT_FLOAT_EQ(words.lines[0].width, 44) << "the space at the break is not counted";
    // Glyph 4 is the space at the break. It belongs to neither line's visible text but keeps its
    // index, so the second line starts at 5.
    EXPECT_EQ(words.lines[1].firstGlyph, 5u);
    EXPECT_FLOAT_EQ(words.height, 48);

    TextLayout cjk = LayoutText(Runs("宝箱を開けた", 20), 70, m, 20);
    ASSERT_EQ(cjk.lines.size(), 2u);
    // Three characters take 60 of the 70 units and a fourth would need 80. There are no spaces
    // here, so the break falls between characters.
    EXPECT_EQ(cjk.lines[0].glyphCount, 3u);
    EXPECT_FLOAT_EQ(cjk.width, 60);

    TextLayout longWord = LayoutText(Runs("abcdefghij", 20), 50, m, 20);
    ASSERT_EQ(longWord.lines.size(), 3u) << "a word longer than the line breaks between characters";
    // Four glyphs take 44 units and a fifth would need 55, so ten letters split into 4, 4 and 2.
    EXPECT_EQ(longWord.lines[0].glyphCount, 4u);

    TextLayout newlines = LayoutText(Runs("a\n\nb", 20), kNoWrap, m, 20);
    EXPECT_EQ(newlines.lines.size(), 3u);
    // The empty line between the two breaks still takes its 24 units of height.
    EXPECT_FLOAT_EQ(newlines.height, 72);

    TextLayout unwrapped = LayoutText(Runs("aaaa bbbb", 20), kNoWrap, m, 20);
    EXPECT_EQ(unwrapped.lines.size(), 1u);
    EXPECT_FLOAT_EQ(unwrapped.width, 99);
}

TEST(UiTextLayout, MixedSizesTakeTheTallestLine) {
    std::vector<TextRun> runs = ParseRichText("a<size=40>B</size>", {}, 20);
    TextLayout layout = LayoutText(runs, kNoWrap, DefaultTextMeasurer(), 20);
    EXPECT_FLOAT_EQ(layout.width, 11 + 22);
    // The tallest run sets the line height, 1.2 × 40, rather than the base size of 20.
    EXPECT_FLOAT_EQ(layout.height, 48);
}

class UiTextFit : public UiFixture {
protected:
    GameObject& node = Node("Label", nullptr, {0, 0, 300, 60});
    Text& text = node.AddComponent<Text>();
    void SetUp() override {
        text.bestFit = true;
        text.minSize = 10;
        text.maxSize = 40;
        // The font size equals the maximum, so a resolved size divided by 40 is the factor by
        // which runs are scaled.
        text.fontSize = 40;
    }
};

TEST_F(UiTextFit, ShortTextKeepsTheLargestSizeThatFits) {
    text.text = "OK";
    // 1.2 × size must stay within 60: 50 would fit the width but not the height, 40 is the cap.
    EXPECT_FLOAT_EQ(text.resolvedFontSize(), 40);
}

TEST_F(UiTextFit, LongTextShrinksUntilItFits) {
    text.text = "Collect every shell on the beach before the tide comes back in";
    float size = text.resolvedFontSize();
    EXPECT_LT(size, 40);
    EXPECT_GE(size, 10);
    // These runs already carry the resolved size, so they are laid out as they are and must fit
    // the 300 by 60 rectangle.
    TextLayout at = LayoutText(text.ResolvedRuns(), 300, text.measurer(), size);
    EXPECT_LE(at.height, 60.0f + 1e-3f);
    // The unresolved runs are still at size 40 and need scaling to the size being tried. For this
    // text, size 17 gives two lines of 20.4, while 18 needs three of 21.6, or 64.8 in all.
    TextLayout bigger = LayoutText(ScaleRuns(text.runs(), (size + 1) / 40), 300, text.measurer(), size + 1);
    EXPECT_GT(bigger.height, 60.0f) << "the next size up would not fit";
}

TEST_F(UiTextFit, TextThatNeverFitsStopsAtTheMinimum) {
    // At size 10 a line holds 54 of these letters, so 400 need eight lines of 12, which is 96
    // against the 60 available. The minimum wins over fitting.
    text.text = std::string(400, 'x');
    EXPECT_FLOAT_EQ(text.resolvedFontSize(), 10);
}

TEST_F(UiTextFit, FollowsTheRectAndTheText) {
    text.text = "Collect every shell on the beach";
    float narrow = text.resolvedFontSize();
    node.GetComponent<RectTransform>()->sizeDelta = {600, 60};
    EXPECT_GT(text.resolvedFontSize(), narrow) << "a wider rect fits a bigger size";
    text.text = "x";
    // Shrinking leaves no trace: once the text is short again, the size returns to the cap.
    EXPECT_FLOAT_EQ(text.resolvedFontSize(), 40);
    text.bestFit = false;
    text.fontSize = 25;
    EXPECT_FLOAT_EQ(text.resolvedFontSize(), 25);
}

TEST_F(UiTextFit, MarkupSizesShrinkInStep) {
    text.text = "<size=20>small</size> and a long line that has to shrink to fit";
    float size = text.resolvedFontSize();
    ASSERT_LT(size, 40);
    std::vector<TextRun> runs = text.ResolvedRuns();
    // A size set in markup keeps its ratio to the base size, here 20 to 40, so it shrinks by the
    // same factor as the text around it.
    EXPECT_FLOAT_EQ(runs[0].size, 20 * size / 40);
    EXPECT_FLOAT_EQ(runs[1].size, size);
}

// A wide measurer, as a real font with broad glyphs would be: the same text fits at a smaller size.
class WideMeasurer final : public TextMeasurer {
public:
    // Every glyph is as wide as the font size, against 0.55 of it for Latin by default. The line
    // height is the same, so any change in fit comes from width alone.
    float Advance(char32_t, float size, bool, bool) const override { return size; }
    float LineHeight(float size) const override { return 1.2f * size; }
};

TEST_F(UiTextFit, UsesTheMeasurerTheUiSystemWasGiven) {
    text.text = "Collect every shell";
    float headless = text.resolvedFontSize();
    ui.SetTextMeasurer(std::make_unique<WideMeasurer>());
    // With the default widths this text fits on one line at size 28, about 293 wide. With the wide
    // ones even its first two words, 13 glyphs, take 299 at size 23 and overflow at 24.
    EXPECT_LT(text.resolvedFontSize(), headless);
    EXPECT_EQ(&text.measurer(), &ui.textMeasurer());
}

TEST_F(UiTextFit, DrawListCarriesTheResolvedSizeAndAlignment) {
    text.text = "Collect every shell on the beach before the tide";
    text.alignment = TextAlignment::MiddleCenter;
    std::vector<UiDrawItem> items = ui.CollectDrawList();
    // The node has text but no image, so it yields a single item.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, UiDrawItem::Kind::Text);
    EXPECT_FLOAT_EQ(items[0].fontSize, text.resolvedFontSize());
    EXPECT_EQ(items[0].alignment, TextAlignment::MiddleCenter);
    ASSERT_EQ(items[0].runs.size(), 1u);
    // The run must carry the shrunken size too, not the 40 set on the component, so that it agrees
    // with the item's own font size.
    EXPECT_FLOAT_EQ(items[0].runs[0].size, text.resolvedFontSize());
}

}  // namespace
}  // namespace platform::ui_test
