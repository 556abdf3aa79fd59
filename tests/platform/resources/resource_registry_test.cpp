/*
 * Writes small files into a scratch folder, makes a registry over them, and checks what it finds,
 * lists, refuses and logs. Text comes from the content and override folders, while sprites, clips
 * and templates are registered from code and need no folder. Because the folders are listed when
 * the registry is made, files have to be written before it. Log capture starts before or after
 * that moment, depending on whether messages from the listing are wanted.
 */
#include "platform/resources/resource_registry.h"

#include "platform/services/scratch_folder.h"
#include "support/captured_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::CapturedLog;
using testing::ScratchFolder;

// Makes the parent folders first, so a test can name a nested path directly. Binary mode and an
// explicit size keep line endings and zero bytes exactly as given.
void Write(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Log-once keys live for the whole test run; a fresh name keeps each test's first report its own.
std::string Fresh(std::string_view stem) {
    // One generator serves the whole process, so repeating a test in the same run also gets new
    // names.
    static std::mt19937 random{std::random_device{}()};
    return std::string(stem) + std::to_string(random());
}

// A content folder and an override folder, with a registry over both made on demand (the folders
// are listed when the registry is made).
class ResourceFolders : public ::testing::Test {
protected:
    // base() and mods() just build paths; a folder comes into being when Write puts a file in it.
    fs::path base() const { return scratch_.path() / "content"; }
    fs::path mods() const { return scratch_.path() / "mods"; }
    // Without the override an empty path is passed in its place, so text comes from base() alone.
    // The engine gets the registry as a system; registry_ is a plain pointer to it.
    ResourceRegistry& Registry(bool withOverride = true) {
        registry_ = &engine_.AddSystem<ResourceRegistry>(
            engine_.scene(), ContentFolders{base(), withOverride ? mods() : fs::path()});
        return *registry_;
    }
    Engine engine_;
    ScratchFolder scratch_;
    ResourceRegistry* registry_ = nullptr;
};

TEST_F(ResourceFolders, TextIsFoundByPathWithJsonThenTxtEnding) {
    Write(base() / "Data/Monsters.json", R"([{"id":1}])");
    // Shares its stem with the .json file, which is tried first, so this one is reached only by
    // its full name.
    Write(base() / "Data/Monsters.txt", "not this one");
    Write(base() / "Data/Credits.txt", "made by us");
    Write(base() / "Data/notes.md", "# as named");
    ResourceRegistry& r = Registry(false);
    EXPECT_EQ(r.LoadText("Data/Monsters"), R"([{"id":1}])");
    EXPECT_EQ(r.LoadText("Data/Monsters.txt"), "not this one") << "a full file name is taken as it is";
    EXPECT_EQ(r.LoadText("Data/Credits"), "made by us");
    EXPECT_EQ(r.LoadText("Data/notes.md"), "# as named");
    EXPECT_TRUE(r.Exists("Data/Credits"));
    EXPECT_FALSE(r.Exists("Data/credits")) << "paths are case-sensitive, as the disk is";
}

TEST_F(ResourceFolders, OverrideFolderWinsByPathAndTheRestComesFromContent) {
    Write(base() / "Data/Monsters.json", "base monsters");
    Write(base() / "Data/Items.json", "base items");
    // The ending differs from the base file on purpose: the folder is chosen before the ending.
    // Trying .json in both folders first would return the base text.
    Write(mods() / "Data/Monsters.txt", "modded monsters");
    Write(mods() / "Data/Extra.json", "only in mods");
    ResourceRegistry& r = Registry();
    EXPECT_EQ(r.LoadText("Data/Monsters"), "modded monsters") << "the override wins even with another ending";
    EXPECT_EQ(r.LoadText("Data/Items"), "base items");
    EXPECT_EQ(r.LoadText("Data/Extra"), "only in mods");
    EXPECT_EQ(r.FileOf("Data/Monsters"), mods() / "Data/Monsters.txt");
    // Both folders are merged into one sorted list without endings, and Monsters appears once
    // although each folder has a file for it.
    EXPECT_EQ(r.List("Data/"), (std::vector<std::string>{"Data/Extra", "Data/Items", "Data/Monsters"}));
}

TEST_F(ResourceFolders, ListingCoversSubfoldersOnlyUnderTheFolderAndSkipsHiddenFiles) {
    Write(base() / "Data/Monsters.json", "{}");
    Write(base() / "Data/Waves/1.json", "{}");
    Write(base() / "Data/.Monsters.json.swp", "editor junk");
    // Begins with the same letters as "Data", so a bare prefix match would wrongly list it for
    // List("Data").
    Write(base() / "DataOld/Monsters.json", "{}");
    Write(base() / ".git/config", "x");
    Write(base() / "Drop/Coin.txt", "coin");
    ResourceRegistry& r = Registry(false);
    const std::vector<std::string> data{"Data/Monsters", "Data/Waves/1"};
    EXPECT_EQ(r.List("Data/"), data);
    EXPECT_EQ(r.List("Data"), data) << "with or without the slash";
    EXPECT_EQ(r.List(""),
              (std::vector<std::string>{"Data/Monsters", "Data/Waves/1", "DataOld/Monsters", "Drop/Coin"}));
    EXPECT_TRUE(r.List("Nothing/").empty());
    EXPECT_FALSE(r.Exists(".git/config"));
}

TEST_F(ResourceFolders, FilesAreListedOnceAtStart) {
    Write(base() / "Data/Early.json", "early");
    ResourceRegistry& r = Registry(false);
    // Written after the registry made its list, so it stays unknown although it is on disk.
    Write(base() / "Data/Late.json", "late");
    EXPECT_TRUE(r.Exists("Data/Early"));
    EXPECT_FALSE(r.Exists("Data/Late"));
}

TEST_F(ResourceFolders, MissingTextIsReportedOnceAndGivesNone) {
    ResourceRegistry& r = Registry();
    // Opened after the registry is made, so messages about the folders themselves, neither of
    // which exists here, don't count towards the single line expected below.
    CapturedLog log;
    const std::string path = Fresh("UIPanel/NoSuchPanel");
    EXPECT_EQ(r.LoadText(path), std::nullopt);
    EXPECT_EQ(r.LoadText(path), std::nullopt);
    EXPECT_FALSE(r.Exists(path));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find(path), std::string::npos);
    EXPECT_NE(log.Lines()[0].text.find(base().string()), std::string::npos) << "says where it looked";
}

