// Item and attribute tables of thousands of copies of one record are said in a few lines.

#include <string>

#include "progress/equipment_manager.h"
#include "progress/inventory_fixture.h"
#include "support/captured_log.h"

namespace kaltor::testing {
namespace {

// Joins one JSON record thousands of times into a data array, loads such a table of items and one
// of attributes through Init while the log is captured, then counts the error lines by their
// wording.
std::string Copies(const std::string& record, int copies) {
    std::string text = R"({"data": [)";
    for (int i = 0; i < copies; ++i) text += (i ? ", " : "") + record;
    return text + "]}";
}

TEST_F(InventoryTest, ThousandsOfRepeatedItemAndAttributeIdsAreSaidInAFewLines) {
    platform::testing::CapturedLog log;
    EquipmentManager::Init(Copies(R"({"id": 20200})", 3000), Copies(R"({"id": 202000})", 3000));
    int repeats = 0, summaries = 0;
    for (const std::string& line : log.Texts(platform::LogLevel::Error)) {
        if (line.find("repeats the id") != std::string::npos) ++repeats;
        if (line.find("more repeated") != std::string::npos) ++summaries;
    }
    EXPECT_EQ(repeats, 2 * 5) << "five said one by one for each table";
    EXPECT_EQ(summaries, 2) << "and one line for the rest of each";
    // Two tables at five single lines plus one summary make 12, so this bound leaves no room for
    // an error of another kind.
    EXPECT_LE(log.Texts(platform::LogLevel::Error).size(), 12u);
}

}  // namespace
}  // namespace kaltor::testing
