// The task chain at play: what counts, what a claim pays, what a level-locked task does, and what a
// restart finds.

#include "story/task_chain_rig.h"

#include "progress/equipment_manager.h"
#include "progress/screen_events.h"
#include "progress/talent_rules.h"

namespace kaltor::testing {
namespace {

// Walks through one task's whole life. The target is three, so the claim is refused at 2, open at
// 3 and still open at 4.
TEST_F(TaskChainTest, ThreeKillsCompleteTheTaskAFourthCountsOnAndTheClaimPaysOnceAndMovesOn) {
    TaskChain& c = StartChain();
    ASSERT_TRUE(c.task());
    EXPECT_EQ(c.task()->taskID, 0);
    Kill();
    Kill();
    EXPECT_FALSE(c.Claimable());
    EXPECT_FALSE(c.Claim()) << "claiming at 2/3 does nothing";
    EXPECT_EQ(SetInfo::Coin_Count(), 0);
    EXPECT_EQ(SetInfo::TaskIndex(), 0);
    Kill();
    EXPECT_TRUE(c.Claimable());
    Kill();
    EXPECT_EQ(c.task()->curryCount, 4) << "counting goes on past the target";
    EXPECT_EQ(SavedProgress(), 4) << "every counted event is saved";

    EXPECT_TRUE(c.Claim());
    EXPECT_EQ(SetInfo::Coin_Count(), 500);
    EXPECT_EQ(SetInfo::TaskIndex(), 1);
    // The fourth kill is not carried over: a claim sets the saved count back to 0 for the next
    // task.
    EXPECT_EQ(SavedProgress(), 0);
    ASSERT_TRUE(c.task());
    EXPECT_EQ(c.task()->taskID, 1);
    EXPECT_FALSE(c.Claim()) << "the next task starts at 0";
    EXPECT_EQ(SetInfo::Coin_Count(), 500);
    EXPECT_EQ(SetInfo::Gem_Count(), 0);
}

// The wanted id is 101003, monster 1003 of room 1. The ids that must not count each miss in one
// way: another monster of the same room, the same monster in room 2, the monster id without a
// room, and zero.
TEST_F(TaskChainTest, AGivenMonsterTaskCountsOnlyItsDropId) {
    SetInfo::TaskIndex.Set(1);
    TaskChain& c = StartChain();
    for (int other : {101000, 201003, 1003, 0}) Kill(other);
    EXPECT_EQ(c.task()->curryCount, 0);
    EXPECT_EQ(SavedProgress(), 0);
    Kill(kOrcOfRoomOne);
    EXPECT_EQ(c.task()->curryCount, 1);
    EXPECT_TRUE(c.Claim());
    EXPECT_EQ(SetInfo::Gem_Count(), 20);
}

// Uses the task that opens at stored level 5, with two events already saved and the player at
// stored level 3. The cover shows the level counted from one, hence "Lv.6".
TEST_F(TaskChainTest, ALevelLockedTaskShowsItsLevelCountsNothingAndOpensWithItsSavedProgress) {
    SetInfo::TaskIndex.Set(2);
    SetInfo::TaskProgress.Set(2);
    SetInfo::PlayerLevel.Set(3);
    TaskChain& c = StartChain();
    EXPECT_TRUE(c.needUnlock());
    EXPECT_EQ(c.LevelCoverText(), "Lv.6");
    EXPECT_FALSE(c.CountsKills());
    Kill();
    EXPECT_EQ(SavedProgress(), 2);
    EXPECT_FALSE(c.Claimable()) << "its target is 0, yet a locked task pays nothing";
    EXPECT_FALSE(c.Claim());
    EXPECT_FALSE(c.ArrowTargetPoint());

    // Level 4 is still too low and level 5 is enough, so the comparison includes the task's own
    // level. LevelTo also raises the level event, which is how the running chain learns of the
    // change.
    LevelTo(4);
    EXPECT_TRUE(c.needUnlock());
    LevelTo(5);
    EXPECT_FALSE(c.needUnlock());
    EXPECT_EQ(c.LevelCoverText(), "");
    // The count saved before the lock comes back when the task opens, and the next kill goes on
    // from 2 to 3.
    EXPECT_EQ(c.task()->curryCount, 2);
    Kill();
    EXPECT_EQ(SavedProgress(), 3);
    EXPECT_TRUE(c.Claimable());
}

// A kill counter left attached from the earlier task would add kills to whatever comes next, so
// each kind of successor has to remove it: none at all, a locked one, and one that counts another
// event.
TEST_F(TaskChainTest, ALockedOrMissingTaskDetachesTheKillCounterOfTheOneBefore) {
    struct Case {
        const char* what;
        std::optional<TaskMsg> next;
    } cases[] = {
        {"the chain finished", std::nullopt},
        {"a level-locked kill task", *TasksManager::FindTask(2)},
        {"a compose task", *TasksManager::FindTask(3)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetInfo::TaskProgress.Set(0);
        TaskChain& c = StartChain();
        // The kill task must really be counting first, otherwise the check after SetTask would
        // prove nothing.
        ASSERT_TRUE(c.CountsKills());
        c.SetTask(k.next);
        EXPECT_FALSE(c.CountsKills());
        Kill();
        EXPECT_EQ(SavedProgress(), 0);
        if (c.task()) {
            EXPECT_EQ(c.task()->curryCount, 0);
        }
    }
}

TEST_F(TaskChainTest, EachKindOfTaskCountsItsOwnEventAndNoOther) {
    struct Kind {
        TaskType type;
        std::function<void()> raise;
    };
    // One entry for each task type with the event that should advance it. The level entry raises
    // the current level by one each time, so it stays a true level-up in every round.
    const Kind kinds[] = {
        {TaskType::击杀怪物, [] { Kill(); }},
        {TaskType::提升等级, [this] { LevelTo(SetInfo::PlayerLevel() + 1); }},
        {TaskType::升级技能, [] { ScreenEvents::OnSkillUpdate.Raise(); }},
        {TaskType::升级装备, [] { ScreenEvents::OnUpdateItem.Raise(); }},
        {TaskType::合成装备, [] { ScreenEvents::OnComposed.Raise(); }},
        {TaskType::开启宝箱, [] { ScreenEvents::OpenBoxEvent.Raise(); }},
        {TaskType::开启转盘, [] { ScreenEvents::OnRollStarted.Raise(); }},
        {TaskType::抽取天赋, [] { TalentRules::RandomEvent.Raise(); }},
    };
    for (const Kind& counted : kinds) {
        SCOPED_TRACE(static_cast<int>(counted.type));
        // The round before saved a count of 1, which a new chain would pick up from the save.
        SetInfo::TaskProgress.Set(0);
        TaskChain& c = StartChain();
        // Copying the first task keeps its level and target id at 0, so neither a level lock nor a
        // given monster can interfere; only the type differs.
        TaskMsg task = *TasksManager::FindTask(0);
        task.taskType = counted.type;
        c.SetTask(task);
        // All the foreign events come first and must leave the count at 0. Then the task's own
        // event, raised once, must make it exactly 1.
        for (const Kind& other : kinds)
            if (other.type != counted.type) other.raise();
        EXPECT_EQ(c.task()->curryCount, 0);
        counted.raise();
        EXPECT_EQ(c.task()->curryCount, 1);
        EXPECT_EQ(SavedProgress(), 1);
    }
}

// The guide has to be permitted in the save before the task is set, since setting a skill task is
// what asks the game manager for it.
TEST_F(TaskChainTest, ASkillTaskAsksForTheSkillGuide) {
    SetInfo::CanGuideSkill.Set(true);
    TaskChain& c = StartChain();
    TaskMsg task = *TasksManager::FindTask(0);
    task.taskType = TaskType::升级技能;
    c.SetTask(task);
    EXPECT_TRUE(rig.gm->needGuide_Skill());
}

TEST_F(TaskChainTest, ARestartResumesTheSameTaskWithItsCount) {
    StartChain();
    Kill();
    Kill();
    // Destroys the running chain, so the count of 2 can reach the next one only through the save.
    chain.reset();
    TaskChain& again = StartChain();
    ASSERT_TRUE(again.task());
    EXPECT_EQ(again.task()->taskID, 0);
    EXPECT_EQ(again.task()->curryCount, 2);
    Kill();
    EXPECT_TRUE(again.Claimable());
}

TEST_F(TaskChainTest, NoTaskIsShownBeforeTheSkillMasterIsUnlockedNorAfterTheLastOne) {
    NPCManager::UnlockNpc(NPCType::Skill_All, false);
    // With the skill master locked a started chain holds no task, so the kill that follows is
    // neither counted nor saved.
    EXPECT_FALSE(StartChain().task());
    Kill();
    EXPECT_EQ(SavedProgress(), 0);

    NPCManager::UnlockNpc(NPCType::Skill_All, true);
    // Index 3 is the last record of the small chain, a compose task with target 1, so a single
    // compose event makes it claimable.
    SetInfo::TaskIndex.Set(3);
    TaskChain& c = StartChain();
    ScreenEvents::OnComposed.Raise();
    const std::size_t bagBefore = EquipmentManager::Snapshot().bag.size();
    EXPECT_TRUE(c.Claim());
    EXPECT_EQ(EquipmentManager::Snapshot().bag.size(), bagBefore + 1) << "the item reward goes to the bag";
    EXPECT_FALSE(c.task()) << "the chain is finished";
    // A finished chain reports the id -1 and no other fields.
    EXPECT_EQ(c.StateJson(), R"({"id":-1})");
    EXPECT_FALSE(c.Claim());
}

// Compares the whole text, so field names and their order are fixed for whoever reads the console.
// The claimable mark turns true only when the count reaches the target of 3.
TEST_F(TaskChainTest, TheConsoleStateNamesTheTaskItsCountAndWhetherItCanBeClaimed) {
    TaskChain& c = StartChain();
    Kill();
    EXPECT_EQ(c.StateJson(), R"({"id":0,"type":0,"count":1,"target":3,"claimable":false,"locked":false})");
    Kill();
    Kill();
    EXPECT_EQ(c.StateJson(), R"({"id":0,"type":0,"count":3,"target":3,"claimable":true,"locked":false})");
}

}  // namespace
}  // namespace kaltor::testing
