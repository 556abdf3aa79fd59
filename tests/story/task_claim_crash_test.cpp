// A claim killed at any of its writes: the restart finds the task still open with its count and the
// reward unpaid, or paid and the next task active; claiming again after the restart never pays the
// same task twice. Each case is run for every write of the claim.

#include "story/task_chain_rig.h"

#include "progress/equipment_manager.h"
#include "support/crash_at_write_store.h"

#include "platform/prefs/memory_pref_store.h"

#include <variant>

namespace kaltor::testing {
namespace {

struct ClaimCase {
    const char* what;
    int taskIndex;
    int progress;
};
constexpr ClaimCase kClaims[] = {
    {"coins", 0, 3},
    {"an item", 3, 1},
};

// What the player holds of the rewards: coins and the bag's length.
struct Held {
    int coins = 0;
    std::size_t bag = 0;
    friend bool operator==(const Held&, const Held&) = default;
};
Held HeldNow() {
    return {SetInfo::Coin_Count(), EquipmentManager::Snapshot().bag.size()};
}

std::unique_ptr<platform::PrefStore> Restored(const CrashAtWriteStore::Contents& contents) {
    auto store = platform::MakeMemoryPrefStore();
    for (const auto& [key, value] : contents) {
        if (const int* i = std::get_if<int>(&value)) store->SetInt(key, *i);
        if (const float* f = std::get_if<float>(&value)) store->SetFloat(key, *f);
        if (const std::string* s = std::get_if<std::string>(&value)) store->SetString(key, *s);
    }
    return store;
}

class TaskClaimCrashTest : public TaskChainTest {
protected:
    // A save in the middle of the case's task, with its count.
    static void Prepare(const ClaimCase& c) {
        NPCManager::UnlockNpc(NPCType::Skill_All, true);
        SetInfo::TaskIndex.Set(c.taskIndex);
        SetInfo::TaskProgress.Set(c.progress);
        LoadInventory();
    }
    // The writes of one whole claim of `c`, counted on a run that is not killed.
    int WritesOfAClaim(const ClaimCase& c) {
        CrashAtWriteStore store;
        SetInfo::Bind(&store);
        Prepare(c);
        StartChain();
        const int before = store.Writes();
        EXPECT_TRUE(chain->Claim());
        chain.reset();
        SetInfo::Bind(this->store.get());
        return store.Writes() - before;
    }
};

TEST_F(TaskClaimCrashTest, AKillAtAnyWriteOfAClaimPaysItOnceAcrossTheRestart) {
    for (const ClaimCase& c : kClaims) {
        const int writes = WritesOfAClaim(c);
        ASSERT_GT(writes, 0) << c.what;
        for (int crashAt = 1; crashAt <= writes; ++crashAt) {
            SCOPED_TRACE(::testing::Message()
                         << c.what << ", killed at write " << crashAt << " of " << writes);
            CrashAtWriteStore store;
            SetInfo::Bind(&store);
            Prepare(c);
            const Held start = HeldNow();
            StartChain();
            store.Arm(crashAt);
            chain->Claim();
            chain.reset();

            std::unique_ptr<platform::PrefStore> restart = Restored(store.AfterCrash());
            SetInfo::Bind(restart.get());
            LoadInventory();
            const bool paid = SetInfo::TaskIndex() == c.taskIndex + 1;
            if (paid) {
                EXPECT_EQ(SetInfo::TaskProgress(), 0);
                EXPECT_NE(HeldNow(), start) << "moved on, so the reward is there";
            } else {
                EXPECT_EQ(SetInfo::TaskIndex(), c.taskIndex);
                EXPECT_EQ(SetInfo::TaskProgress(), c.progress) << "the count survives an unpaid claim";
                EXPECT_EQ(HeldNow(), start) << "not moved on, so nothing was paid";
            }
            // The player goes on: whatever the restart shows is claimed, and kills come in between.
            TaskChain& again = StartChain();
            Kill();
            if (!paid) {
                EXPECT_TRUE(again.Claim());
            }
            const Held end = HeldNow();
            EXPECT_EQ(SetInfo::TaskIndex(), c.taskIndex + 1);
            if (c.taskIndex == 0) {
                EXPECT_EQ(end.coins, start.coins + 500);
                EXPECT_EQ(end.bag, start.bag);
            } else {
                EXPECT_EQ(end.coins, start.coins);
                EXPECT_EQ(end.bag, start.bag + 1);
            }
            chain.reset();
            SetInfo::Bind(this->store.get());
        }
    }
}

}  // namespace
}  // namespace kaltor::testing
