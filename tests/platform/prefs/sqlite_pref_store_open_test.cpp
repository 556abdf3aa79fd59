// Opening a profile: one running game per profile, and saved files that cannot be read are kept
// aside instead of being lost.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "platform/prefs/prefs_test_support.h"
#include "platform/prefs/profile_lock.h"
#include "platform/prefs/sqlite_pref_store.h"

namespace platform {
namespace {

using prefs_test::Child;
using prefs_test::ListDir;
using prefs_test::RawDb;
using prefs_test::ReadBytes;
using prefs_test::TempDir;
using prefs_test::WriteBytes;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// 2031-06-15 12:00 UTC: the same month in every time zone.
std::chrono::system_clock::time_point MidJune2031() {
    // 22445 days of 86400 seconds, plus 43200 for noon. Mid-month at noon is far enough from
    // either end that no zone offset changes the month.
    return std::chrono::system_clock::from_time_t(1939291200);
}

class SqlitePrefStoreOpenTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return dir_.path() / kPrefsFileName; }
    std::filesystem::path LockFile() const { return dir_.path() / kProfileLockFileName; }

    // Every file of the profile with its size and a hash of its bytes, short enough to print.
    std::map<std::string, std::string> Snapshot() const {
        // Takes in the lock file and anything SQLite keeps beside the database, so a new, missing
        // or changed file shows up. The hashes are meant for comparison within one run, as
        // std::hash promises nothing across runs.
        std::map<std::string, std::string> files;
        for (const std::string& name : ListDir(dir_.path())) {
            const std::string bytes = ReadBytes(dir_.path() / name);
            files[name] = std::to_string(bytes.size()) + " bytes, hash " +
                          std::to_string(std::hash<std::string>()(bytes));
        }
        return files;
    }

    // The store is closed on return, which frees the profile for the next open. A failed ASSERT
    // leaves only this helper, not the test that called it.
    void SaveCoins(int coins) {
        PrefOpenResult opened = OpenSqlitePrefStore(dir_.path());
        ASSERT_TRUE(opened.ok()) << opened.error;
        opened.store->SetInt("Kaltor_Coin", coins);
    }

    TempDir dir_;
};

TEST_F(SqlitePrefStoreOpenTest, ASecondOpenOfTheProfileIsRefusedAndTouchesNothing) {
    PrefOpenResult first = OpenSqlitePrefStore(dir_.path());
    ASSERT_TRUE(first.ok()) << first.error;
    first.store->SetInt("Kaltor_Coin", 3);
    // Taken while the first store is open and after its write, so any later difference comes from
    // the second open.
    const auto before = Snapshot();

    PrefOpenResult second = OpenSqlitePrefStore(dir_.path());
    EXPECT_EQ(second.status, PrefOpenStatus::Locked);
    EXPECT_FALSE(second.ok());
    EXPECT_EQ(second.store, nullptr);
    EXPECT_TRUE(Contains(second.error, dir_.path().string())) << second.error;
    // The holder is this very process, so the lock has to refuse a second open within one process
    // as well as from another, and it names the holder's pid.
    EXPECT_TRUE(Contains(second.error, "(pid " + std::to_string(getpid()) + ")")) << second.error;
    EXPECT_TRUE(Contains(second.error, "--profile")) << second.error;
    EXPECT_EQ(Snapshot(), before);

    // The first store is not disturbed, and the profile is free once it is gone.
    first.store->SetInt("Kaltor_Coin", 4);
    first.store.reset();
    PrefOpenResult third = OpenSqlitePrefStore(dir_.path());
    ASSERT_TRUE(third.ok()) << third.error;
    EXPECT_EQ(third.store->GetInt("Kaltor_Coin"), 4);
}

TEST_F(SqlitePrefStoreOpenTest, AnotherProcessIsRefusedWhileTheProfileIsOpen) {
    PrefOpenResult held = OpenSqlitePrefStore(dir_.path());
    ASSERT_TRUE(held.ok()) << held.error;
    held.store->SetInt("Kaltor_Coin", 3);
    const auto before = Snapshot();

    // Expectations that fail in the child would not reach the parent's test result, so the child
    // hands over its error text through the pipe and its verdict as exit code: 2 for Locked, 1 for
    // anything else.
    Child child([&](int out) {
        PrefOpenResult opened = OpenSqlitePrefStore(dir_.path());
        prefs_test::WriteAll(out, opened.error);
        return opened.status == PrefOpenStatus::Locked ? 2 : 1;
    });
    // Read before waiting: a child blocked on a full pipe would never exit, and Wait would hang.
    const std::string message = child.ReadToEnd();
    const int status = child.Wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2) << message;
    EXPECT_TRUE(Contains(message, "already in use")) << message;
    EXPECT_TRUE(Contains(message, "(pid " + std::to_string(getpid()) + ")")) << message;
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(held.store->GetInt("Kaltor_Coin"), 3);
}

