// The behaviour every preference store shares, run against each implementation.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>

#include "platform/prefs/caching_pref_store.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/prefs_test_support.h"
#include "platform/prefs/sqlite_pref_store.h"

namespace platform {
namespace {

using prefs_test::TempDir;

// PrefStoreContract reads an errors member from whichever maker it is given. MakeMemoryPrefStore
// is passed no callback, so this list stays empty.
struct MemoryStoreMaker {
    std::unique_ptr<PrefStore> Make() { return MakeMemoryPrefStore(); }
    std::vector<std::string> errors;
};

// The error callback keeps a pointer to this maker, so the maker has to stay in place for as long
// as a store it made is alive. TempDir cannot be copied, which keeps the maker from being copied
// or moved by accident.
struct SqliteStoreMaker {
    std::unique_ptr<PrefStore> Make() {
        SqlitePrefStoreOptions options;
        options.onError = [this](std::string_view message) { errors.emplace_back(message); };
        PrefOpenResult opened = OpenSqlitePrefStore(dir.path(), std::move(options));
        EXPECT_TRUE(opened.ok()) << opened.error;
        EXPECT_EQ(opened.notice, "");
        return std::move(opened.store);
    }
    TempDir dir;
    std::vector<std::string> errors;
};

// The store the game runs on: the SQLite file behind a read cache.
struct CachedSqliteStoreMaker {
    std::unique_ptr<PrefStore> Make() { return MakeCachingPrefStore(sqlite.Make()); }
    SqliteStoreMaker sqlite;
    // Refers to the inner maker's list, so the fixture sees the errors reported by the SQLite
    // store under the cache. sqlite must stay declared first, since members are initialized in
    // that order.
    std::vector<std::string>& errors = sqlite.errors;
};

// Runs each TYPED_TEST below once per maker. GoogleTest builds a new fixture for each test, so
// each starts with an empty store, and the SQLite ones with a folder of their own.
template <class Maker>
class PrefStoreContract : public ::testing::Test {
protected:
    // A store that works never has anything to report.
    void TearDown() override { EXPECT_EQ(maker_.errors, std::vector<std::string>{}); }

