/*
 * Feeds markup strings to the rich text parser and compares the styled runs it returns with
 * hand-written ones. The tests pass kBase and size 20 as the style of untagged text, and the Span
 * helper fills in the same two by default, so an expected run names just what a tag changed. The
 * case table covers tags that take effect and text that has to come out as typed. Two smaller
 * tests join runs back into one string and send multi-byte letters through a tag.
 */
#include "platform/ui/rich_text.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Grey differs from the colours the tags name, so a run that wrongly falls back to the base colour
// fails the comparison.
constexpr Color kBase{0.5f, 0.5f, 0.5f, 1};
constexpr Color kRed{1, 0, 0, 1};

// Scales bytes to 0..1: the alpha 80 in hex is 128, so 128 / 255 = 0.50196, which the 1e-6
// tolerance tells apart from a plain half.
Color Rgba(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

TextRun Span(std::string text, Color color = kBase, bool bold = false, bool italic = false, float size = 20) {
    return {std::move(text), color, bold, italic, size, {}};
}

struct RichCase {
    const char* markup;
    std::vector<TextRun> runs;
};

// Neighbouring text of equal style has to end up in one run: "<b>a</b><b>b</b>" gives a single
// "ab". Empty markup gives no run at all, not one empty run.
TEST(UiRichText, ParsesMarkupIntoRuns) {
    const RichCase cases[] = {
        {"plain", {Span("plain")}},
        {"", {}},
        {"a <b>bold</b> word", {Span("a "), Span("bold", kBase, true), Span(" word")}},
        {"<i>lean</i>", {Span("lean", kBase, false, true)}},
        {"<b><i>both</i></b>", {Span("both", kBase, true, true)}},
        {"<color=#FF0000>red</color>!", {Span("red", kRed), Span("!")}},
        {"<color=#00ff0080>half</color>", {Span("half", Rgba(0, 255, 0, 128))}},
        {"<color=red>named</color>", {Span("named", kRed)}},
        {"<color=\"orange\">quoted</color>", {Span("quoted", Rgba(255, 165, 0))}},
        {"<size=40>big</size> small", {Span("big", kBase, false, false, 40), Span(" small")}},
        {"<size=40><color=red>x</color>y</size>",
         {Span("x", kRed, false, false, 40), Span("y", kBase, false, false, 40)}},
        // Not markup: shown as typed.
        {"<u>under</u>", {Span("<u>under</u>")}},
        {"<b>never closed", {Span("<b>never closed")}},
        {"closed</b> only", {Span("closed</b> only")}},
        {"<color=#12>short hex</color>", {Span("<color=#12>short hex</color>")}},
        {"<color=#GG0000>bad hex</color>", {Span("<color=#GG0000>bad hex</color>")}},
        {"<color=chartreuse>unknown</color>", {Span("<color=chartreuse>unknown</color>")}},
        {"<size=abc>x</size>", {Span("<size=abc>x</size>")}},
        {"<size=-3>x</size>", {Span("<size=-3>x</size>")}},
        {"<b=1>x</b>", {Span("<b=1>x</b>")}},
        {"a < b > c", {Span("a < b > c")}},
        {"1 <2 <b>3</b>", {Span("1 <2 "), Span("3", kBase, true)}},
        // A closing tag that does not close the innermost open tag leaves both shown as typed.
        {"<b><i>x</b></i>", {Span("<b>"), Span("x</b>", kBase, false, true)}},
        {"<b>outer <b>inner</b></b>", {Span("outer inner", kBase, true)}},
        {"<b>a</b><b>b</b>", {Span("ab", kBase, true)}},
    };
    for (const RichCase& c : cases) {
        SCOPED_TRACE(c.markup);
        std::vector<TextRun> runs = ParseRichText(c.markup, kBase, 20);
        // Stops here on a mismatch, because the loop below indexes the expected runs by the
        // parser's count.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            EXPECT_NEAR(runs[i].color.r, c.runs[i].color.r, 1e-6);
            EXPECT_NEAR(runs[i].color.g, c.runs[i].color.g, 1e-6);
            EXPECT_NEAR(runs[i].color.b, c.runs[i].color.b, 1e-6);
            EXPECT_NEAR(runs[i].color.a, c.runs[i].color.a, 1e-6);
            EXPECT_EQ(runs[i].bold, c.runs[i].bold);
            EXPECT_EQ(runs[i].italic, c.runs[i].italic);
            EXPECT_EQ(runs[i].size, c.runs[i].size);
        }
    }
}

// Joining loses just the tags that took effect, so the unsupported <u> stays. PlainRuns parses
// nothing, which is why its <b> comes back too.
TEST(UiRichText, JoinedRunsAreThePlainText) {
    EXPECT_EQ(JoinRuns(ParseRichText("Score: <color=#FFD700><b>1,200</b></color> <u>pts</u>", kBase, 20)),
              "Score: 1,200 <u>pts</u>");
    EXPECT_EQ(JoinRuns(PlainRuns("<b>as typed</b>", kBase, 20)), "<b>as typed</b>");
}

TEST(UiRichText, MultiByteTextPassesThroughTags) {
    std::vector<TextRun> runs = ParseRichText("<color=red>宝箱</color>を開けた", kBase, 20);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "宝箱");
    EXPECT_EQ(runs[1].text, "を開けた");
}

}  // namespace
}  // namespace platform
