/*
 * Checks the record writer in two ways: by reading its text back and comparing values, and by
 * comparing the text with literals. Round trips show that no value is lost, while the literals
 * catch a change of format that the reader would accept just as well. Expected texts depend on the
 * field order and sample values of the shared record types.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/json/json_records.h"
#include "platform/json/test_records.h"

namespace {

using json_test::Monster;
using json_test::Sub;

// A key the writer left out would come back as the field's default, so a round trip notices the
// loss only when the value differs from that default.
template <class T>
T RoundTrip(const T& record) {
    std::string text = platform::WriteRecord(record);
    auto back = platform::ParseRecord<T>(text, "written.json");
    EXPECT_TRUE(back.ok()) << back.error << "\n" << text;
    return back.value;
}

TEST(JsonRecordsWrite, EveryKindOfFieldSurvivesARoundTrip) {
    std::vector<Monster> table = {json_test::FullMonster(1), Monster{}, json_test::FullMonster(10002)};
    std::string text = platform::WriteRecords(table);
    auto back = platform::ParseRecords<Monster>(text, "written.json");
    ASSERT_TRUE(back.ok()) << back.error << "\n" << text;
    EXPECT_EQ(back.value, table);
}

TEST(JsonRecordsWrite, FloatsReadBackToTheSameBits) {
    // Covers both zeros, the largest and smallest magnitudes, neighbours of round numbers and the
    // non-finite values, where a digit too few or a lost sign would show.
    const float awkward[] = {0.1f,
                             1e-7f,
                             3.4e38f,
                             -0.0f,
                             0.0f,
                             FLT_MAX,
                             -FLT_MAX,
                             FLT_MIN,
                             std::numeric_limits<float>::denorm_min(),
                             16777215.0f,
                             1.0f / 3.0f,
                             std::nextafter(1.0f, 2.0f),
                             8.589973e9f,
                             std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()};
    for (float value : awkward) {
        Sub sub{0, value};
        Sub back = RoundTrip(sub);
        // Compares bits because == treats -0.0 and 0.0 as equal and never matches NaN with itself.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.y), std::bit_cast<std::uint32_t>(value))
            << value << " written as " << platform::WriteRecord(sub);
    }
}

TEST(JsonRecordsWrite, DoublesReadBackToTheSameBits) {
    // 9007199254740993 has no exact double, so that literal is already 9007199254740992 before it
    // is written.
    const double awkward[] = {0.1,          1e-300, 5e-324, DBL_MAX, -0.0, 1.0 / 3.0, 9007199254740993.0,
                              123456789.125};
    for (double value : awkward) {
        Monster m;
        m.weight = value;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(RoundTrip(m).weight), std::bit_cast<std::uint64_t>(value))
            << value;
    }
}

TEST(JsonRecordsWrite, TextIsCompactShortestAndInFieldOrder) {
    // The digits are the shortest for a float; 0.1f widened to double would need
    // 0.10000000149011612.
    EXPECT_EQ(platform::WriteRecord(Sub{-3, 0.1f}), R"({"x":-3,"y":0.1})");
    EXPECT_EQ(platform::WriteRecord(Sub{0, 1e-7f}), R"({"x":0,"y":1e-07})");
    // The fraction is kept because an integer zero has no sign, so a bare -0 could lose it.
    EXPECT_EQ(platform::WriteRecord(Sub{0, -0.0f}), R"({"x":0,"y":-0.0})");
    EXPECT_EQ(platform::WriteRecord(Sub{0, NAN}), R"({"x":0,"y":"NaN"})");
    // Each record takes a line of its own, while an empty table stays on one line.
    EXPECT_EQ(platform::WriteRecords(std::vector<Sub>{{1, 2.5f}, {2, 3}}),
              "[\n{\"x\":1,\"y\":2.5},\n{\"x\":2,\"y\":3}\n]\n");
    EXPECT_EQ(platform::WriteRecords(std::vector<Sub>{}), "[]\n");
}

TEST(JsonRecordsWrite, ContainersAndEnumsAreWrittenAsJsonValues) {
    Monster m = json_test::FullMonster(2);
    std::string text = platform::WriteRecord(m);
    EXPECT_NE(text.find(R"("kind":7)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("grid":[[1,2],[],[3]])"), std::string::npos) << text;
    // Integer map keys are written as strings, and the entry left at Sub's defaults still has both
    // its fields written.
    EXPECT_NE(text.find(R"("byLevel":{"-2":{"x":9,"y":0.5},"10":{"x":1,"y":2.5}})"), std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("flags":[true,false,true])"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("gold":9007199254740993)"), std::string::npos) << text;
}

TEST(JsonRecordsWrite, StringsAreEscapedAndBrokenUtf8IsReplaced) {
    Monster m;
    m.name = "quote\" back\\ tab\t nl\n nul";
    // Appended on its own because assigning from a literal stops at the first zero byte.
    m.name += '\0';
    m.name += "\x01 \xC3\xA9";
    EXPECT_EQ(RoundTrip(m).name, m.name);

    // The byte FF never occurs in UTF-8, so it comes back as the replacement character EF BF BD.
    // The literal is split because b would otherwise be read as another hex digit of the escape.
    m.name =
        "a\xFF"
        "b";
    EXPECT_EQ(RoundTrip(m).name,
              "a\xEF\xBF\xBD"
              "b");
}

}  // namespace