    // maker_ must come before store_: Make is called while store_ is initialized, and destruction
    // runs backwards, so the store closes before its folder is removed and before the error list
    // its callback writes to is gone.
    Maker maker_;
    std::unique_ptr<PrefStore> store_ = maker_.Make();
};

// GoogleTest calls GetName for each type and puts the result in the test's name. The last branch
// takes whatever is left, so a fourth maker needs a branch of its own or it would be named
// CachedSqlite.
struct MakerNames {
    template <class T>
    static std::string GetName(int) {
        if (std::is_same_v<T, MemoryStoreMaker>) return "Memory";
        return std::is_same_v<T, SqliteStoreMaker> ? "Sqlite" : "CachedSqlite";
    }
};

using StoreMakers = ::testing::Types<MemoryStoreMaker, SqliteStoreMaker, CachedSqliteStoreMaker>;
TYPED_TEST_SUITE(PrefStoreContract, StoreMakers, MakerNames);

// Every key with its kind and value, to compare whole stores.
std::map<std::string, std::string> Contents(const PrefStore& store) {
    std::map<std::string, std::string> contents;
    for (const std::string& key : store.Keys()) {
        // The kind becomes part of the text, so the int 12 and the string "12" compare as
        // different.
        std::optional<PrefKind> kind = store.KindOf(key);
        if (kind == PrefKind::Int) {
            contents[key] = "int " + std::to_string(store.GetInt(key));
        } else if (kind == PrefKind::Float) {
            // Bits show differences that == hides, such as 0.0f against -0.0f, and let a NaN equal
            // itself. For 0.5f the text is "float bits 1056964608".
            contents[key] = "float bits " + std::to_string(std::bit_cast<uint32_t>(store.GetFloat(key)));
        } else if (kind == PrefKind::String) {
            contents[key] = "string " + store.GetString(key);
        } else {
            contents[key] = "listed but without a kind";
        }
    }
    return contents;
}

// A type of its own lets EXPECT_THROW tell the group's exception from one raised by the store.
struct GroupFailed : std::runtime_error {
    GroupFailed() : std::runtime_error("the group gave up") {}
};

TYPED_TEST(PrefStoreContract, MissingKeyReadsAsTheDefaultOfEachGetter) {
    PrefStore& store = *this->store_;
    EXPECT_FALSE(store.HasKey("Kaltor_Coin"));
    EXPECT_EQ(store.KindOf("Kaltor_Coin"), std::nullopt);
    EXPECT_EQ(store.GetInt("Kaltor_Coin"), 0);
    EXPECT_EQ(store.GetInt("Kaltor_Coin", -17), -17);
    EXPECT_EQ(store.GetFloat("Kaltor_Coin"), 0.0f);
    EXPECT_EQ(store.GetFloat("Kaltor_Coin", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("Kaltor_Coin"), "");
    EXPECT_EQ(store.GetString("Kaltor_Coin", "none"), "none");
    EXPECT_EQ(store.Keys(), std::vector<std::string>{});
}

TYPED_TEST(PrefStoreContract, IntsAndStringsReadBackWithTheirKind) {
    PrefStore& store = *this->store_;
    const int ints[] = {0, 1, -1, 250, INT_MIN, INT_MAX};
    for (int value : ints) {
        store.SetInt("Kaltor_Coin", value);
        // 99 is not among the values, so a read that fell back to the default cannot pass for a
        // stored 0.
        EXPECT_EQ(store.GetInt("Kaltor_Coin", 99), value);
        EXPECT_EQ(store.KindOf("Kaltor_Coin"), PrefKind::Int);
    }
    // The explicit lengths matter: 12 keeps the zero byte and the five letters after it, where a
    // plain literal would stop at "before". 11 counts two bytes that are not valid UTF-8 and nine
    // of text. The empty string must read back as "" and not as the default.
    const std::string strings[] = {
        "",
        "Kaltor",
        "Drachenzähne – 龍の牙",
        std::string("before\0after", 12),
        std::string("\xff\xfe not text", 11),
        std::string(200000, 'x'),
    };
    for (const std::string& value : strings) {
        store.SetString("Kaltor_Name", value);
        EXPECT_EQ(store.GetString("Kaltor_Name", "default"), value);
        EXPECT_EQ(store.KindOf("Kaltor_Name"), PrefKind::String);
    }
    EXPECT_TRUE(store.HasKey("Kaltor_Coin"));
    EXPECT_TRUE(store.HasKey("Kaltor_Name"));
}

TYPED_TEST(PrefStoreContract, FloatsReadBackBitForBit) {
    PrefStore& store = *this->store_;
    const uint32_t patterns[] = {
        std::bit_cast<uint32_t>(0.0f),
        std::bit_cast<uint32_t>(-0.0f),
        std::bit_cast<uint32_t>(0.1f),
        std::bit_cast<uint32_t>(1.0f / 3.0f),
        std::bit_cast<uint32_t>(-7.0f),
        std::bit_cast<uint32_t>(16777216.0f),
        std::bit_cast<uint32_t>(std::numeric_limits<float>::denorm_min()),
        std::bit_cast<uint32_t>(std::numeric_limits<float>::min()),
        std::bit_cast<uint32_t>(std::numeric_limits<float>::max()),
        std::bit_cast<uint32_t>(-std::numeric_limits<float>::max()),
        std::bit_cast<uint32_t>(std::numeric_limits<float>::infinity()),
        std::bit_cast<uint32_t>(-std::numeric_limits<float>::infinity()),
        0x7fc00000u,  // quiet NaN
        0x7fc12345u,  // quiet NaN with a payload
        0xffc00000u,  // negative NaN
    };
    for (uint32_t bits : patterns) {
        store.SetFloat("Kaltor_Volume", std::bit_cast<float>(bits));
        // Compared as bits because a NaN is unequal to itself and -0.0f equals 0.0f. The default
        // 5.0f is not in the list, so falling back to it would show.
        EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat("Kaltor_Volume", 5.0f)), bits) << std::hex << bits;
        EXPECT_EQ(store.KindOf("Kaltor_Volume"), PrefKind::Float);
    }
}

TYPED_TEST(PrefStoreContract, ReadingAnotherKindGivesTheDefaultAndKeepsTheValue) {
    PrefStore& store = *this->store_;
    store.SetFloat("f", 3.5f);
    store.SetInt("i", 12);
    store.SetString("s", "12");

    // Kinds are not converted: the string "12" does not read as the int 12, nor the int 12 as
    // 12.0f.
    EXPECT_EQ(store.GetInt("f", 7), 7);
    EXPECT_EQ(store.GetString("f", "d"), "d");
    EXPECT_EQ(store.GetFloat("i", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_EQ(store.GetInt("s", 7), 7);
    EXPECT_EQ(store.GetFloat("s", 2.5f), 2.5f);

    EXPECT_EQ(store.GetFloat("f"), 3.5f);
    EXPECT_EQ(store.GetInt("i"), 12);
    EXPECT_EQ(store.GetString("s"), "12");
    EXPECT_EQ(store.KindOf("f"), PrefKind::Float);
    EXPECT_EQ(store.KindOf("i"), PrefKind::Int);
    EXPECT_EQ(store.KindOf("s"), PrefKind::String);
}

TYPED_TEST(PrefStoreContract, SettingAnotherKindReplacesTheKind) {
    PrefStore& store = *this->store_;
    store.SetInt("k", 5);
    store.SetFloat("k", 1.25f);
    EXPECT_EQ(store.KindOf("k"), PrefKind::Float);
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetFloat("k"), 1.25f);

    store.SetString("k", "five");
    EXPECT_EQ(store.KindOf("k"), PrefKind::String);
    EXPECT_EQ(store.GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("k"), "five");

    store.SetInt("k", 6);
    EXPECT_EQ(store.KindOf("k"), PrefKind::Int);
    EXPECT_EQ(store.GetString("k", "gone"), "gone");
    EXPECT_EQ(store.GetInt("k"), 6);
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"k"});
}

