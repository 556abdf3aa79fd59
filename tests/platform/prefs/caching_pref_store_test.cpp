// The read cache in front of the SQLite store: what it shows must always be what the file holds,
// whatever happened to the writes.

#include <gtest/gtest.h>

#include "platform/prefs/caching_pref_store.h"
#include "platform/prefs/prefs_test_support.h"
#include "platform/prefs/sqlite_pref_store.h"

namespace platform {
namespace {

using prefs_test::RawDb;
using prefs_test::TempDir;

class CachingPrefStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<PrefStore> Open() {
        SqlitePrefStoreOptions options;
        options.busyTimeout = std::chrono::milliseconds(20);
        options.onError = [this](std::string_view message) { errors.emplace_back(message); };
        PrefOpenResult opened = OpenSqlitePrefStore(dir.path(), std::move(options));
        EXPECT_TRUE(opened.ok()) << opened.error;
        return MakeCachingPrefStore(std::move(opened.store));
    }
    std::filesystem::path File() const { return dir.path() / kPrefsFileName; }

    TempDir dir;
    std::vector<std::string> errors;
};

TEST_F(CachingPrefStoreTest, AWriteTheFileRefusedIsNotShownAsSaved) {
    auto store = Open();
    store->SetInt("Kaltor_Coin", 1);
    EXPECT_EQ(store->GetInt("Kaltor_Coin"), 1);  // now remembered

    RawDb tool(File());
    ASSERT_EQ(tool.Exec("BEGIN IMMEDIATE"), "");  // holds the write lock: the next save fails
    store->SetInt("Kaltor_Coin", 2);
    store->SetString("Kaltor_Name", "new");
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(store->GetInt("Kaltor_Coin"), 1);
    EXPECT_FALSE(store->HasKey("Kaltor_Name"));
    ASSERT_EQ(tool.Exec("COMMIT"), "");
}

TEST_F(CachingPrefStoreTest, AGroupThatIsUndoneLeavesNoValueItWroteBehind) {
    auto store = Open();
    store->SetInt("Kaltor_Coin", 7);
    EXPECT_ANY_THROW(store->Transaction([&] {
        store->SetInt("Kaltor_Coin", 0);
        store->SetFloat("Kaltor_Volume", 0.5f);
        // Read inside the group: the cache sees the group's own values here...
        EXPECT_EQ(store->GetInt("Kaltor_Coin"), 0);
        EXPECT_EQ(store->GetFloat("Kaltor_Volume"), 0.5f);
        throw 1;
    }));
    // ...and none of them once it is undone.
    EXPECT_EQ(store->GetInt("Kaltor_Coin"), 7);
    EXPECT_FALSE(store->HasKey("Kaltor_Volume"));
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(CachingPrefStoreTest, RowsTheGameCannotUseReadAsTheCallersDefault) {
    auto store = Open();
    RawDb tool(File());
    // Rows another program wrote before the game started: an int beyond 32 bits, a float with no
    // value and a string that is empty.
    ASSERT_EQ(tool.Exec("INSERT INTO prefs(key, kind, ival) VALUES ('Wide', 0, 99999999999);"
                        "INSERT INTO prefs(key, kind) VALUES ('NoFloat', 1);"
                        "INSERT INTO prefs(key, kind, sval) VALUES ('Empty', 2, '')"),
              "");
    for (int round = 0; round < 2; ++round) {  // the first read fills the cache, the second uses it
        EXPECT_EQ(store->GetInt("Wide", -3), -3);
        EXPECT_EQ(store->GetInt("Wide", 4), 4);
        EXPECT_EQ(store->GetFloat("NoFloat", 2.5f), 2.5f);
        EXPECT_EQ(store->GetString("Empty", "x"), "");
        EXPECT_EQ(store->KindOf("Wide"), PrefKind::Int);
    }
}

}  // namespace
}  // namespace platform
