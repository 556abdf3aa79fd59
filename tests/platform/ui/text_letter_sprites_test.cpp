// Letters drawn as sprites: the text keeps its letters, layout gives each mapped one a square as tall
// as its line, and the draw list tells the renderer which sprite goes there.

#include "platform/ui/text_letter_sprites.h"
#include "ui_fixture.h"

namespace platform::ui_test {
namespace {

const LetterSprites kLoot{{U'c', "coin"}, {U'g', "gem"}, {U'€', "euro"}};

struct Piece {
    std::string text;
    std::string sprite;
    bool bold = false;
    friend bool operator==(const Piece&, const Piece&) = default;
};

std::vector<Piece> PiecesOf(const std::vector<TextRun>& runs) {
    std::vector<Piece> pieces;
    for (const TextRun& r : runs) pieces.push_back({r.text, r.sprite, r.bold});
    return pieces;
}

void PrintTo(const Piece& p, std::ostream* os) {
    *os << "{\"" << p.text << "\", \"" << p.sprite << "\"" << (p.bold ? ", bold" : "") << "}";
}

TEST(UiTextLetterSprites, SplitsMappedLettersOffAndKeepsEveryByte) {
    struct Case {
        const char* what;
        std::string markup;
        std::vector<Piece> pieces;
    };
    const Case cases[] = {
        {"loot code", "c10g2", {{"c", "coin"}, {"10", ""}, {"g", "gem"}, {"2", ""}}},
        {"no mapped letter", "100 xp", {{"100 xp", ""}}},
        {"neighbours", "cc", {{"c", "coin"}, {"c", "coin"}}},
        {"style kept", "<b>c</b>5", {{"c", "coin", true}, {"5", ""}}},
        {"case matters", "C3", {{"C3", ""}}},
        {"a mapped code point of three bytes", "7€", {{"7", ""}, {"€", "euro"}}},
        {"a stray lead byte does not swallow the letter after it",
         "\xE2"
         "c1",
         {{"\xE2", ""}, {"c", "coin"}, {"1", ""}}},
    };
    for (const Case& c : cases) {
        std::vector<TextRun> runs = SplitLetterSprites(ParseRichText(c.markup, {}, 20), kLoot);
        EXPECT_EQ(PiecesOf(runs), c.pieces) << c.what;
        EXPECT_EQ(JoinRuns(runs), JoinRuns(ParseRichText(c.markup, {}, 20))) << c.what;
    }
    EXPECT_EQ(SplitLetterSprites(ParseRichText("c10", {}, 20), {}), ParseRichText("c10", {}, 20));
}

TEST(UiTextLetterSprites, LayoutGivesASpriteLetterASquareAsTallAsItsLine) {
    const TextMeasurer& m = DefaultTextMeasurer();
    // Headless at size 20: a digit is 11 wide, a line 24 tall.
    std::vector<TextRun> runs = SplitLetterSprites(PlainRuns("c10", {}, 20), kLoot);
    TextLayout layout = LayoutText(runs, kNoWrap, m, 20);
    EXPECT_FLOAT_EQ(layout.width, 24 + 2 * 11);
    EXPECT_FLOAT_EQ(layout.height, 24);
    // A larger run takes a larger square.
    runs = SplitLetterSprites(ParseRichText("<size=40>c</size>1", {}, 20), kLoot);
    EXPECT_FLOAT_EQ(LayoutText(runs, kNoWrap, m, 20).width, 48 + 11);
    // The square wraps like any other letter.
    runs = SplitLetterSprites(PlainRuns("c1 c2", {}, 20), kLoot);
    TextLayout wrapped = LayoutText(runs, 40, m, 20);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_FLOAT_EQ(wrapped.lines[1].width, 24 + 11);
}

class UiTextWithSprites : public UiFixture {
protected:
    GameObject& node = Node("Loot", nullptr, {0, 0, 300, 40});
    Text& text = node.AddComponent<Text>("c10");
    void SetUp() override { text.fontSize = 20; }
};

TEST_F(UiTextWithSprites, MeasuresIconsOnlyOnceTheyAreSetAndKeepsTheTextAsWritten) {
    EXPECT_FLOAT_EQ(text.PreferredSize().x, 3 * 11);
    text.letterSprites = kLoot;
    EXPECT_FLOAT_EQ(text.PreferredSize().x, 24 + 2 * 11) << "a change of the map alone is seen";
    EXPECT_EQ(text.plainText(), "c10");
    text.letterSprites.clear();
    EXPECT_FLOAT_EQ(text.PreferredSize().x, 3 * 11);
}

// A measurer of its own, as a real font is: the icon follows its line height, the digits its advance.
class WideMeasurer final : public TextMeasurer {
public:
    float Advance(char32_t, float size, bool, bool) const override { return size; }
    float LineHeight(float size) const override { return 1.5f * size; }
};

TEST_F(UiTextWithSprites, MeasuresThroughTheUiSystemsMeasurer) {
    text.letterSprites = kLoot;
    ui.SetTextMeasurer(std::make_unique<WideMeasurer>());
    EXPECT_FLOAT_EQ(text.PreferredSize().x, 30 + 2 * 20);
}

TEST_F(UiTextWithSprites, DrawListNamesTheSpriteOfEachMappedLetter) {
    text.text = "g2c7";
    text.letterSprites = kLoot;
    std::vector<UiDrawItem> items = ui.CollectDrawList();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(PiecesOf(items[0].runs),
              (std::vector<Piece>{{"g", "gem"}, {"2", ""}, {"c", "coin"}, {"7", ""}}));
}

}  // namespace
}  // namespace platform::ui_test
