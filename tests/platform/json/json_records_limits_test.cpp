/*
 * Drives the JSON record reader to its limits with very deep nesting, a record type that contains
 * itself, a table of 2000 records and randomly damaged text. The input is either assembled by hand
 * or written by the record writer first, so several cases check reader and writer against each
 * other. Errors are compared by their text, including the source name passed in with the input.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "platform/json/json_records.h"
#include "platform/json/test_records.h"

namespace {

using json_test::Monster;
using json_test::Tree;
using ::testing::HasSubstr;

TEST(JsonLimits, NestingBeyondTheLimitIsRefusedWithItsPosition) {
    std::string deep(100000, '[');
    auto result = platform::ParseRecords<Monster>(deep, "deep.json");
    ASSERT_FALSE(result.ok());
    // Levels 1 to 256 are accepted and the 257th bracket is the first one refused, which is why
    // the column is 257. The message is compared whole, so a change to the limit or the wording
    // has to be made here too.
    EXPECT_EQ(result.error, "deep.json: not valid JSON at line 1, column 257: nested deeper than 256 levels");

    // Brackets inside strings are text, not nesting.
    std::string quoted = "[{\"name\": \"" + std::string(1000, '[') + "\"}]";
    auto text = platform::ParseRecords<Monster>(quoted, "quoted.json");
    ASSERT_TRUE(text.ok()) << text.error;
    EXPECT_EQ(text.value.at(0).name, std::string(1000, '['));
}

TEST(JsonLimits, DeepValueUnderAnUnknownKeyIsSkipped) {
    // The skipped value nests 200 arrays inside the table's array and the record's object, 202
    // levels in all, which stays under the limit of 256.
    std::string junk = std::string(200, '[') + std::string(200, ']');
    auto result = platform::ParseRecords<Monster>("[{\"id\": 2, \"junk\": " + junk + "}]", "junk.json");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.value.at(0).id, 2);
}

// Uses EXPECT because ASSERT needs a function that returns void; after a failed parse the caller
// still gets a value to compare.
Tree RoundTripTree(const Tree& tree) {
    auto back = platform::ParseRecord<Tree>(platform::WriteRecord(tree), "tree.json");
    EXPECT_TRUE(back.ok()) << back.error;
    return back.value;
}

TEST(JsonLimits, RecordThatContainsItselfReadsToTheNestingLimit) {
    const int depth = 120;  // two JSON levels per tree level: an object and its "children" array
    std::string text;
    // Each pass leaves its object and array open, so tree i becomes the only child of tree i - 1.
    // With 120 trees the text is 240 levels deep; 129 trees would need 258 and be refused.
    for (int i = 0; i < depth; ++i) text += "{\"value\": " + std::to_string(i) + ", \"children\": [";
    for (int i = 0; i < depth; ++i) text += "]}";
    auto result = platform::ParseRecord<Tree>(text, "tree.json");
    ASSERT_TRUE(result.ok()) << result.error;
    const Tree* node = &result.value;
    // Stops one short because the innermost tree has no child. The size must be asserted before
    // children[0] is used, or a lost child would mean indexing an empty vector.
    for (int i = 0; i < depth - 1; ++i) {
        ASSERT_EQ(node->value, i);
        ASSERT_EQ(node->children.size(), 1u);
        node = &node->children[0];
    }
    EXPECT_EQ(node->value, depth - 1);
    EXPECT_EQ(RoundTripTree(result.value), result.value);
}

TEST(JsonLimits, LargeTableReadsEveryRecord) {
    std::vector<Monster> table;
    for (int i = 0; i < 2000; ++i) table.push_back(json_test::FullMonster(i));
    std::string text = platform::WriteRecords(table);
    auto result = platform::ParseRecords<Monster>(text, "big.json");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.value, table);
}

// Random damage to a valid table must end in records or in a message, never in a crash, and records
// that were read must write and read again to the same text.
TEST(JsonFuzz, MutatedTablesParseOrFailCleanly) {
    // A filled record and a default one let the edits hit both full and empty containers.
    std::vector<Monster> table = {json_test::FullMonster(1), Monster{}};
    const std::string valid = platform::WriteRecords(table);
    // Characters that matter to JSON syntax, numbers and the words true, false and null, plus two
    // bytes that break UTF-8 when they stand alone.
    const std::string alphabet = "{}[]\",:0123456789.-+eE tfnulrsa\\/\xFF\xC3";
    std::mt19937 rng(20240611);
    // The zero case avoids a modulo by zero; otherwise the result lies in 0 to n - 1.
    auto pick = [&](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(rng() % n); };

    int parsed = 0;
    int refused = 0;
    for (int iteration = 0; iteration < 3000; ++iteration) {
        std::string text = valid;
        int edits = 1 + static_cast<int>(pick(4));
        for (int e = 0; e < edits; ++e) {
            // The position may equal the size, which insert and erase accept but an overwrite does
            // not, hence the bounds checks in the overwriting cases.
            std::size_t at = pick(text.size() + 1);
            switch (pick(5)) {
                case 0:
                    if (at < text.size()) text[at] = alphabet[pick(alphabet.size())];
                    break;
                case 1:
                    text.insert(at, 1, alphabet[pick(alphabet.size())]);
                    break;
                case 2:
                    text.erase(at, 1 + pick(8));
                    break;
                case 3:
                    // Copies up to 39 characters from elsewhere in the text, which can repeat keys
                    // or brackets.
                    text.insert(at, text.substr(pick(text.size()), pick(40)));
                    break;
                default:
                    if (at < text.size()) text[at] = static_cast<char>(rng());
                    break;
            }
        }
        auto result = platform::ParseRecords<Monster>(text, "fuzz.json");
        if (result.ok()) {
            ++parsed;
            std::string again = platform::WriteRecords(result.value);
            auto reread = platform::ParseRecords<Monster>(again, "again.json");
            ASSERT_TRUE(reread.ok()) << reread.error << "\nfrom:\n" << text;
            // Compared as text, since a NaN field would make two otherwise equal records compare
            // unequal.
            ASSERT_EQ(platform::WriteRecords(reread.value), again);
        } else {
            ++refused;
            // A refusal has to name its source, list at least one problem and hand back no partly
            // read table.
            ASSERT_THAT(result.error, ::testing::StartsWith("fuzz.json: ")) << text;
            ASSERT_FALSE(result.problems.empty());
            ASSERT_TRUE(result.value.empty());
        }
        auto single = platform::ParseRecord<Monster>(text, "fuzz.json");
        ASSERT_EQ(single.ok(), single.problems.empty());
    }
    // Both outcomes must have been exercised for the test to mean anything.
    EXPECT_GT(parsed, 100);
    EXPECT_GT(refused, 100);
}

}  // namespace
