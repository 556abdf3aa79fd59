/*
 * Checks how JSON text turns into records: what a field holds when its key is missing, present,
 * unknown or repeated, and which spellings of a number are accepted. Several tests go through
 * ParseOne, which parses a table of one record, reports an error as a test failure and returns the
 * record for field checks. Many expected values rest on the defaults declared for Monster and Sub,
 * so changing those defaults can break tests here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/json/json_records.h"
#include "platform/json/test_records.h"

// Game code includes json_records.h; the JSON library must not come along with it.
#ifdef NLOHMANN_JSON_VERSION_MAJOR
#error "json_records.h exposes the JSON library"
#endif

namespace {

using json_test::Kind;
using json_test::Monster;
using json_test::Sub;
using json_test::Tiny;

// Expects a table holding exactly one record. An empty result yields a default Monster, because
// front() on an empty vector is undefined; the size check has already failed the test by then.
Monster ParseOne(const std::string& text) {
    auto result = platform::ParseRecords<Monster>(text, "test.json");
    EXPECT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.value.size(), 1u);
    return result.value.empty() ? Monster{} : result.value.front();
}

TEST(JsonRecordsRead, MissingKeysKeepTheDeclaredDefaults) {
    // The empty object must equal Monster{} in full, so Hp stays 10 and drops stays {1, 2}. Giving
    // only id changes that field alone.
    auto result = platform::ParseRecords<Monster>("[{}, {\"id\": 4}]", "test.json");
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.value.size(), 2u);
    EXPECT_EQ(result.value[0], Monster{});
    Monster expected;
    expected.id = 4;
    EXPECT_EQ(result.value[1], expected);
}

TEST(JsonRecordsRead, KeysPresentOverwriteEveryKindOfField) {
    // Names every key that VisitFields lists for Monster, each with a value other than its
    // default, so a field the reader passes over fails its check below.
    Monster m = ParseOne(R"([{
        "id": 10002, "Hp": 12.5, "name": "Grub", "drops": [3, -4], "kind": 7,
        "names": ["x", "y"], "sub": {"x": 8, "y": 0.25}, "subs": [{"x": 2}, {"y": -1}],
        "boss": true, "gold": 9007199254740993, "weight": 0.1,
        "grid": [[1, 2], [], [3]], "stats": {"str": 5, "dex": -1},
        "byLevel": {"-2": {"x": 9}, "10": {}}, "tiny": 0, "flags": [true, false], "kinds": [0, 7]
    }])");
    EXPECT_EQ(m.id, 10002);
    EXPECT_EQ(m.Hp, 12.5f);
    EXPECT_EQ(m.name, "Grub");
    EXPECT_EQ(m.drops, (std::vector<int>{3, -4}));
    // Enums are read from their number, so 7 gives C even though C is the third enumerator.
    EXPECT_EQ(m.kind, Kind::C);
    EXPECT_EQ(m.names, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(m.sub, (Sub{8, 0.25f}));
    // Elements of a list start from the element type's own defaults.
    EXPECT_EQ(m.subs, (std::vector<Sub>{{2, 2.5f}, {1, -1.0f}}));
    EXPECT_TRUE(m.boss);
    EXPECT_EQ(m.gold, 9007199254740993LL);  // not representable in a double: must not pass through one
    EXPECT_EQ(m.weight, 0.1);
    EXPECT_EQ(m.grid, (std::vector<std::vector<int>>{{1, 2}, {}, {3}}));
    EXPECT_EQ(m.stats, (std::map<std::string, int>{{"str", 5}, {"dex", -1}}));
    // JSON object keys are strings, so "-2" and "10" have to be converted to int. The empty object
    // under "10" gives Sub's own defaults, 1 and 2.5.
    EXPECT_EQ(m.byLevel, (std::map<int, Sub>{{-2, {9, 2.5f}}, {10, {}}}));
    EXPECT_EQ(m.tiny, Tiny::Zero);
    // vector<bool> packs its elements and offers no bool& to them, so it cannot be filled by
    // reference like the other lists.
    EXPECT_EQ(m.flags, (std::vector<bool>{true, false}));
    EXPECT_EQ(m.kinds, (std::vector<Kind>{Kind::A, Kind::C}));
}

TEST(JsonRecordsRead, NestedRecordMergesOverTheEnclosingDefaultWhileListsAreReplaced) {
    Monster m = ParseOne(R"([{"sub": {"y": 9}, "drops": []}])");
    EXPECT_EQ(m.sub, (Sub{5, 9.0f}));  // x keeps Monster's declared 5, not Sub's own 1
    EXPECT_TRUE(m.drops.empty());      // the declared {1, 2} is replaced, not appended to
}

TEST(JsonRecordsRead, UnknownKeysAreIgnoredWhateverTheyHold) {
    // "Id" and "hp" differ from the real keys only in case and hold strings where numbers belong.
    // If keys were matched without regard to case, this text would not leave the defaults in
    // place.
    Monster m =
        ParseOne(R"([{"id": 3, "colour": "red", "junk": {"a": [1, {"b": null}]}, "Id": "x", "hp": "no"}])");
    Monster expected;
    expected.id = 3;
    EXPECT_EQ(m, expected);
}

TEST(JsonRecordsRead, WholeNumbersMayBeWrittenWithAZeroFraction) {
    Monster m = ParseOne(R"([{"id": 3.0, "gold": -1e3, "tiny": 1.0, "drops": [-0.0, 2e0]}])");
    EXPECT_EQ(m.id, 3);
    EXPECT_EQ(m.gold, -1000);
    EXPECT_EQ(m.tiny, Tiny::One);
    EXPECT_EQ(m.drops, (std::vector<int>{0, 2}));
}

TEST(JsonRecordsRead, IntegerLimitsAreAccepted) {
    // These are the ends of int, int64 and the enum's uint8_t. No Tiny enumerator has the value
    // 255, so the accepted range follows the underlying type and not the named values.
    Monster m = ParseOne(
        R"([{"id": -2147483648, "drops": [2147483647], "gold": -9223372036854775808, "tiny": 255}])");
    EXPECT_EQ(m.id, INT32_MIN);
    EXPECT_EQ(m.drops, (std::vector<int>{INT32_MAX}));
    EXPECT_EQ(m.gold, INT64_MIN);
    EXPECT_EQ(static_cast<int>(m.tiny), 255);
}

TEST(JsonRecordsRead, FloatsComeFromIntegersAndNamedNonFiniteValues) {
    auto result = platform::ParseRecords<Sub>(
        R"([{"y": 16777217}, {"y": 3.4028235e38}, {"y": "NaN"}, {"y": "-Infinity"}, {"y": 1e-50}])",
        "t.json");
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.value.size(), 5u);
    // 16777217 lies halfway between two floats, 16777216 and 16777218, and the tie goes to the
    // even one.
    EXPECT_EQ(result.value[0].y, 16777216.0f);
    EXPECT_EQ(result.value[1].y, 3.4028235e38f);  // rounds to the largest float, not out of range
    EXPECT_TRUE(std::isnan(result.value[2].y));
    EXPECT_EQ(result.value[3].y, -INFINITY);
    // 1e-50 is smaller than the smallest float above zero, so it becomes 0 and is not reported as
    // out of range.
    EXPECT_EQ(result.value[4].y, 0.0f);
}

TEST(JsonRecordsRead, SingleRecordAndEmptyTable) {
    auto one = platform::ParseRecord<Monster>(R"({"id": 7, "sub": {"x": 1}})", "one.json");
    ASSERT_TRUE(one.ok()) << one.error;
    EXPECT_EQ(one.value.id, 7);
    // The text gives only x, so y keeps the 6 that Monster declares for sub, not Sub's own 2.5.
    EXPECT_EQ(one.value.sub, (Sub{1, 6.0f}));

    auto none = platform::ParseRecords<Monster>(" [ ] ", "empty.json");
    EXPECT_TRUE(none.ok()) << none.error;
    EXPECT_TRUE(none.value.empty());
}

TEST(JsonRecordsRead, TextSavedWithAByteOrderMarkIsRead) {
    // The three leading bytes are the UTF-8 byte order mark. They are not JSON, so they have to be
    // dropped before the bracket is parsed.
    auto result = platform::ParseRecords<Sub>("\xEF\xBB\xBF[{\"x\": 4}]", "bom.json");
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.value.size(), 1u);
    EXPECT_EQ(result.value[0].x, 4);
}

TEST(JsonRecordsRead, RepeatedKeyKeepsItsLastValue) {
    // A repeated key is not an error: the second id replaces the first.
    Monster m = ParseOne(R"([{"id": 1, "id": 2}])");
    EXPECT_EQ(m.id, 2);
}

}  // namespace
