// The dialogue table follows the language of the texts: the box's table is the English file at
// first, the Chinese one after a switch, and back. A broken file of one language leaves no lines
// (with a message naming the file) and a dialogue then closes at once, giving the game back.

#include "dialog_box_rig.h"

#include "core/language_manager.h"
#include "story/dialog_table_files.h"

#include "support/captured_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kaltor {
namespace {

using platform::LogLevel;

std::string FirstName(int id) {
    std::vector<DialogMsg> lines = TasksManager::GetDialog(id);
    return lines.empty() ? std::string("<none>") : lines[0].npcName;
}

class DialogLanguageTest : public ::testing::Test, public testing::DialogBoxRig {
protected:
    ~DialogLanguageTest() override { LanguageManager::Reset(); }
};

TEST_F(DialogLanguageTest, TheTableIsReloadedWhenTheLanguageChanges) {
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(FirstName(0), "Princess Liora");
    LanguageManager::OnLanguageChanged(1);
    EXPECT_EQ(FirstName(0), "莉奥拉公主");
    EXPECT_NE(TasksManager::dialogFile().find("zh.json"), std::string::npos) << TasksManager::dialogFile();
    LanguageManager::OnLanguageChanged(0);
    EXPECT_EQ(FirstName(0), "Princess Liora");
}

TEST_F(DialogLanguageTest, TheConsoleOpensADialogueOfTheTableAtTheHero) {
    EXPECT_FALSE(OpenDialogFromConsole(4242));
    EXPECT_FALSE(DialogIsShowing());
    ASSERT_TRUE(OpenDialogFromConsole(5));
    EXPECT_EQ(DialogStateJson(), R"({"id":5,"line":0})");
    EXPECT_EQ(box->target.get(), hero);
    EXPECT_TRUE(Loading());
}

TEST(DialogTableFiles, EachLanguageReadsItsOwnFileOrTheClosestThereIs) {
    struct Case {
        int column;
        const char* file;
    };
    const Case cases[] = {{0, "Data/Dialog/en"}, {1, "Data/Dialog/zh"},  {2, "Data/Dialog/zh"},
                          {3, "Data/Dialog/en"}, {12, "Data/Dialog/en"}, {-1, "Data/Dialog/en"}};
    for (const Case& c : cases) EXPECT_EQ(DialogFileFor(c.column), c.file) << c.column;
}

// An override folder whose Chinese dialogue file is broken.
struct BrokenChinese {
    BrokenChinese() {
        std::filesystem::create_directories(folder / "Data/Dialog");
        std::ofstream(folder / "Data/Dialog/zh.json") << R"({"dialogs": [{"id": 0, "Msgs": [{"msg": )";
    }
    ~BrokenChinese() { std::filesystem::remove_all(folder); }
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "kaltor_dialog_broken_zh";
};

class BrokenDialogFileTest : public ::testing::Test, public BrokenChinese, public testing::DialogBoxRig {
protected:
    BrokenDialogFileTest() : DialogBoxRig(testing::SceneOptions{.overrides = folder}) {}
    ~BrokenDialogFileTest() override { LanguageManager::Reset(); }
    platform::testing::CapturedLog log;
};

TEST_F(BrokenDialogFileTest, ABrokenFileLeavesNoLinesAndTheDialogueClosesAtOnce) {
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(FirstName(0), "Princess Liora");
    LanguageManager::OnLanguageChanged(1);
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("zh.json"));
    EXPECT_TRUE(TasksManager::dialogDatasDic.empty());

    int ran = 0;
    box->ShowDialog(0, npc, [&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(box->IsOpen());
    EXPECT_TRUE(Playing());
    EXPECT_EQ(stickShown, true);

    // The English file is sound and comes back with its language.
    LanguageManager::OnLanguageChanged(0);
    EXPECT_EQ(FirstName(0), "Princess Liora");
}

}  // namespace
}  // namespace kaltor
