/*
 * Checks the messages that ParseRecords and ParseRecord give for bad JSON tables. A table of bad
 * inputs runs through one parameterised test, which expects an exact message, or only its start
 * where the JSON library words the rest. Separate tests cover several problems in one text, the
 * limit on the list, single records and the position of syntax errors. A failed parse gives an
 * error string, a list of problems and a value without half-read data.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/json/json_records.h"
#include "platform/json/test_records.h"

namespace {

using json_test::Monster;
using ::testing::StartsWith;

// One bad input and the message it must give. `what` also becomes the test's name, so two entries
// must not be equal once their punctuation is replaced.
struct BadTable {
    const char* what;
    const char* text;
    // The whole first problem, or its start when `prefixOnly` (the rest is the JSON library's wording).
    const char* error;
    bool prefixOnly = false;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in BadTable's namespace.
// Without it a failure would show the struct's raw bytes.
void PrintTo(const BadTable& bad, std::ostream* os) {
    *os << bad.what;
}

class JsonErrors : public ::testing::TestWithParam<BadTable> {};

TEST_P(JsonErrors, NameTheFileTheRecordAndTheField) {
    const BadTable& bad = GetParam();
    auto result = platform::ParseRecords<Monster>(bad.text, "content/Monsters.json");
    ASSERT_FALSE(result.ok());
    if (bad.prefixOnly) {
        EXPECT_THAT(result.error, StartsWith(bad.error));
    } else {
        EXPECT_EQ(result.error, bad.error);
    }
    // Each input holds exactly one mistake, so the error carries no count of further problems and
    // equals the only list entry.
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0], result.error);
    // Messages must stay printable ASCII even when the input is not, as with the \xFF byte in the
    // table. The cast makes such a byte print as 255 rather than as a negative number where char
    // is signed.
    for (char c : result.error) {
        EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "unprintable byte " << int(static_cast<unsigned char>(c));
    }
    EXPECT_TRUE(result.value.empty()) << "half-read records must not be handed out";
}

INSTANTIATE_TEST_SUITE_P(
    JsonTables, JsonErrors,
    ::testing::Values(
        BadTable{
            "wrong type in a later record",
            R"([{"id": 1}, {"id": 2}, {"id": 3}, {"id": 10002, "Hp": "lots"}])",
            R"(content/Monsters.json: record 3 (id 10002): field "Hp": expected a number, got a string)"},
        BadTable{
            "fraction in an integer list", R"([{"id": 1, "drops": [1, 3.5]}])",
            R"(content/Monsters.json: record 0 (id 1): field "drops[1]": expected a whole number, got 3.5)"},
        BadTable{
            "integer beyond int32", R"([{"id": 3000000000}])",
            "content/Monsters.json: record 0 (id 3000000000): field \"id\": expected a whole number from "
            "-2147483648 to 2147483647, got 3000000000"},
        BadTable{"integer beyond int64", R"([{"gold": 9223372036854775808}])",
                 "content/Monsters.json: record 0: field \"gold\": expected a whole number from "
                 "-9223372036854775808 to 9223372036854775807, got 9223372036854775808"},
        BadTable{"huge number in an integer", R"([{"id": 1e300}])",
                 "content/Monsters.json: record 0 (id 1e+300): field \"id\": expected a whole number from "
                 "-2147483648 to 2147483647, got 1e+300"},
        BadTable{
            "enumeration beyond its underlying byte", R"([{"tiny": 256}])",
            R"(content/Monsters.json: record 0: field "tiny": expected a whole number from 0 to 255, got 256)"},
        BadTable{
            "field inside a list of records", R"([{"id": 5, "subs": [{}, {"y": true}]}])",
            R"(content/Monsters.json: record 0 (id 5): field "subs[1].y": expected a number, got a boolean)"},
        BadTable{
            "list of lists", R"([{"grid": [[1], [2, "x"]]}])",
            R"(content/Monsters.json: record 0: field "grid[1][1]": expected a whole number, got a string)"},
        BadTable{"nested record given a list", R"([{"sub": [1]}])",
                 R"(content/Monsters.json: record 0: field "sub": expected an object, got an array)"},
        BadTable{"list given a number", R"([{"names": 4}])",
                 R"(content/Monsters.json: record 0: field "names": expected an array, got a number)"},
        BadTable{
            "string id under another spelling", R"([{"Id": "goblin", "boss": 1}])",
            R"(content/Monsters.json: record 0 (id "goblin"): field "boss": expected true or false, got a number)"},
        BadTable{"null is not a value", R"([{"name": null}])",
                 R"(content/Monsters.json: record 0: field "name": expected a string, got null)"},
        BadTable{"integer map key", R"([{"byLevel": {"3": {}, "three": {}}}])",
                 R"(content/Monsters.json: record 0: field "byLevel.three": the key must be a whole number)"},
        BadTable{
            "map value", R"([{"stats": {"str": "high"}}])",
            R"(content/Monsters.json: record 0: field "stats.str": expected a whole number, got a string)"},
        BadTable{"float beyond float range", R"([{"Hp": -1e39}])",
                 "content/Monsters.json: record 0: field \"Hp\": expected a number from -3.4028235e+38 to "
                 "3.4028235e+38, got -1e+39"},
        BadTable{"unknown name for a float", R"([{"Hp": "nan"}])",
                 R"(content/Monsters.json: record 0: field "Hp": expected a number, got a string)"},
        BadTable{"record that is not an object", R"([{}, 17])",
                 "content/Monsters.json: record 1: expected an object, got a number"},
        BadTable{"table that is not an array", R"({"id": 1})",
                 "content/Monsters.json: expected an array of records, got an object"},
        BadTable{"trailing comma on line 3", "[\n{\"id\": 1},\n{\"id\": 2,}\n]",
                 "content/Monsters.json: not valid JSON at line 3, column 10: ", true},
        BadTable{"empty text", "", "content/Monsters.json: not valid JSON at line 1, column 1: ", true},
        BadTable{"number too large for any float type", "[{\"Hp\": 1e400}]",
                 "content/Monsters.json: not valid JSON at line 1, column ", true},
        BadTable{"text after the table", "[{}] x",
                 "content/Monsters.json: not valid JSON at line 1, column 6: ", true},
        BadTable{"broken UTF-8 in a string", "[{\"name\": \"a\xFF\"}]",
                 "content/Monsters.json: not valid JSON at line 1, column 13: ", true}),
    [](const auto& info) {
        std::string name;
        // GoogleTest accepts only letters, digits and underscores here, so "broken UTF-8 in a
        // string" becomes broken_UTF_8_in_a_string. The cast is needed because isalnum is
        // undefined for negative values.
        for (const char* c = info.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// Parsing goes on after a bad field and after a bad record. Three problems are found, in the order
// of the text; the error shows the first and counts the other 3 - 1 = 2.
TEST(JsonErrorsReported, EveryProblemIsListedAndTheFirstCountsTheOthers) {
    auto result = platform::ParseRecords<Monster>(
        R"([{"id": 1, "Hp": "a", "name": 2}, {"id": 2, "boss": 0}])", "m.json");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(
        result.error,
        R"(m.json: record 0 (id 1): field "Hp": expected a number, got a string (and 2 more problems))");
    EXPECT_EQ(result.problems,
              (std::vector<std::string>{
                  R"(m.json: record 0 (id 1): field "Hp": expected a number, got a string)",
                  R"(m.json: record 0 (id 1): field "name": expected a string, got a number)",
                  R"(m.json: record 1 (id 2): field "boss": expected true or false, got a number)"}));
}

// Each of the 200 records has one bad field. The list stops at kMaxJsonProblems, but the message
// still counts them all: 200 - 1 = 199 more.
TEST(JsonErrorsReported, ListOfProblemsIsCappedButTheCountIsNot) {
    std::string text = "[";
    // The comma goes in front of each record but the first, so the text stays valid JSON and only
    // the fields are wrong.
    for (int i = 0; i < 200; ++i) text += std::string(i ? "," : "") + "{\"boss\": 1}";
    text += "]";
    auto result = platform::ParseRecords<Monster>(text, "m.json");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.problems.size(), platform::kMaxJsonProblems);
    EXPECT_THAT(result.error, ::testing::EndsWith("(and 199 more problems)"));
}

TEST(JsonErrorsReported, SingleRecordNamesItsIdWithoutAnIndex) {
    auto result = platform::ParseRecord<Monster>(R"({"id": 5, "Hp": "x"})", "hero.json");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error, R"(hero.json: record (id 5): field "Hp": expected a number, got a string)");
    // The id 5 was readable, yet the value is a default Monster: one bad field discards the whole
    // record.
    EXPECT_EQ(result.value, Monster{});

    auto notObject = platform::ParseRecord<Monster>("[1]", "hero.json");
    // With no object there is no id to quote, so the message goes straight from the file name to
    // the problem.
    EXPECT_EQ(notObject.error, "hero.json: expected an object, got an array");
}

TEST(JsonErrorsReported, SyntaxErrorPositionIsAvailableOnItsOwn) {
    auto error = platform::FindJsonSyntaxError("{\n  \"a\": [1,\n  2,, 3]\n}");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->line, 3);
    EXPECT_EQ(error->column, 5);
    EXPECT_EQ(error->offset, 17u);
    EXPECT_FALSE(error->reason.empty());
    // The reason must not carry the JSON library's own exception tag, since it ends up in messages
    // for people.
    EXPECT_EQ(error->reason.find("json.exception"), std::string::npos) << error->reason;

    // Brackets inside a string are text, so the unbalanced "][" is no error, and valid input gives
    // an empty optional.
    EXPECT_FALSE(platform::FindJsonSyntaxError(R"({"a": [1, 2, {"b": "]["}]})").has_value());
}

}  // namespace