TEST_F(SqlitePrefStoreOpenTest, TheProfileIsFreedWhenTheProcessHoldingItIsKilled) {
    Child child([&](int out) {
        PrefOpenResult opened = OpenSqlitePrefStore(dir_.path());
        if (!opened.ok()) return 1;
        opened.store->SetInt("Kaltor_Coin", 42);
        prefs_test::WriteAll(out, "ready");
        // Keeps the store open until the kill. SIGKILL runs no destructors, so the profile is not
        // freed by any clean-up code in the child.
        for (;;) pause();
    });
    // "ready" is sent after the save, so from here on the profile is held and 42 is written. If
    // the child's open failed, it exits, the pipe closes and Read returns less than five bytes
    // instead of blocking.
    ASSERT_EQ(child.Read(5), "ready");

    PrefOpenResult refused = OpenSqlitePrefStore(dir_.path());
    EXPECT_EQ(refused.status, PrefOpenStatus::Locked);
    EXPECT_TRUE(Contains(refused.error, "(pid " + std::to_string(child.pid()) + ")")) << refused.error;

    child.Kill();
    // Waiting comes before the next open because kill only sends the signal; once the child is
    // reaped, its open files and the locks on them are gone.
    ASSERT_TRUE(WIFSIGNALED(child.Wait()));
    PrefOpenResult opened = OpenSqlitePrefStore(dir_.path());
    ASSERT_TRUE(opened.ok()) << opened.error;
    // A kill is not damage: the file is used as it is, with nothing set aside.
    EXPECT_EQ(opened.notice, "");
    EXPECT_EQ(opened.store->GetInt("Kaltor_Coin"), 42);
}

