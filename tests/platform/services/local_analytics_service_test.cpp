/*
 * Checks the analytics log that LocalAnalyticsService writes: one JSON object per line, first a
 * start record and then one for each event. A stepping clock makes the time stamps predictable,
 * and the tests read the file back through ParseLines to compare fields. Failures such as an event
 * before Start or an unusable folder must cost one warning and nothing more, which CapturedLog
 * counts. The table at the end checks how DefaultStateDir picks the folder from the environment.
 */
#include "platform/services/local_analytics_service.h"

#include "platform/services/fake_environment.h"
#include "platform/services/scratch_folder.h"
#include "platform/services/state_dir.h"
#include "support/captured_log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>

namespace platform {
namespace {

using nlohmann::json;

// 2026-03-14 09:26:53 at UTC+08:00, one second later on every read.
class SteppingClock {
public:
    // The ticks are UTC and the offset is 8 hours, so 01:26:53 prints as 09:26:53+08:00. Seconds
    // are 53 + reads_, which stays within the minute for the first seven reads; a longer test
    // would go past second 59.
    DateTime operator()() {
        DateTime t{DateTime::TicksFromCivil(2026, 3, 14, 1, 26, 53 + reads_), 8 * 3600};
        ++reads_;
        return t;
    }

private:
    int reads_ = 0;
};

// Returns one entry for each line of the file, so indexes match line positions even when a line
// fails to parse. Parsing without exceptions turns a bad line into a discarded value and a test
// failure that quotes it; EXPECT is used because gtest's ASSERT macros need a function returning
// void.
std::vector<json> ParseLines(const std::filesystem::path& file) {
    std::vector<json> parsed;
    for (const std::string& line : testing::ReadLines(file)) {
        json j = json::parse(line, nullptr, /*allow_exceptions=*/false);
        EXPECT_FALSE(j.is_discarded()) << "not a JSON line: " << line;
        parsed.push_back(std::move(j));
    }
    return parsed;
}

class LocalAnalyticsServiceTest : public ::testing::Test {
protected:
    // Two levels below the scratch folder, neither of which exists yet, so the service has to
    // create both.
    std::filesystem::path Folder() const { return scratch.path() / "state" / "kaltor"; }
    std::filesystem::path File() const { return Folder() / kAnalyticsLogFileName; }

    testing::ScratchFolder scratch;
};

TEST_F(LocalAnalyticsServiceTest, EachEventBecomesOneJsonLine) {
    LocalAnalyticsService analytics(Folder(), SteppingClock());
    analytics.Start("key-from-settings", "desktop");
    analytics.Event("game_start");
    analytics.Event("level_end", {{"level", "3"}, {"result", "won"}});
    analytics.EventValue("coins_spent", {{"item", "shield"}}, 250);

    EXPECT_EQ(analytics.LogFilePath(), File());
    std::vector<json> lines = ParseLines(File());
    ASSERT_EQ(lines.size(), 4u);

    EXPECT_EQ(lines[0]["kind"], "start");
    EXPECT_EQ(lines[0]["appKey"], "key-from-settings");
    EXPECT_EQ(lines[0]["channel"], "desktop");
    // The clock is read once per record: start gets second 53, the first event 54 and the third
    // 56.
    EXPECT_EQ(lines[0]["time"], "2026-03-14T09:26:53+08:00");

    EXPECT_EQ(lines[1]["kind"], "event");
    EXPECT_EQ(lines[1]["event"], "game_start");
    // Parts that were not given are left out of the object, not written as empty or null.
    EXPECT_FALSE(lines[1].contains("attributes"));
    EXPECT_FALSE(lines[1].contains("value"));
    EXPECT_EQ(lines[1]["time"], "2026-03-14T09:26:54+08:00");

    EXPECT_EQ(lines[2]["event"], "level_end");
    EXPECT_EQ(lines[2]["attributes"], (json{{"level", "3"}, {"result", "won"}}));

    EXPECT_EQ(lines[3]["event"], "coins_spent");
    EXPECT_EQ(lines[3]["attributes"], (json{{"item", "shield"}}));
    EXPECT_EQ(lines[3]["value"], 250);
    EXPECT_EQ(lines[3]["time"], "2026-03-14T09:26:56+08:00");
}

TEST_F(LocalAnalyticsServiceTest, LaterSessionsAppendToTheSameFile) {
    // Each pass ends the life of its service before the next one opens the same file. Both
    // sessions write their own start record, so the events sit at indexes 1 and 3.
    for (const char* name : {"first_session", "second_session"}) {
        LocalAnalyticsService analytics(Folder(), SteppingClock());
        analytics.Start("k", "desktop");
        analytics.Event(name);
    }
    std::vector<json> lines = ParseLines(File());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1]["event"], "first_session");
    EXPECT_EQ(lines[3]["event"], "second_session");
}

