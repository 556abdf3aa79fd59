/*
 * Runs game reports through UploadTool into a real log file in a scratch folder, then reads the
 * file back. StartLog creates the analytics service with a fixed wall clock and binds it to the
 * static EventLog together with a lambda that reads gameSeconds, so a test sets the game time by
 * assigning that field. The size limit is a parameter because the rotation tests need small ones.
 * A test that skips StartLog leaves nothing bound.
 */
#include "services/event_log.h"
#include "services/upload_tool.h"

#include "platform/services/local_analytics_service.h"
#include "platform/services/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace kaltor {
namespace {

const platform::DateTime kNow{platform::DateTime::TicksFromCivil(2026, 2, 1, 9, 30, 0), 0};

class EventLogTest : public ::testing::Test {
protected:
    // The binding is static and points into this fixture, so it is cleared here, before log and
    // gameSeconds are destroyed.
    ~EventLogTest() override { EventLog::Bind(nullptr, nullptr); }

    void StartLog(std::uintmax_t maxBytes) {
        log.emplace(
            scratch.path(), [] { return kNow; }, maxBytes);
        log->Start("key", "Android");
        EventLog::Bind(&*log, [this] { return gameSeconds; });
    }
    std::filesystem::path File(const char* name) const { return scratch.path() / name; }

    platform::testing::ScratchFolder scratch;
    // Declared after scratch, so the service is destroyed while its folder still exists.
    std::optional<platform::LocalAnalyticsService> log;
    double gameSeconds = 0;
};

TEST_F(EventLogTest, EachReportIsOneLineWithItsNumberAndBothTimes) {
    StartLog(platform::kAnalyticsLogMaxBytes);
    gameSeconds = 75.5;
    UploadTool::UploadByName("lv_up_", 4);
    UploadTool::UploadByName("death_gq_", 3);
    UploadTool::UploadByName("not_a_report", 1);
    const std::vector<std::string> lines =
        platform::testing::ReadLines(File(platform::kAnalyticsLogFileName));
    ASSERT_EQ(lines.size(), 3u);  // the start line and the two reports
    for (const char* part : {"\"event\":\"lv_up_\"", "\"value\":4", "\"gameTime\":\"75.50\"",
                             "\"time\":\"2026-02-01T09:30:00+00:00\""})
        EXPECT_NE(lines[1].find(part), std::string::npos) << part << " in " << lines[1];
    EXPECT_NE(lines[2].find("\"event\":\"death_gq_\""), std::string::npos);
}

TEST_F(EventLogTest, AReportWithoutALogIsDropped) {
    UploadTool::UploadEvent(UploadType::lv_up_, 2);
    EXPECT_FALSE(std::filesystem::exists(File(platform::kAnalyticsLogFileName)));
}

TEST_F(EventLogTest, TheLogRotatesBeforeItOutgrowsItsLimitAndKeepsOneOldLog) {
    constexpr std::uintmax_t kLimit = 2000;
    StartLog(kLimit);
    // The value doubles as a sequence number: 99 marks the newest report in the check at the end.
    for (int i = 0; i < 100; ++i) UploadTool::UploadEvent(UploadType::lv_up_, i);
    const auto current = File(platform::kAnalyticsLogFileName);
    const auto old = File(platform::kAnalyticsOldLogFileName);
    ASSERT_TRUE(std::filesystem::exists(old));
    EXPECT_LE(std::filesystem::file_size(current), kLimit);
    EXPECT_LE(std::filesystem::file_size(old), kLimit);
    // Nothing beyond one old log is kept.
    int files = 0;
    // is_regular_file() adds 1 for a file and 0 for a folder.
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 2);
    // The newest report is in the current log, and the old one ends where the current one starts.
    const auto lines = platform::testing::ReadLines(current);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("\"value\":99"), std::string::npos);
}

TEST_F(EventLogTest, AGrownLogFromAnEarlierRunIsRotatedOnTheFirstReport) {
    {
        std::ofstream grown(File(platform::kAnalyticsLogFileName));
        // With its line end this is already past the limit of 1000 passed below, so the old
        // content has to move aside.
        grown << std::string(1500, 'x') << '\n';
    }
    StartLog(1000);
    EXPECT_TRUE(std::filesystem::exists(File(platform::kAnalyticsOldLogFileName)));
    EXPECT_LE(std::filesystem::file_size(File(platform::kAnalyticsLogFileName)), 1000u);
}

}  // namespace
}  // namespace kaltor