TEST_F(ResourceFolders, MissingContentFolderIsReportedNotFatal) {
    // Opened before the registry this time, because the message comes while the folders are being
    // listed.
    CapturedLog log;
    ResourceRegistry& r = Registry();  // neither folder was made
    EXPECT_TRUE(log.Contains("does not exist"));
    EXPECT_EQ(r.LoadText(Fresh("Data/x")), std::nullopt);
    EXPECT_TRUE(r.List("").empty());
}

TEST_F(ResourceFolders, PathsThatCouldLeaveTheContentFolderAreRefused) {
    Write(scratch_.path() / "secret.json", "outside");
    Write(base() / "Data/Monsters.json", "{}");
    ResourceRegistry& r = Registry(false);
    struct Case {
        std::string path;
        std::string_view says;
    };
    // With an empty stem this is just a random number. Added to the paths, it makes each refusal
    // the first of its kind in the run, so the log-once rule can't swallow the message.
    const std::string tag = Fresh("");
    const std::vector<Case> cases{
        {"../secret" + tag, "'..'"},
        {"Data/../../secret" + tag, "'..'"},
        {"..", "'..'"},
        {(scratch_.path() / ("secret" + tag)).string(), "absolute"},
        {"/etc/passwd" + tag, "absolute"},
        {"Data\\Monsters" + tag, "'/'"},
        {"Data//Monsters" + tag, "empty segment"},
        {"./Data/Monsters" + tag, "'.'"},
        {"", "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new capture for each case, so the count covers the three calls below: however many of
        // them refuse the path, one error is logged.
        CapturedLog log;
        EXPECT_EQ(r.LoadText(c.path), std::nullopt);
        EXPECT_FALSE(r.Exists(c.path));
        EXPECT_EQ(r.FileOf(c.path), std::nullopt);
        EXPECT_LE(log.Count(LogLevel::Error), 1);
        // These two paths can't carry the tag without becoming different cases. Their message may
        // have been used up earlier in the run, so for them just the upper limit of one is
        // checked.
        if (c.path != ".." && !c.path.empty()) {
            ASSERT_EQ(log.Count(LogLevel::Error), 1) << "refused with a message, once";
            EXPECT_TRUE(log.Contains(c.says));
        }
    }
    EXPECT_TRUE(r.List("../").empty());
}

TEST_F(ResourceFolders, LinkedFileLeadingOutsideIsLeftOut) {
    Write(scratch_.path() / "secret.json", "outside");
    Write(base() / "Data/inside.json", "inside");
    fs::create_directories(base() / "Data");
    // Two links in the same folder: this one resolves to a file above the content folder, the next
    // to a file inside it. Where the link leads decides, not where it lies.
    fs::create_symlink(scratch_.path() / "secret.json", base() / "Data/Secret.json");
    fs::create_symlink(base() / "Data/inside.json", base() / "Data/Alias.json");
    CapturedLog log;
    ResourceRegistry& r = Registry(false);
    EXPECT_FALSE(r.Exists("Data/Secret"));
    EXPECT_TRUE(log.Contains("outside its content folder"));
    EXPECT_EQ(r.LoadText("Data/Alias"), "inside") << "a link within the folder is fine";
}

TEST_F(ResourceFolders, TextIsReadAsBytesWithoutByteOrderMarkAndMustBeUtf8) {
    // Holds characters of two, three and four bytes and a Windows line ending, so a wrong decoder
    // or a text-mode read would show.
    const std::string utf8 = "Schwert \xC3\xBC \xE2\x9C\x93 \xF0\x9F\x97\xA1\r\n";
    Write(base() / "Data/Names.txt", "\xEF\xBB\xBF" + utf8);
    // The length is spelled out because a plain literal would stop at the zero byte: a, zero, b,
    // CR and LF make five.
    Write(base() / "Data/Raw.txt", std::string("a\0b\r\n", 5));
    const std::string broken = Fresh("Data/Broken");
    // The byte after "ok " opens a two-byte character, but a space follows where its second byte
    // must be. Counting from zero, the bad byte is at offset 3, which the message has to name.
    Write(base() / (broken + ".txt"), "ok \xC3 then bad");
    ResourceRegistry& r = Registry(false);
    EXPECT_EQ(r.LoadText("Data/Names"), utf8);
    EXPECT_EQ(r.LoadText("Data/Raw"), std::string("a\0b\r\n", 5)) << "nothing is translated";
    CapturedLog log;
    EXPECT_EQ(r.LoadText(broken), std::nullopt);
    EXPECT_TRUE(log.Contains("offset 3"));
}

TEST(ResourceSprites, RegisteredSpritesLoadByPathAndBadPixelsAreRefused) {
    Engine engine;
    auto& r = engine.AddSystem<ResourceRegistry>(engine.scene(), ContentFolders{});
    // Pixels take four bytes each, so 2 x 1 needs 8.
    Sprite icon{"Bag/icon_sword", 2, 1, std::vector<uint8_t>(8, 255), {}, {}};
    ASSERT_TRUE(r.RegisterSprite(icon));
    // No pixels at all is accepted when the sprite carries a recipe, so the size check doesn't
    // apply to it.
    ASSERT_TRUE(r.RegisterSprite(Sprite{"UIPanel/frame", 64, 64, {}, "round_panel:8", {8, 8, 8, 8}}));
    const Sprite* sword = r.LoadSprite("Bag/icon_sword");
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->width, 2);
    EXPECT_TRUE(sword->hasPixels());
    EXPECT_EQ(r.LoadSprite("UIPanel/frame")->recipe, "round_panel:8");

    // Registering again replaces the sprite where it is, so a held pointer sees the new one.
    Sprite bigger{"Bag/icon_sword", 1, 1, std::vector<uint8_t>(4, 0), {}, {}};
    ASSERT_TRUE(r.RegisterSprite(bigger));
    EXPECT_EQ(sword->width, 1);

    CapturedLog log;
    // 4 x 4 pixels at four bytes each need 64 bytes and 10 are given. The refusal leaves no entry
    // behind, which the next check confirms.
    EXPECT_FALSE(r.RegisterSprite(Sprite{"Bag/torn", 4, 4, std::vector<uint8_t>(10), {}, {}}));
    EXPECT_FALSE(r.HasSprite("Bag/torn"));
    EXPECT_TRUE(log.Contains("needs 64"));
    const std::string missing = Fresh("Bag/icon_");
    EXPECT_EQ(r.LoadSprite(missing), nullptr);
    EXPECT_EQ(r.LoadSprite(missing), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(ResourceClips, ClipsLoadByNameAndMissingOnesAreReportedOnce) {
    Engine engine;
    auto& r = engine.AddSystem<ResourceRegistry>(engine.scene(), ContentFolders{});
    r.RegisterClip(MakeAudioClip("coin", 0.3f));
    ASSERT_NE(r.LoadClip("coin"), nullptr);
    EXPECT_FLOAT_EQ(r.LoadClip("coin")->length, 0.3f);
    // Same name again: the later clip takes the place of the first, as with sprites.
    r.RegisterClip(MakeAudioClip("coin", 0.4f));
    EXPECT_FLOAT_EQ(r.LoadClip("coin")->length, 0.4f);
    CapturedLog log;
    const std::string missing = Fresh("roar");
    EXPECT_EQ(r.LoadClip(missing), nullptr);
    EXPECT_EQ(r.LoadClip(missing), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(ResourceTemplates, TemplatesAreTheScenesAndInstantiateUnderAParent) {
    Engine engine;
    auto& r = engine.AddSystem<ResourceRegistry>(engine.scene(), ContentFolders{});
    // The function just sets a tag, so the object's name must come from the last part of the path,
    // "Coin".
    r.RegisterTemplate("Drop/Coin", [](GameObject& root) { root.SetTag("Coin"); });
    EXPECT_TRUE(r.HasTemplate("Drop/Coin"));
    EXPECT_TRUE(engine.scene().HasTemplate("Drop/Coin"));
    GameObject& pile = engine.scene().CreateObject("pile");
    GameObject* coin = r.Instantiate("Drop/Coin", &pile.transform());
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->name(), "Coin");
    EXPECT_EQ(coin->transform().parent(), &pile.transform());
    GameObject* placed = r.Instantiate("Drop/Coin", Vec3(1, 2, 3), kIdentityRotation);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform().position(), Vec3(1, 2, 3));
    CapturedLog log;
    // An unknown template gives null and one log line; the fresh path keeps an earlier report from
    // hiding it.
    EXPECT_EQ(r.Instantiate(Fresh("Enemy/Models/Nobody")), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace platform
