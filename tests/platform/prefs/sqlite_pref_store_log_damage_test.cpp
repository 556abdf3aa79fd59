// A game killed while saving leaves its latest progress in the write-ahead log. When that log is
// damaged, the progress in it must never vanish without a word: the files are kept as found and the
// player is told what was lost.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>

#include "platform/prefs/prefs_test_support.h"
#include "platform/prefs/sqlite_pref_store.h"

namespace platform {
namespace {

using prefs_test::Child;
using prefs_test::ListDir;
using prefs_test::ReadBytes;
using prefs_test::TempDir;
using prefs_test::WriteBytes;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Appending with += adds no separator, so "prefs" and "-wal" give the sibling "prefs-wal"; the /
// operator would give a path inside "prefs".
std::filesystem::path Beside(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// The standard fixes the output of mt19937, so a seed gives the same garbage on every run and a
// failing case can be repeated. The cast keeps the low 8 bits of each draw.
std::string RandomBytes(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    return bytes;
}

// Saves the coin counter `saves` times, then dies without closing, as a killed game does: the log
// and its index stay behind with whatever was not yet copied into the database.
void SaveThenDie(const std::filesystem::path& profile, int saves, SqlitePrefStoreOptions options) {
    Child child([&](int out) {
        PrefOpenResult opened = OpenSqlitePrefStore(profile, options);
        // An early return writes nothing to the pipe, so a failed open shows up in the parent as a
        // mismatch with "saved".
        if (!opened.ok()) return 3;
        for (int i = 1; i <= saves; ++i) opened.store->SetInt("Kaltor_Coin", i);
        // Written only after the last SetInt has returned, so once the parent reads it, all the
        // saves have been made.
        prefs_test::WriteAll(out, "saved");
        // Keeps the store open until the kill. Returning would let it close, and SQLite copies the
        // log into the database and deletes it when the last connection closes. The loop is there
        // because pause() returns after a handled signal.
        for (;;) pause();
    });
    ASSERT_EQ(child.Read(5), "saved");
    child.Kill();
    // Reaps the child, so it is gone before the caller damages or reopens the files.
    child.Wait();
}

// A long log, as a build that checkpointed rarely leaves it: every save is still only in the log.
SqlitePrefStoreOptions LongLog() {
    SqlitePrefStoreOptions options;
    options.checkpointPages = 1000;
    options.now = std::chrono::system_clock::from_time_t(1939291200);  // mid-June 2031 everywhere
    return options;
}

// Callers take the first name as the kept database and add "-wal" to get the kept log. That relies
// on the database name being listed before its longer "-wal" sibling, as it is in sorted order.
std::vector<std::string> KeptNames(const std::filesystem::path& dir) {
    std::vector<std::string> kept;
    for (const std::string& name : ListDir(dir))
        if (Contains(name, ".damaged-")) kept.push_back(name);
    return kept;
}

// One way to spoil a log. The function edits the file in place, after the process that wrote it
// has died and before the store is opened again.
struct LogDamage {
    const char* name;
    std::function<void(const std::filesystem::path& log)> damage;
};

const LogDamage kLogDamages[] = {
    {"zeroed",
     [](const std::filesystem::path& log) {
         // Keeps the length, so the size of the file gives no hint of the damage.
         WriteBytes(log, std::string(std::filesystem::file_size(log), '\0'));
     }},
    {"cut to half",
     [](const std::filesystem::path& log) {
         // The cut lands inside a frame. With a 32-byte header and 300 frames of 4120 bytes the
         // log has 1236032 bytes; half is 618016, which is 16 bytes short of the end of frame 150.
         std::filesystem::resize_file(log, std::filesystem::file_size(log) / 2);
     }},
    {"cut inside its header",
     [](const std::filesystem::path& log) { std::filesystem::resize_file(log, 10); }},
    {"cut to nothing", [](const std::filesystem::path& log) { std::filesystem::resize_file(log, 0); }},
    {"garbage",
     [](const std::filesystem::path& log) {
         WriteBytes(log, RandomBytes(std::filesystem::file_size(log), 11));
     }},
    {"garbage over its second half",
     [](const std::filesystem::path& log) {
         // The header and the early frames stay valid, so this log can still be read up to a point
         // and only its later saves are lost.
         std::string bytes = ReadBytes(log);
         const size_t half = bytes.size() / 2;
         bytes.replace(half, bytes.size() - half, RandomBytes(bytes.size() - half, 12));
         WriteBytes(log, bytes);
     }},
};

TEST(SqlitePrefStoreLogDamage, SavesLostWithADamagedLogAreReportedAndTheFilesKeptAsFound) {
    constexpr int kSaves = 300;
    for (const LogDamage& c : kLogDamages) {
        SCOPED_TRACE(c.name);
        TempDir profile;
        const std::filesystem::path file = profile.path() / kPrefsFileName;
        const std::filesystem::path log = Beside(file, "-wal");
        SaveThenDie(profile.path(), kSaves, LongLog());
        // 32 bytes is the length of the log's header, so anything longer holds frame data too.
        ASSERT_GT(std::filesystem::file_size(log), 32u) << "the killed game left no log to damage";
        c.damage(log);
        // Both copies are read after the damage and before the open, because opening may change or
        // move the files.
        const std::string databaseAsFound = ReadBytes(file);
        const std::string logAsFound = ReadBytes(log);

        PrefOpenResult opened = OpenSqlitePrefStore(profile.path(), LongLog());
        ASSERT_TRUE(opened.ok()) << opened.error;
        // Saves run from 1 to 300, so -1 can only mean that no counter was found. Any value but
        // 300 is accepted, since how much survives depends on the damage.
        const int coin = opened.store->GetInt("Kaltor_Coin", -1);
        ASSERT_NE(coin, kSaves) << "the damage cost nothing; the case shows no fault";

        const std::vector<std::string> kept = KeptNames(profile.path());
        ASSERT_FALSE(kept.empty()) << "nothing was kept of the damaged log; notice: " << opened.notice;
        const std::filesystem::path keptFile = profile.path() / kept[0];
        // Compared inside EXPECT_TRUE so that a mismatch does not print whole binary files.
        EXPECT_TRUE(ReadBytes(keptFile) == databaseAsFound);
        EXPECT_TRUE(ReadBytes(Beside(keptFile, "-wal")) == logAsFound);
        EXPECT_TRUE(Contains(opened.notice, "the latest saved progress in " + file.string() + " was lost: "))
            << opened.notice;
        EXPECT_TRUE(Contains(opened.notice, "write-ahead log")) << opened.notice;
        EXPECT_TRUE(
            Contains(opened.notice, "kept as " + keptFile.string() + " and " + keptFile.string() + "-wal"))
            << opened.notice;
        EXPECT_EQ(opened.notice.find('\n'), std::string::npos) << opened.notice;

        // The game goes on from what could be read, and the next start is clean.
        opened.store->SetInt("Kaltor_Coin", 7);
        // The first store must be closed before the second open, so that the next start finds
        // files left by a normal exit.
        opened.store.reset();
        PrefOpenResult again = OpenSqlitePrefStore(profile.path(), LongLog());
        ASSERT_TRUE(again.ok()) << again.error;
        EXPECT_EQ(again.notice, "");
        EXPECT_EQ(again.store->GetInt("Kaltor_Coin"), 7);
        // The same list as before: the second start neither set aside another copy nor removed the
        // first.
        EXPECT_EQ(KeptNames(profile.path()), kept);
    }
}

TEST(SqlitePrefStoreLogDamage, ALogLeftByAKilledGameIsNotTakenForDamage) {
    // At 1000 the 300 saves stay in one unbroken log. At 32 the limit is crossed several times,
    // and SQLite then writes the log again from its start, so stale frames can follow the live
    // ones. Neither may be taken for damage.
    for (int checkpointPages : {1000, 32}) {
        SCOPED_TRACE(checkpointPages);
        TempDir profile;
        SqlitePrefStoreOptions options = LongLog();
        options.checkpointPages = checkpointPages;
        SaveThenDie(profile.path(), 300, options);
        PrefOpenResult opened = OpenSqlitePrefStore(profile.path(), options);
        ASSERT_TRUE(opened.ok()) << opened.error;
        EXPECT_EQ(opened.notice, "");
        EXPECT_EQ(opened.store->GetInt("Kaltor_Coin"), 300);
        EXPECT_EQ(KeptNames(profile.path()), std::vector<std::string>{});
    }
}

TEST(SqlitePrefStoreLogDamage, AnEmptyDatabaseBesideALogWithSavesIsKeptNotStartedAfresh) {
    TempDir profile;
    const std::filesystem::path file = profile.path() / kPrefsFileName;
    SaveThenDie(profile.path(), 300, LongLog());
    // Only the database is emptied; the log beside it is intact and holds the saves.
    std::filesystem::resize_file(file, 0);
    const std::string logAsFound = ReadBytes(Beside(file, "-wal"));
    ASSERT_GT(logAsFound.size(), 32u);

    PrefOpenResult opened = OpenSqlitePrefStore(profile.path(), LongLog());
    ASSERT_TRUE(opened.ok()) << opened.error;
    const std::vector<std::string> kept = KeptNames(profile.path());
    ASSERT_FALSE(kept.empty()) << "the log was not kept; notice: " << opened.notice;
    const std::filesystem::path keptFile = profile.path() / kept[0];
    EXPECT_TRUE(ReadBytes(Beside(keptFile, "-wal")) == logAsFound);
    EXPECT_EQ(ReadBytes(keptFile), "");
    EXPECT_TRUE(Contains(opened.notice, file.string() + " could not be read (the database file is empty"))
        << opened.notice;
    EXPECT_TRUE(
        Contains(opened.notice, "kept as " + keptFile.string() + " and " + keptFile.string() + "-wal"))
        << opened.notice;
    // The new store starts with no keys at all: the saves in the log are kept on disk beside it,
    // not merged in.
    EXPECT_EQ(opened.store->Keys(), std::vector<std::string>{});
}

TEST(SqlitePrefStoreLogDamage, TheLogStaysShortSoADamagedOneCostsFewSaves) {
    constexpr int kSaves = 2000;
    TempDir profile;
    const std::filesystem::path file = profile.path() / kPrefsFileName;
    SqlitePrefStoreOptions options;  // what the game uses
    SaveThenDie(profile.path(), kSaves, options);
    // 64 frames of 4 KiB pages: twice what the store lets the log collect before a checkpoint.
    EXPECT_LE(std::filesystem::file_size(Beside(file, "-wal")), 32u + 64u * (24u + 4096u));

    // Zeroing the whole log is the worst case: only what was already copied into the database can
    // survive.
    WriteBytes(Beside(file, "-wal"), std::string(std::filesystem::file_size(Beside(file, "-wal")), '\0'));
    PrefOpenResult opened = OpenSqlitePrefStore(profile.path(), options);
    ASSERT_TRUE(opened.ok()) << opened.error;
    // A save takes at least one frame, so a log of at most 64 frames holds at most the last 64
    // saves. Of 2000, the counter must still reach 1936.
    EXPECT_GE(opened.store->GetInt("Kaltor_Coin"), kSaves - 64);
}

}  // namespace
}  // namespace platform