TEST_F(LocalAnalyticsServiceTest, AwkwardTextStaysOneValidLinePerEvent) {
    LocalAnalyticsService analytics(Folder(), SteppingClock());
    analytics.Start("k", "desktop");
    // The newline has to be escaped, or the event would spread over two lines. The bytes ff fe are
    // not valid UTF-8, which nlohmann's dump rejects with an exception by default; here the event
    // must still be written. What the broken text turns into is left open below.
    analytics.Event("quote\" and\nnewline", {{"broken utf8", "\xff\xfe"}, {"tab", "a\tb"}});
    analytics.Event("\xe5\x85\xb3\xe5\x8d\xa1");  // a Chinese level name

    std::vector<json> lines = ParseLines(File());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["event"], "quote\" and\nnewline");
    EXPECT_EQ(lines[1]["attributes"]["tab"], "a\tb");
    EXPECT_EQ(lines[2]["event"], "\xe5\x85\xb3\xe5\x8d\xa1");
}

TEST_F(LocalAnalyticsServiceTest, EventsBeforeStartAreDroppedWithOneWarning) {
    testing::CapturedLog log;
    LocalAnalyticsService analytics(Folder(), SteppingClock());
    analytics.Event("too_early");
    analytics.Event("also_too_early");
    analytics.Start("k", "desktop");
    analytics.Event("in_time");

    // Two events are dropped but only the first one warns. The file then holds just the start
    // record and in_time.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    std::vector<json> lines = ParseLines(File());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["event"], "in_time");
}

TEST_F(LocalAnalyticsServiceTest, AFolderThatCannotBeMadeIsReportedOnceAndOtherwiseIgnored) {
    // A file where the folder should be: nothing can be created below it.
    std::ofstream(scratch.path() / "state") << "in the way";
    testing::CapturedLog log;
    LocalAnalyticsService analytics(Folder(), SteppingClock());
    analytics.Start("k", "desktop");
    for (int i = 0; i < 5; ++i) analytics.Event("lost");

    // The start record and five events all fail to be written, yet the cause is reported a single
    // time, with the path in the message.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains((scratch.path() / "state").string()));
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(LocalAnalyticsServiceTest, NoFolderIsReportedOnce) {
    testing::CapturedLog log;
    // An empty folder path means there is nowhere to write, the same value DefaultStateDir gives
    // when the environment names no usable folder.
    LocalAnalyticsService analytics({}, SteppingClock());
    analytics.Start("k", "desktop");
    analytics.Event("lost");
    analytics.Event("lost");
    EXPECT_TRUE(analytics.LogFilePath().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(LocalAnalyticsServiceTest, LogEchoFollowsTheSwitch) {
    testing::CapturedLog log;
    LocalAnalyticsService analytics(Folder(), SteppingClock());
    analytics.Start("key-from-settings", "desktop");
    analytics.Event("quiet_event");
    analytics.SetLogEnabled(true);
    analytics.Event("loud_event");
    analytics.SetLogEnabled(false);
    analytics.Event("quiet_again");

    EXPECT_FALSE(log.Contains("quiet_event"));
    EXPECT_TRUE(log.Contains("loud_event"));
    EXPECT_FALSE(log.Contains("quiet_again"));
    // The app key must not show up in the log, although it is written to the file.
    EXPECT_FALSE(log.Contains("key-from-settings"));
    EXPECT_EQ(ParseLines(File()).size(), 4u) << "the switch only affects the echo";
}

struct StateDirCase {
    // Becomes the last part of the test's name, so gtest needs it to be unique and made of
    // letters, digits and underscores.
    const char* name;
    std::map<std::string, std::string> env;
    // Empty stands for an empty path, meaning no folder could be found.
    std::string expected;
};

class AnalyticsServiceStateDirTest : public ::testing::TestWithParam<StateDirCase> {};

TEST_P(AnalyticsServiceStateDirTest, FollowsTheXdgRules) {
    const StateDirCase& c = GetParam();
    EXPECT_EQ(DefaultStateDir(testing::FakeEnvironment(c.env)), std::filesystem::path(c.expected));
}

// XDG_STATE_HOME counts only when it is an absolute path, and "kaltor" is added to it. Empty or
// relative, it is passed over for HOME, where ".local/state/kaltor" is added. A relative HOME is
// ignored too, which leaves an empty path.
INSTANTIATE_TEST_SUITE_P(
    Table, AnalyticsServiceStateDirTest,
    ::testing::Values(
        StateDirCase{"XdgWins", {{"XDG_STATE_HOME", "/x/state"}, {"HOME", "/home/p"}}, "/x/state/kaltor"},
        StateDirCase{"HomeFallback", {{"HOME", "/home/p"}}, "/home/p/.local/state/kaltor"},
        StateDirCase{
            "EmptyXdgIgnored", {{"XDG_STATE_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/state/kaltor"},
        StateDirCase{"RelativeXdgIgnored",
                     {{"XDG_STATE_HOME", "state"}, {"HOME", "/home/p"}},
                     "/home/p/.local/state/kaltor"},
        StateDirCase{"NothingKnown", {}, ""}, StateDirCase{"RelativeHomeIgnored", {{"HOME", "home"}}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
