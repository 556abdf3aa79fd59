// A game killed at any moment, over and over: every change it was told is saved must be there, a
// change in flight may or may not be, and a group is there whole or not at all.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <thread>

#include "platform/prefs/prefs_test_support.h"
#include "platform/prefs/sqlite_pref_store.h"

namespace platform {
namespace {

using prefs_test::Child;
using prefs_test::TempDir;

struct Saved {
    int coin = 0;
    int text = 0;
    int pairA = 0;
    int pairB = 0;
};

Saved ReadSaved(const PrefStore& store) {
    return {store.GetInt("Kaltor_Coin"), std::stoi(store.GetString("Kaltor_CoinText", "0")),
            store.GetInt("Kaltor_PairA"), store.GetInt("Kaltor_PairB")};
}

// Counts up from what is saved; after each round is saved, tells the parent which round it was.
int CountUntilKilled(const std::filesystem::path& profile, int out) {
    PrefOpenResult opened = OpenSqlitePrefStore(profile);
    if (!opened.ok()) return 3;
    PrefStore& store = *opened.store;
    for (int i = store.GetInt("Kaltor_Coin") + 1;; ++i) {
        store.SetInt("Kaltor_Coin", i);
        store.SetString("Kaltor_CoinText", std::to_string(i));
        store.Transaction([&] {
            store.SetInt("Kaltor_PairA", i);
            store.SetInt("Kaltor_PairB", -i);
        });
        if (write(out, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) return 4;
    }
}

TEST(SqlitePrefStoreCrash, AKilledGameLosesAtMostTheChangeInFlight) {
    TempDir profile;
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(2, 100);

    Saved before;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Child child([&](int out) { return CountUntilKilled(profile.path(), out); });
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        child.Kill();
        const int status = child.Wait();
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);

        const std::string reports = child.ReadToEnd();
        std::optional<int> reported;
        if (reports.size() >= sizeof(int)) {
            int last;
            std::memcpy(&last, reports.data() + reports.size() - reports.size() % sizeof(int) - sizeof(int),
                        sizeof last);
            reported = last;
        }

        PrefOpenResult opened = OpenSqlitePrefStore(profile.path());
        ASSERT_TRUE(opened.ok()) << opened.error;
        EXPECT_EQ(opened.notice, "");
        const Saved after = ReadSaved(*opened.store);

        // Each round saves coin, then text, then the pair, so none runs ahead of the one before.
        const int floor = reported.value_or(before.coin);
        EXPECT_TRUE(after.coin == floor || after.coin == floor + 1) << after.coin << " after " << floor;
        if (reported) {
            EXPECT_TRUE(after.text == floor || after.text == floor + 1) << after.text << " after " << floor;
            EXPECT_TRUE(after.pairA == floor || after.pairA == floor + 1)
                << after.pairA << " after " << floor;
        } else {
            EXPECT_TRUE(after.text == before.text || after.text == before.coin + 1) << after.text;
            EXPECT_TRUE(after.pairA == before.pairA || after.pairA == before.coin + 1) << after.pairA;
        }
        EXPECT_LE(after.text, after.coin);
        EXPECT_LE(after.pairA, after.text);
        EXPECT_EQ(after.pairB, -after.pairA) << "a group landed in part";
        before = after;
        if (HasFailure()) break;
    }
    // The rounds did save something, so the checks above were about real saves.
    EXPECT_GT(before.coin, 0);
}

}  // namespace
}  // namespace platform
