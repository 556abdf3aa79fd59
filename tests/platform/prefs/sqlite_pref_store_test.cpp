// The SQLite store as other programs see it: what lands in the file, when, and what it does when the
// file will not take a change.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <bit>
#include <cstdint>

#include "platform/prefs/prefs_test_support.h"
#include "platform/prefs/sqlite_pref_store.h"

namespace platform {
namespace {

using prefs_test::Child;
using prefs_test::RawDb;
using prefs_test::TempDir;

// Each test gets a fresh TempDir, so the store and any raw connection meet on a file no other test
// touches. errors_ gathers what the store reports through onError, and tests that expect no
// trouble end by comparing it with an empty list.
class SqlitePrefStoreTest : public ::testing::Test {
protected:
    // The callback captures this, so a store from here must not outlive the fixture; the tests
    // keep it in a local. A failed open or an unexpected notice marks the test as failed but does
    // not stop it.
    std::unique_ptr<PrefStore> Open(std::chrono::milliseconds busyTimeout = std::chrono::milliseconds(1000)) {
        SqlitePrefStoreOptions options;
        options.onError = [this](std::string_view message) { errors_.emplace_back(message); };
        options.busyTimeout = busyTimeout;
        PrefOpenResult opened = OpenSqlitePrefStore(dir_.path(), std::move(options));
        EXPECT_TRUE(opened.ok()) << opened.error;
        EXPECT_EQ(opened.notice, "");
        // The store is a member of a local, which a plain return would not move, so the move is
        // spelled out.
        return std::move(opened.store);
    }
    std::filesystem::path File() const { return dir_.path() / kPrefsFileName; }

    TempDir dir_;
    std::vector<std::string> errors_;
};

TEST_F(SqlitePrefStoreTest, ValuesAndKindsSurviveClosingAndReopening) {
    {
        // The inner scope closes this store before the second one opens, so the values checked
        // below must have come from the file.
        auto store = Open();
        store->SetInt("Kaltor_Coin", 1234);
        store->SetFloat("Kaltor_Volume", -0.0f);
        // The length 7 is given because a string built from the literal alone would stop at the
        // zero byte after "Ka".
        store->SetString("Kaltor_Name", std::string("Ka\0ltor", 7));
        store->SetInt("Kaltor_Gone", 1);
        store->DeleteKey("Kaltor_Gone");
        store->Transaction([&] { store->SetInt("Kaltor_Level", 3); });
    }
    auto store = Open();
    // Kaltor_Level was written last yet stands second, so the list is expected in key order, not
    // in order of writing. The deleted Kaltor_Gone must be absent.
    EXPECT_EQ(store->Keys(),
              (std::vector<std::string>{"Kaltor_Coin", "Kaltor_Level", "Kaltor_Name", "Kaltor_Volume"}));
    EXPECT_EQ(store->GetInt("Kaltor_Coin"), 1234);
    EXPECT_EQ(store->KindOf("Kaltor_Volume"), PrefKind::Float);
    // -0.0f == 0.0f is true, so only the bits show that the sign survived: 0x80000000 is the sign
    // bit alone. The default of 1.0f would give 0x3F800000 if the key were missing.
    EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("Kaltor_Volume", 1.0f)), 0x80000000u);
    EXPECT_EQ(store->GetString("Kaltor_Name"), std::string("Ka\0ltor", 7));
    EXPECT_EQ(store->GetInt("Kaltor_Level"), 3);
    EXPECT_EQ(errors_, std::vector<std::string>{});
}

