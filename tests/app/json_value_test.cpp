// The console's JSON values: what `expect` accepts as a VALUE and how the state line is written.
#include "console/json_value.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kaltor::app {
namespace {

TEST(ConsoleJson, ParsesWhatJsonAllowsAndWritesItBackCompact) {
    struct Case {
        std::string text, written;
    };
    for (const Case& c :
         std::vector<Case>{{" 30 ", "30"},
                           {"-0.25", "-0.25"},
                           {"1e3", "1000"},
                           {"9223372036854775807", "9223372036854775807"},
                           {"18446744073709551616", "18446744073709551616"},
                           {"true", "true"},
                           {"null", "null"},
                           {R"("a\"b\\c\n\u00e9\ud83d\ude00")", R"("a\"b\\c\né😀")"},
                           {R"([1, [2, {"a": null, "b": [] }]])", R"([1,[2,{"a":null,"b":[]}]])"},
                           {R"({"k": 1, "k": 2})", R"({"k":2})"}}) {
        auto v = JsonValue::Parse(c.text);
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(v->ToJson(), c.written) << c.text;
    }
}

TEST(ConsoleJson, RejectsWhatIsNotOneJsonValue) {
    // Two hundred lists opened and never closed: deep nesting must end in a plain rejection.
    std::string deep(200, '[');
    for (const std::string& text : std::vector<std::string>{
             "", "GamePanel", "tru", "01", "1.", ".5", "+1", "1e400", "[1,", "[1 2]", "{\"a\" 1}", "{a: 1}",
             "\"open", "\"\\x\"", "\"\\ud83d\"", "\"tab\there\"", "1 2", deep}) {
        EXPECT_FALSE(JsonValue::Parse(text)) << text.substr(0, 20);
    }
}

TEST(ConsoleJson, NumbersCompareByValueAndOthersByKind) {
    // The parse result is dereferenced unchecked, so only valid JSON may be passed in.
    auto v = [](const char* text) { return *JsonValue::Parse(text); };
    EXPECT_EQ(v("30"), v("30.0"));
    EXPECT_EQ(v("[1, {\"a\": 2}]"), v("[1.0, {\"a\": 2e0}]"));
    EXPECT_EQ(v("{\"a\": 1, \"b\": 2}"), v("{\"b\": 2, \"a\": 1}"));
    EXPECT_FALSE(v("30") == v("\"30\""));
    EXPECT_FALSE(v("null") == v("false"));
    EXPECT_FALSE(v("[1, 2]") == v("[1]"));
    EXPECT_FALSE(v("{\"a\": 1}") == v("{\"a\": 1, \"b\": 2}"));
    // Big counts stay exact: these differ by one although a double cannot tell them apart.
    EXPECT_EQ(JsonValue::CompareNumbers(v("9007199254740993"), v("9007199254740992")), 1);
    // 9007199254740993 is 2 to the power 53 plus 1, which a double rounds down to ...992. Turning
    // the whole number into a double before comparing would give 0 here, not 1.
    EXPECT_EQ(JsonValue::CompareNumbers(v("9007199254740993"), v("9007199254740992.0")), 1);
    EXPECT_EQ(JsonValue::CompareNumbers(v("-1.5"), v("-1")), -1);
    // A number and a string have no order, so the result tests as false.
    EXPECT_FALSE(JsonValue::CompareNumbers(v("1"), v("\"1\"")));
    // JSON has no NaN, so it is written as a string to keep the output valid.
    EXPECT_EQ(JsonValue::Number(std::nan("")).ToJson(), "\"NaN\"");
}

}  // namespace
}  // namespace kaltor::app