TEST_F(SqlitePrefStoreOpenTest, AProfileThatCannotBeUsedFailsWithAMessageThatNamesIt) {
    // arrange builds the obstacle under a new root, then profile is opened. named differs from
    // profile when the folder itself is fine, as in the last case, where the message must point at
    // the database path inside it.
    struct Case {
        const char* name;
        std::filesystem::path profile;  // relative to a fresh folder
        std::filesystem::path named;    // the path the message must name, relative to the same
        std::function<void(const std::filesystem::path& root)> arrange;
    };
    const Case cases[] = {
        {"the profile is a file", "profile", "profile",
         [](const std::filesystem::path& root) { WriteBytes(root / "profile", "not a folder"); }},
        {"the profile is inside a file", "file/profile", "file/profile",
         [](const std::filesystem::path& root) { WriteBytes(root / "file", "not a folder"); }},
        {"the saved file is a folder", "p", std::filesystem::path("p") / kPrefsFileName,
         [](const std::filesystem::path& root) {
             std::filesystem::create_directories(root / "p" / kPrefsFileName);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir root;
        c.arrange(root.path());
        PrefOpenResult opened = OpenSqlitePrefStore(root.path() / c.profile);
        EXPECT_EQ(opened.status, PrefOpenStatus::Failed);
        EXPECT_EQ(opened.store, nullptr);
        EXPECT_TRUE(Contains(opened.error, (root.path() / c.named).string())) << opened.error;
        EXPECT_TRUE(Contains(opened.error, "--profile")) << opened.error;
        // The message has to fit on one line.
        EXPECT_EQ(opened.error.find('\n'), std::string::npos) << opened.error;
    }
}

TEST_F(SqlitePrefStoreOpenTest, AFolderThatCannotBeWrittenFailsWithAMessage) {
    // Permission bits do not stop root, so the open would succeed and the test would prove
    // nothing.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    std::filesystem::permissions(dir_.path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    PrefOpenResult opened = OpenSqlitePrefStore(dir_.path());
    // Rights are given back before the checks, so that TempDir can remove the folder however they
    // turn out. Read and execute alone let the store enter the folder but not create files in it.
    std::filesystem::permissions(dir_.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(opened.status, PrefOpenStatus::Failed);
    EXPECT_TRUE(Contains(opened.error, dir_.path().string())) << opened.error;
}

// Each case leaves a saved file that cannot be read as a store.
struct DamageCase {
    const char* name;
    std::function<void(SqlitePrefStoreOpenTest&, const std::filesystem::path& file)> damage;
    bool hasLog;  // leaves a write-ahead log beside the file
};

// Writes 300 strings of 300 characters, some 90000 bytes, so the database spans many pages and
// cutting it loses real content. The store is closed on return, and the callers damage the file
// only after that.
void FillAndClose(const std::filesystem::path& dir) {
    PrefOpenResult opened = OpenSqlitePrefStore(dir);
    ASSERT_TRUE(opened.ok()) << opened.error;
    for (int i = 0; i < 300; ++i)
        opened.store->SetString("Kaltor_Note" + std::to_string(i), std::string(300, 'n'));
}

// The fixed seed gives the same bytes on each run, so a failure can be repeated.
std::string RandomBytes(size_t count) {
    std::mt19937 random(7);
    std::string bytes(count, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    return bytes;
}

const DamageCase kDamageCases[] = {
    {"truncated to half",
     [](SqlitePrefStoreOpenTest&, const std::filesystem::path& file) {
         FillAndClose(file.parent_path());
         std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
     },
     false},
    {"truncated inside its header",
     [](SqlitePrefStoreOpenTest&, const std::filesystem::path& file) {
         FillAndClose(file.parent_path());
         // The header of an SQLite database is 100 bytes long, so 60 cuts through it.
         std::filesystem::resize_file(file, 60);
     },
     false},
    {"random bytes",
     [](SqlitePrefStoreOpenTest&, const std::filesystem::path& file) { WriteBytes(file, RandomBytes(8192)); },
     false},
    {"a text file",
     [](SqlitePrefStoreOpenTest&, const std::filesystem::path& file) {
         WriteBytes(file, "coins=12\nlevel=3\n");
     },
     false},
    {"a database without a prefs table",
     [](SqlitePrefStoreOpenTest&, const std::filesystem::path& file) {
         // A sound SQLite file, yet not a preference store. It must be set aside like a broken one
         // rather than have a prefs table added to it.
         RawDb raw(file);
         ASSERT_EQ(
             raw.Exec("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1)"),
             "");
     },
     false},
    {"a prefs table of another shape",
     [](SqlitePrefStoreOpenTest&, const std::filesystem::path& file) {
         // Here the table name matches but the columns do not, so finding a table called prefs is
         // not enough to accept the file.
         RawDb raw(file);
         ASSERT_EQ(
             raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES ('a', 1)"),
             "");
     },
     false},
    {"random bytes with a write-ahead log",
     [](SqlitePrefStoreOpenTest&, const std::filesystem::path& file) {
         WriteBytes(file, RandomBytes(4096));
         // SQLite looks for the log under the database's name plus "-wal". The log has to move
         // along with its database, or the new store would start beside a log that is not its own.
         WriteBytes(file.string() + "-wal", RandomBytes(1000));
     },
     true},
};

TEST_F(SqlitePrefStoreOpenTest, ADamagedFileIsKeptBesideAndANewStoreIsStarted) {
    for (const DamageCase& c : kDamageCases) {
        SCOPED_TRACE(c.name);
        TempDir profile;
        const std::filesystem::path file = profile.path() / kPrefsFileName;
        c.damage(*this, file);
        // Read before the open, which moves the file away and puts a new one under the same name.
        const std::string damagedBytes = ReadBytes(file);
        const std::string damagedLog = c.hasLog ? ReadBytes(file.string() + "-wal") : "";

        SqlitePrefStoreOptions options;
        options.now = MidJune2031();
        PrefOpenResult opened = OpenSqlitePrefStore(profile.path(), options);
        ASSERT_TRUE(opened.ok()) << opened.error;

        // The kept file, and beside it whatever SQLite keeps next to such a file.
        std::vector<std::string> kept;
        for (const std::string& name : ListDir(profile.path())) {
            if (name.starts_with("prefs.sqlite3.damaged-")) kept.push_back(name);
        }
        ASSERT_FALSE(kept.empty()) << testing::PrintToString(ListDir(profile.path()));
        // ListDir sorts, and a name comes before longer names that begin with it, so kept[0] is
        // the database and its -wal or -shm companions follow.
        const std::filesystem::path keptFile = profile.path() / kept[0];
        EXPECT_TRUE(kept[0].starts_with("prefs.sqlite3.damaged-203106")) << kept[0];
        for (const std::string& companion : std::vector(kept.begin() + 1, kept.end())) {
            EXPECT_TRUE(companion == kept[0] + "-wal" || companion == kept[0] + "-shm") << companion;
        }
        // A plain == inside EXPECT_TRUE keeps a failure from printing thousands of raw bytes, as
        // EXPECT_EQ would.
        EXPECT_TRUE(ReadBytes(keptFile) == damagedBytes);
        if (c.hasLog) {
            EXPECT_TRUE(ReadBytes(keptFile.string() + "-wal") == damagedLog);
        }
        EXPECT_TRUE(Contains(opened.notice, file.string() + " could not be read (")) << opened.notice;
        EXPECT_TRUE(Contains(opened.notice, "kept as " + keptFile.string())) << opened.notice;

        // The new store is empty, works, and is sound the next time.
        EXPECT_EQ(opened.store->Keys(), std::vector<std::string>{});
        opened.store->SetInt("Kaltor_Coin", 8);
        // Without closing this store the next open would be refused as Locked.
        opened.store.reset();
        PrefOpenResult again = OpenSqlitePrefStore(profile.path());
        ASSERT_TRUE(again.ok()) << again.error;
        EXPECT_EQ(again.notice, "");
        EXPECT_EQ(again.store->GetInt("Kaltor_Coin"), 8);
    }
}

TEST_F(SqlitePrefStoreOpenTest, AKeptFileIsNeverReplacedByALaterOne) {
    SqlitePrefStoreOptions options;
    // The clock stands still for all three opens, so a name made from the time alone would be the
    // same each time and a later file would replace an earlier one.
    options.now = MidJune2031();
    const std::string bytes[] = {"first damaged file", "second damaged file", "third damaged file"};
    for (const std::string& damaged : bytes) {
        // Overwrites the new store that the previous round started. That store was closed when its
        // round ended, so the profile is free again.
        WriteBytes(File(), damaged);
        PrefOpenResult opened = OpenSqlitePrefStore(dir_.path(), options);
        ASSERT_TRUE(opened.ok()) << opened.error;
        ASSERT_NE(opened.notice, "");
    }
    std::vector<std::string> keptBytes;
    for (const std::string& name : ListDir(dir_.path())) {
        if (Contains(name, ".damaged-")) keptBytes.push_back(ReadBytes(dir_.path() / name));
    }
    // The kept names need not follow the order of damage, so contents are compared sorted. The
    // bytes array is already in that order: first, second, third.
    std::sort(keptBytes.begin(), keptBytes.end());
    EXPECT_EQ(keptBytes, (std::vector<std::string>(std::begin(bytes), std::end(bytes))));
}

TEST_F(SqlitePrefStoreOpenTest, AnEmptyFileIsANewStoreNotADamagedOne) {
    // What a game killed before its first save leaves behind.
    WriteBytes(File(), "");
    // Zero bytes hold nothing worth keeping, so the open gives no notice and sets no file aside.
    PrefOpenResult opened = OpenSqlitePrefStore(dir_.path());
    ASSERT_TRUE(opened.ok()) << opened.error;
    EXPECT_EQ(opened.notice, "");
    opened.store->SetInt("Kaltor_Coin", 1);
    EXPECT_EQ(opened.store->GetInt("Kaltor_Coin"), 1);
    for (const std::string& name : ListDir(dir_.path())) EXPECT_FALSE(Contains(name, "damaged")) << name;
}

TEST_F(SqlitePrefStoreOpenTest, AFileOfANewerLayoutIsLeftAsItIs) {
    SaveCoins(5);
    {
        // The inner scope closes this connection before the bytes are read and the store is
        // opened, so neither sees a file still in use by the tool.
        RawDb raw(File());
        ASSERT_EQ(raw.Exec("PRAGMA user_version = 99"), "");
    }
    const std::string before = ReadBytes(File());
    PrefOpenResult opened = OpenSqlitePrefStore(dir_.path());
    // The file is readable, only too new, so the open fails instead of setting it aside and
    // starting an empty store. The 5 coins stay available to a game that knows the layout.
    EXPECT_EQ(opened.status, PrefOpenStatus::Failed);
    EXPECT_TRUE(Contains(opened.error, "newer version")) << opened.error;
    EXPECT_TRUE(ReadBytes(File()) == before);
    for (const std::string& name : ListDir(dir_.path())) EXPECT_FALSE(Contains(name, "damaged")) << name;
}

}  // namespace
}  // namespace platform