TEST_F(SqlitePrefStoreTest, CreatesTheProfileFolderAndKeepsItsFileInWriteAheadLogMode) {
    const std::filesystem::path nested = dir_.path() / "profiles" / "first";
    PrefOpenResult opened = OpenSqlitePrefStore(nested);
    ASSERT_TRUE(opened.ok()) << opened.error;
    opened.store->SetInt("Kaltor_Coin", 1);
    // The store is still open, so this second connection may have to find the row in the -wal
    // file. WAL mode is recorded in the database itself, which is why a fresh connection can
    // report it.
    RawDb raw(nested / kPrefsFileName);
    EXPECT_EQ(raw.QueryText("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.QueryText("SELECT ival FROM prefs WHERE key = 'Kaltor_Coin'"), "1");
}

TEST_F(SqlitePrefStoreTest, WritesFromAnotherConnectionShowOnTheNextRead) {
    auto store = Open();
    store->SetInt("Kaltor_Coin", 5);
    // Reading the key and the list before the outside write matters: a store that remembered
    // either would answer 5 below instead of 6.
    EXPECT_EQ(store->GetInt("Kaltor_Coin"), 5);
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"Kaltor_Coin"});

    RawDb raw(File());
    ASSERT_EQ(raw.Exec("UPDATE prefs SET ival = 6 WHERE key = 'Kaltor_Coin'"), "");
    EXPECT_EQ(store->GetInt("Kaltor_Coin"), 6);

    // Straight after a read, other statements and saves see the outside write too: a read keeps
    // nothing open that would pin the file as it was.
    ASSERT_EQ(raw.Exec("INSERT INTO prefs(key, kind, ival) VALUES ('Kaltor_Gem', 0, 9)"), "");
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"Kaltor_Coin", "Kaltor_Gem"}));
    EXPECT_EQ(store->GetInt("Kaltor_Gem"), 9);
    ASSERT_EQ(raw.Exec("UPDATE prefs SET ival = 10 WHERE key = 'Kaltor_Gem'"), "");
    // In WAL mode a connection still holding a snapshot from before the outside update would be
    // refused this write, and Kaltor_Coin would stay at 6.
    store->SetInt("Kaltor_Coin", 7);
    EXPECT_EQ(raw.QueryText("SELECT ival FROM prefs WHERE key = 'Kaltor_Coin'"), "7");
    EXPECT_EQ(store->GetInt("Kaltor_Gem"), 10);

    ASSERT_EQ(raw.Exec("UPDATE prefs SET kind = 2, ival = NULL, sval = 'nine' WHERE key = 'Kaltor_Gem'"), "");
    EXPECT_EQ(store->KindOf("Kaltor_Gem"), PrefKind::String);
    // The row is now a string, so an int read gives the caller's default, here -1, and neither 0
    // nor the old 10.
    EXPECT_EQ(store->GetInt("Kaltor_Gem", -1), -1);
    EXPECT_EQ(store->GetString("Kaltor_Gem"), "nine");

    // A tool that knows only the readable column of a float.
    ASSERT_EQ(raw.Exec("INSERT INTO prefs(key, kind, fval) VALUES ('Kaltor_Volume', 1, 0.75)"), "");
    // 0.75 is exact in binary, so it can be compared for equality after going through the REAL
    // column.
    EXPECT_EQ(store->GetFloat("Kaltor_Volume"), 0.75f);

    ASSERT_EQ(raw.Exec("DELETE FROM prefs WHERE key = 'Kaltor_Coin'"), "");
    EXPECT_FALSE(store->HasKey("Kaltor_Coin"));
    EXPECT_EQ(store->GetInt("Kaltor_Coin", -1), -1);
    EXPECT_EQ(errors_, std::vector<std::string>{});
}

TEST_F(SqlitePrefStoreTest, AnotherConnectionSeesEachChangeAtOnceAndAGroupOnlyWhole) {
    auto store = Open();
    RawDb raw(File());
    // Asks through the second connection, so it shows only what has been committed.
    auto coin = [&] { return raw.QueryText("SELECT ival FROM prefs WHERE key = 'Kaltor_Coin'"); };

    store->SetInt("Kaltor_Coin", 10);
    EXPECT_EQ(coin(), "10");
    // 0.1f is really 0.100000001490116..., so a column filled with a rounded 0.1 would fail the
    // comparison, which SQLite makes itself and answers with 1.
    store->SetFloat("Kaltor_Volume", 0.1f);
    // The readable column holds the float's exact value.
    EXPECT_EQ(raw.QueryText("SELECT fval = CAST(0.100000001490116119384765625 AS REAL) FROM prefs "
                            "WHERE key = 'Kaltor_Volume'"),
              "1");

    store->Transaction([&] {
        store->SetInt("Kaltor_Coin", 7);
        store->SetString("Kaltor_Owned", "sword");
        // Until the callback returns, the other connection must still see the old 10 and no
        // Kaltor_Owned row; both changes then appear together.
        EXPECT_EQ(coin(), "10");
        EXPECT_EQ(raw.QueryText("SELECT count(*) FROM prefs WHERE key = 'Kaltor_Owned'"), "0");
    });
    EXPECT_EQ(coin(), "7");
    EXPECT_EQ(raw.QueryText("SELECT sval FROM prefs WHERE key = 'Kaltor_Owned'"), "sword");

    // An int is thrown, not a std::exception, so the rollback must not depend on the exception's
    // type. The exception has to reach the caller, and the coin stays 7, not 0.
    EXPECT_ANY_THROW(store->Transaction([&] {
        store->SetInt("Kaltor_Coin", 0);
        throw 1;
    }));
    EXPECT_EQ(coin(), "7");
    EXPECT_EQ(errors_, std::vector<std::string>{});
}