TYPED_TEST(PrefStoreContract, DeleteKeyRemovesOnlyThatKeyAndDeleteAllEverything) {
    PrefStore& store = *this->store_;
    store.SetInt("a", 1);
    store.SetFloat("b", 2.0f);
    store.SetString("c", "3");

    store.DeleteKey("b");
    // Deleting a key that does not exist changes nothing and is no error; TearDown would catch a
    // report.
    store.DeleteKey("never set");
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetFloat("b", 9.0f), 9.0f);
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "c"}));

    store.DeleteAll();
    EXPECT_EQ(store.Keys(), std::vector<std::string>{});
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetString("c", "none"), "none");

    store.SetInt("a", 4);
    EXPECT_EQ(store.GetInt("a"), 4);
}

TYPED_TEST(PrefStoreContract, KeysAreListedSortedByTheirBytes) {
    PrefStore& store = *this->store_;
    std::vector<std::string> keys = {"b",           "a", "B", "aa", "é", "", std::string("a\0z", 3),
                                     "Kaltor_Coin", "_"};
    for (const std::string& key : keys) store.SetInt(key, 1);
    // std::string compares bytes as unsigned values. Capitals therefore come before lower case,
    // "a\0z" falls between "a" and "aa" because its zero byte is below the second a, and "é" comes
    // last because its UTF-8 starts with 0xC3. A store that sorted by locale would fail here.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(store.Keys(), keys);
    EXPECT_TRUE(store.HasKey(std::string("a\0z", 3)));
    EXPECT_TRUE(store.HasKey(""));
}

