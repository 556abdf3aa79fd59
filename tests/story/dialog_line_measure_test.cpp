// The bubble's line guess: colour tags are not read, characters are code points, and the count is
// cut into whole lines of 21.

#include "story/dialog_line_measure.h"

#include <gtest/gtest.h>

#include <string>

namespace kaltor {
namespace {

TEST(DialogLineMeasure, CountsWhatIsReadAndGuessesTheLinesPastTheFirst) {
    struct Case {
        std::string msg;
        int characters;
        int extraLines;
    };
    const Case cases[] = {
        {"<color=#FFD700>Lv.5</color> reached", 12, 0},
        {std::string(45, 'a'), 45, 2},
        {std::string(20, 'a'), 20, 0},
        {std::string(21, 'a'), 21, 1},
        {"", 0, 0},
        // Two tags in one line, and a tag around the whole of it.
        {"<color=#112233>a</color>b<color=#445566>c</color>", 3, 0},
        // One character a Chinese character, not one a byte.
        {"<color=#C8641E>合成</color>更强的装备", 7, 0},
        {std::string(63, 'x') + "\xe5\x90\x88", 64, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VisibleCharacterCount(c.msg), c.characters) << c.msg;
        EXPECT_EQ(ExtraLineEstimate(c.msg), c.extraLines) << c.msg;
    }
}

TEST(DialogLineMeasure, OnlyWellFormedColourTagsAreTakenOut) {
    struct Case {
        std::string msg;
        std::string read;
    };
    const Case cases[] = {
        {"<color=#FFD700>gold</color>", "gold"},
        // Six characters that are no hex digits are still taken, as the files' tags are matched by
        // shape only.
        {"<color=#zzzzzz>x</color>", "x"},
        // Not six characters, a space among them, or no closing '>': counted as typed.
        {"<color=#FFF>x", "<color=#FFF>x"},
        {"<color=#FFD7000>x", "<color=#FFD7000>x"},
        {"<color=#FF D70>x", "<color=#FF D70>x"},
        {"<color=#FFD700", "<color=#FFD700"},
        {"<color=red>x</color>", "<color=red>x"},
        {"a </color", "a </color"},
    };
    for (const Case& c : cases) EXPECT_EQ(WithoutColourMarkup(c.msg), c.read) << c.msg;
}

}  // namespace
}  // namespace kaltor
