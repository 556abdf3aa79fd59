// The dialogue files the game ships: every id a scene or a hub character asks for is there in both
// languages, line for line with the same speakers, and long enough for the line each scene stops at.

#include "story/dialog_line_measure.h"
#include "story/tasks_manager.h"

#include "support/captured_log.h"
#include "support/content_files.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kaltor {
namespace {

using Table = std::map<int, std::vector<DialogMsg>>;

Table Load(const char* file) {
    platform::testing::CapturedLog log;
    DialogLoadReport report = TasksManager::LoadDialogs(testing::ReadContentFile(file), file);
    EXPECT_TRUE(report.loaded) << file;
    EXPECT_TRUE(report.problems.empty())
        << file << ": " << (report.problems.empty() ? "" : report.problems[0]);
    EXPECT_EQ(log.Lines().size(), 0u) << file;
    Table table = TasksManager::dialogDatasDic;
    TasksManager::Reset();
    return table;
}

// The line a scene holds the dialogue at (a camera look, a character stepping out), so the
// dialogue must reach it; 0 where the scene only waits for the end.
struct Asked {
    int id;
    int lineItStopsAt;
};
constexpr Asked kAsked[] = {
    {0, 0},                                            // the opening, with the princess
    {5, 2},   {6, 0},                                  // the smith: the boss is shown at line 2
    {7, 1},                                            // the chest keeper steps out at line 1
    {8, 5},                                            // the sage: the next room is shown at line 5
    {9, 0},   {11, 0},                                 // the gift keeper, the ending
    {100, 0}, {104, 0}, {107, 0}, {108, 0}, {110, 0},  // greetings of the characters with a screen
};

TEST(DialogContent, BothLanguagesHoldEveryAskedDialogueLineForLine) {
    const Table en = Load("Data/Dialog/en.json");
    const Table zh = Load("Data/Dialog/zh.json");
    for (const Asked& a : kAsked) {
        ASSERT_TRUE(en.contains(a.id)) << "en lacks dialogue " << a.id;
        ASSERT_TRUE(zh.contains(a.id)) << "zh lacks dialogue " << a.id;
        EXPECT_GT(static_cast<int>(en.at(a.id).size()), a.lineItStopsAt) << "dialogue " << a.id;
    }
    ASSERT_EQ(en.size(), zh.size());
    for (const auto& [id, lines] : en) {
        ASSERT_TRUE(zh.contains(id)) << id;
        const std::vector<DialogMsg>& other = zh.at(id);
        ASSERT_EQ(lines.size(), other.size()) << "dialogue " << id;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string where = "dialogue " + std::to_string(id) + " line " + std::to_string(i);
            EXPECT_EQ(lines[i].isplayer, other[i].isplayer) << where;
            EXPECT_EQ(lines[i].iconName, other[i].iconName) << where;
            EXPECT_EQ(lines[i].npcName.empty(), other[i].npcName.empty()) << where;
            EXPECT_EQ(lines[i].SpokenByHero(), lines[i].npcName.empty()) << where;
            // A bubble holds a few lines; past that the text shrinks to unreadable.
            EXPECT_LE(ExtraLineEstimate(lines[i].msg), 3) << where << ": " << lines[i].msg;
            EXPECT_LE(ExtraLineEstimate(other[i].msg), 3) << where << ": " << other[i].msg;
        }
    }
}

}  // namespace
}  // namespace kaltor