TEST_F(SqlitePrefStoreTest, AChangeTheFileWillNotTakeIsReportedOnceAndTheStoreGoesOn) {
    // Saves below run into a held lock, and the short timeout keeps each wait to about 20 ms
    // instead of a second.
    auto store = Open(std::chrono::milliseconds(20));
    store->SetInt("Kaltor_Coin", 1);

    RawDb tool(File());
    ASSERT_EQ(tool.Exec("BEGIN IMMEDIATE"), "");  // holds the write lock, as a tool might
    store->SetInt("Kaltor_Coin", 2);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("\"Kaltor_Coin\""), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find(File().string()), std::string::npos) << errors_[0];
    // This save and the group after it are refused for the same reason as the first, so three
    // refusals leave one message.
    store->SetInt("Kaltor_Coin", 3);
    store->Transaction([&] {
        store->SetInt("Kaltor_Coin", 4);
        store->SetInt("Kaltor_Gem", 4);
    });
    EXPECT_EQ(errors_.size(), 1u) << "one line for one cause";
    // Reads do not wait for the write lock.
    EXPECT_EQ(store->GetInt("Kaltor_Coin"), 1);
    EXPECT_FALSE(store->HasKey("Kaltor_Gem"));

    ASSERT_EQ(tool.Exec("COMMIT"), "");
    store->SetInt("Kaltor_Coin", 5);
    EXPECT_EQ(store->GetInt("Kaltor_Coin"), 5);
    EXPECT_EQ(errors_.size(), 1u);

    ASSERT_EQ(tool.Exec("BEGIN IMMEDIATE"), "");
    // The save of 5 went through, which ends the earlier spell of trouble, so the same cause is
    // reported anew. The refused delete leaves the 5 in place.
    store->DeleteKey("Kaltor_Coin");
    EXPECT_EQ(errors_.size(), 2u) << "the cause came back after a save went through";
    ASSERT_EQ(tool.Exec("COMMIT"), "");
    EXPECT_EQ(store->GetInt("Kaltor_Coin"), 5);
}

// The disk fills up: the file size limit makes every write past it fail the way a full disk does.
TEST_F(SqlitePrefStoreTest, AFullDiskLosesTheChangesThatDidNotFitAndNothingElse) {
    // The size limit and the ignored signal apply to a whole process, so they are set in a child
    // and end with it. Its findings travel back as text, since the parent does the asserting.
    Child child([&](int out) {
        std::string report;
        auto check = [&](bool ok, const char* what) {
            if (!ok) report += std::string("FAILED: ") + what + "\n";
        };
        SqlitePrefStoreOptions options;
        options.onError = [&](std::string_view message) {
            report += "reported: " + std::string(message) + "\n";
        };
        PrefOpenResult opened = OpenSqlitePrefStore(dir_.path(), std::move(options));
        if (!opened.ok()) {
            prefs_test::WriteAll(out, "FAILED: open: " + opened.error);
            return 1;
        }
        PrefStore& store = *opened.store;
        // Saved before the limit is set, so that the -wal file has a size to measure and there is
        // an earlier change to keep.
        store.SetString("Kaltor_Small", "x");

        struct stat wal {};
        stat((File().string() + "-wal").c_str(), &wal);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Leaves 16 KiB of growth, too little for the 64 KiB value. The hard limit stays as it
        // was, so the soft one can be raised again later.
        const rlimit full{static_cast<rlim_t>(wal.st_size) + 16 * 1024, limit.rlim_max};
        // SIGXFSZ kills the process by default; once ignored, the write past the limit fails with
        // an error the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &full);

        const std::string big(64 * 1024, 'z');
        store.SetString("Kaltor_Big", big);
        // The oversized value sits between two small ones: the first must be undone, and the third
        // must not be saved on its own after the failure.
        store.Transaction([&] {
            store.SetInt("Kaltor_GroupA", 1);
            store.SetString("Kaltor_GroupBig", big);
            store.SetInt("Kaltor_GroupC", 3);
        });
        check(!store.HasKey("Kaltor_Big"), "a change that did not fit is not there");
        check(!store.HasKey("Kaltor_GroupA") && !store.HasKey("Kaltor_GroupC"),
              "no part of the group landed");
        check(store.GetString("Kaltor_Small") == "x", "earlier changes are kept");

        setrlimit(RLIMIT_FSIZE, &limit);
        store.SetString("Kaltor_Big", big);
        check(store.GetString("Kaltor_Big") == big, "saving works again once there is room");
        prefs_test::WriteAll(out, report);
        // A failed check still exits with 0; the parent finds it by searching the report for
        // FAILED.
        return 0;
    });
    // The output is drained before waiting, so a child with a long report cannot block on writing
    // while the parent waits for it to exit.
    const std::string report = child.ReadToEnd();
    const int status = child.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << "the child died: " << report;
    EXPECT_EQ(WEXITSTATUS(status), 0) << report;
    EXPECT_EQ(report.find("FAILED"), std::string::npos) << report;
    EXPECT_NE(report.find("reported: could not save \"Kaltor_Big\""), std::string::npos) << report;

    // What the child saved is there for the next run, without the lost changes.
    auto store = Open();
    // Kaltor_Big is here thanks to the second save, made after the limit was lifted; the group was
    // not tried again.
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"Kaltor_Big", "Kaltor_Small"}));
}

}  // namespace
}  // namespace platform
