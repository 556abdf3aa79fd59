/*
 * Checks the two plain functions that judge resource paths and text. Each returns nothing when all
 * is well, and otherwise the problem or the offset of the first bad byte.
 */
#include "platform/resources/content_path.h"
#include "platform/resources/utf8_text.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ResourcePath, GoodPathsPassAndEveryWayOutIsCaught) {
    for (std::string_view good :
         {"Data/Monsters", "Enemy/Models/Orc", "Bag/icon.sword", "a..b/c", "...x", "x"})
        EXPECT_EQ(ContentPathProblem(good), std::nullopt) << good;
    for (std::string_view bad :
         {"", "/abs", "~/home", "..", "../x", "a/..", "a/../b", "a/./b", ".", "a//b", "a/", "a\\b"})
        EXPECT_NE(ContentPathProblem(bad), std::nullopt) << bad;
    // The length is given because the zero byte would otherwise end the text after the first
    // letter.
    EXPECT_NE(ContentPathProblem(std::string_view("a\0b", 3)), std::nullopt);
}

TEST(ResourceUtf8, WellFormedTextPassesAndTheFirstBadByteIsFound) {
    EXPECT_EQ(FirstInvalidUtf8("plain ascii"), std::nullopt);
    EXPECT_EQ(FirstInvalidUtf8("\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"), std::nullopt);
    struct Case {
        std::string_view text;
        size_t at;
    };
    // The offset is where the broken sequence starts, not where it goes wrong: the text that
    // begins with "ok" is cut off at its end, yet the answer is 2.
    for (Case c : {Case{"ab\x80", 2}, Case{"\xC0\xAF", 0}, Case{"x\xE0\x80\x80", 1}, Case{"\xED\xA0\x80", 0},
                   Case{"\xF4\x90\x80\x80", 0}, Case{"\xF5\x80\x80\x80", 0}, Case{"ok\xE2\x82", 2},
                   Case{"\xC3", 0}, Case{"\xE2\x28\xA1", 0}})
        EXPECT_EQ(FirstInvalidUtf8(c.text), c.at) << ::testing::PrintToString(c.text);
    EXPECT_EQ(WithoutByteOrderMark("\xEF\xBB\xBFhi"), "hi");
    EXPECT_EQ(WithoutByteOrderMark("hi"), "hi");
}

}  // namespace
}  // namespace platform