TYPED_TEST(PrefStoreContract, GroupChangesLandAndAreSeenInsideTheGroup) {
    PrefStore& store = *this->store_;
    store.SetInt("Kaltor_Coin", 100);
    store.Transaction([&] {
        store.SetInt("Kaltor_Coin", store.GetInt("Kaltor_Coin") - 30);
        EXPECT_EQ(store.GetInt("Kaltor_Coin"), 70);
        store.SetString("Kaltor_Owned", "sword");
        // The nested group's change is visible to the outer group as soon as the nested one ends,
        // and lands with it.
        store.Transaction([&] { store.SetFloat("Kaltor_Luck", 0.5f); });
        EXPECT_EQ(store.GetFloat("Kaltor_Luck"), 0.5f);
    });
    EXPECT_EQ(Contents(store),
              (std::map<std::string, std::string>{
                  {"Kaltor_Coin", "int 70"},
                  {"Kaltor_Luck", "float bits " + std::to_string(std::bit_cast<uint32_t>(0.5f))},
                  {"Kaltor_Owned", "string sword"},
              }));
}

TYPED_TEST(PrefStoreContract, AGroupThatThrowsLeavesNothingBehind) {
    PrefStore& store = *this->store_;
    store.SetInt("Kaltor_Coin", 100);
    store.SetString("Kaltor_Owned", "stick");
    store.SetFloat("Kaltor_Luck", 0.25f);
    const auto before = Contents(store);

    // Each group changes the store in another way before it gives up.
    const std::function<void()> groups[] = {
        [&] {
            store.SetInt("Kaltor_Coin", 70);
            store.SetString("Kaltor_Owned", "sword");
            store.SetInt("Kaltor_New", 1);
            throw GroupFailed();
        },
        [&] {
            store.DeleteKey("Kaltor_Owned");
            // Replaces the kind as well, so undoing has to bring back an int and not only a value.
            store.SetString("Kaltor_Coin", "kind changed");
            throw GroupFailed();
        },
        [&] {
            store.DeleteAll();
            store.SetInt("Kaltor_Other", 5);
            throw GroupFailed();
        },
        [&] {
            // The inner exception is not caught here, so it ends both groups and the outer write
            // of 1 is undone too.
            store.SetInt("Kaltor_Coin", 1);
            store.Transaction([&] {
                store.SetInt("Kaltor_Inner", 2);
                throw GroupFailed();
            });
        },
    };
    for (size_t i = 0; i < std::size(groups); ++i) {
        // The groups run on the same store, so one that left something behind would also spoil the
        // comparison of the next. Transaction has to pass on the group's own exception.
        EXPECT_THROW(store.Transaction(groups[i]), GroupFailed) << "group " << i;
        EXPECT_EQ(Contents(store), before) << "group " << i;
    }
    // The store goes on working after a group gave up.
    store.Transaction([&] { store.SetInt("Kaltor_Coin", 101); });
    EXPECT_EQ(store.GetInt("Kaltor_Coin"), 101);
}

TYPED_TEST(PrefStoreContract, ANestedGroupThatThrowsUndoesOnlyItsOwnChanges) {
    PrefStore& store = *this->store_;
    store.SetInt("Kaltor_Coin", 100);
    store.Transaction([&] {
        store.SetInt("Kaltor_Coin", 90);
        try {
            store.Transaction([&] {
                store.SetInt("Kaltor_Coin", 0);
                store.SetString("Kaltor_Owned", "everything");
                throw GroupFailed();
            });
        } catch (const GroupFailed&) {
        }
        // Back to 90, the outer group's value, not to the 100 from before it.
        EXPECT_EQ(store.GetInt("Kaltor_Coin"), 90);
        EXPECT_FALSE(store.HasKey("Kaltor_Owned"));
        // An undone nested group does not end the outer one, which can still open another and have
        // it land.
        store.Transaction([&] { store.SetString("Kaltor_Owned", "shield"); });
    });
    EXPECT_EQ(Contents(store), (std::map<std::string, std::string>{
                                   {"Kaltor_Coin", "int 90"},
                                   {"Kaltor_Owned", "string shield"},
                               }));
}

}  // namespace
}  // namespace platform
