// The roster at home: who stands there after a start, and what an unlock adds.

#include "story/npc_manager.h"

#include <gtest/gtest.h>

#include "story/npc_flags.h"
#include "story/npc_rig.h"
#include "story/npc_roster_state.h"

namespace kaltor {
namespace {

using testing::NpcTest;
using Names = std::vector<std::string>;

// Adds a way to prepare the save. Flags must be written before the roster's first frame, because
// that start decides who stands at home.
class NpcRosterTest : public NpcTest {
protected:
    static void Saved(std::initializer_list<NPCType> unlocked) {
        for (NPCType type : unlocked) SetNpcUnlocked(type, true);
    }
};

// Characters 2 and on stand at home only once their feature is unlocked, and only after the skill
// master is; the skill master and the compose kind at index 1 are never made by the roster.
TEST_F(NpcRosterTest, AStartMakesTheCharactersOfTheUnlockedFeaturesOnly) {
    struct Case {
        const char* what;
        std::vector<NPCType> unlocked;
        Names atHome;
    };
    // The third row shows the gate: Box and Gift are unlocked, but without Skill_All nobody
    // appears. Names are compared as a list, so their order counts too.
    const Case cases[] = {
        {"a fresh save", {}, {}},
        {"only the skill master", {NPCType::Skill_All}, {}},
        {"chests without the skill master", {NPCType::Box, NPCType::Gift}, {}},
        {"chests", {NPCType::Skill_All, NPCType::Box}, {"Npc_Box"}},
        {"talents and composing",
         {NPCType::Skill_All, NPCType::Random_Skill, NPCType::Compose},
         {"Npc_Random_Skill", "Npc_Compose"}},
        {"every feature",
         {NPCType::Skill_All, NPCType::Box, NPCType::Random_Skill, NPCType::Gift, NPCType::Compose},
         {"Npc_Box", "Npc_Random_Skill", "Npc_Gift", "Npc_Compose"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Flags stay in the save from one Open to the next, so without this clearing a case would
        // inherit the unlocks of the case before it.
        for (NPCType type : kFeatureNpcTypes) SetNpcUnlocked(type, false);
        for (NPCType type : c.unlocked) SetNpcUnlocked(type, true);
        testing::NpcRun& r = Open();
        r.AddRoster();
        r.Frames(2);
        EXPECT_EQ(r.AtHome(), c.atHome);
    }
}

TEST_F(NpcRosterTest, UnlockingMakesTheCharacterOnceAndSavesTheFlag) {
    struct Case {
        NPCType type;
        Names atHome;
        bool flagged;
    };
    // Compose gets its flag but no character in this session, although a later start with that
    // flag does make Npc_Compose. Shop and Test_Equipment get neither. Skill_All is already
    // unlocked beforehand, so its row shows that unlocking it again adds nobody and keeps the
    // flag.
    const Case cases[] = {
        {NPCType::Box, {"Npc_Box"}, true},   {NPCType::Random_Skill, {"Npc_Random_Skill"}, true},
        {NPCType::Gift, {"Npc_Gift"}, true}, {NPCType::Skill_All, {}, true},
        {NPCType::Compose, {}, true},  // the compose scene makes the smith itself
        {NPCType::Shop, {}, false},          {NPCType::Test_Equipment, {}, false},
    };
    // The skill master is unlocked throughout and skipped by the clearing below, so the cases
    // differ in just the one kind being unlocked.
    Saved({NPCType::Skill_All});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.type)));
        for (NPCType type : kFeatureNpcTypes)
            if (type != NPCType::Skill_All) SetNpcUnlocked(type, false);
        // These two are cleared by name as well, since a flag left at true would defeat the check
        // that unlocking them saves nothing.
        SetNpcUnlocked(NPCType::Shop, false);
        SetNpcUnlocked(NPCType::Test_Equipment, false);
        testing::NpcRun& r = Open();
        NPCManager& roster = r.AddRoster();
        r.Frames(1);
        roster.UnlockNPC(c.type);
        // The repeated call is the point of the test: a second character of the same kind would
        // show up as a second name in AtHome.
        roster.UnlockNPC(c.type);
        r.Frames(1);
        EXPECT_EQ(r.AtHome(), c.atHome);
        EXPECT_EQ(NPCManager::GetNpcStatus(c.type), c.flagged);
    }
}

// The skill master's unlock comes with the opening story; until then the roster gives it.
TEST_F(NpcRosterTest, TheSkillMasterCanBeOpenFromTheStartAndTheUnlocksSurviveARestart) {
    testing::NpcRun& first = Open();
    // Passing true makes the roster unlock the skill master itself at its start, with no flag
    // saved beforehand.
    NPCManager& roster = first.AddRoster(true);
    first.Frames(1);
    EXPECT_TRUE(NPCManager::GetNpcStatus(NPCType::Skill_All));
    roster.UnlockNPC(NPCType::Gift);
    EXPECT_EQ(first.AtHome(), Names{"Npc_Gift"});

    testing::NpcRun& second = Open();
    // This time the roster is not told to open the skill master. That Npc_Gift stands here again
    // rests on the two flags the first run saved.
    NPCManager& again = second.AddRoster();
    second.Frames(1);
    EXPECT_EQ(second.AtHome(), Names{"Npc_Gift"});
    again.UnlockNPC(NPCType::Gift);
    EXPECT_EQ(second.AtHome(), Names{"Npc_Gift"}) << "an unlock scene replayed must not add a second one";
    ASSERT_NE(again.Created(NPCManager::kGiftIndex), nullptr);
    // The character made at the start must stand exactly where its template says, not at some
    // default place.
    EXPECT_EQ(again.Created(NPCManager::kGiftIndex)->transform().localPosition(),
              again.npcTemplates[NPCManager::kGiftIndex].position);
}

TEST_F(NpcRosterTest, AMissingTemplateIsSaidOnceAndLeavesTheOthersStanding) {
    Saved({NPCType::Skill_All, NPCType::Box, NPCType::Gift});
    testing::NpcRun& r = Open();
    NPCManager& roster = r.AddRoster();
    // The path is spoiled before the first frame, so the roster's start already fails to make this
    // character, and the unlock below asks for it a second time.
    roster.npcTemplates[NPCManager::kBoxIndex].templatePath = "Npc/Nobody";
    r.Frames(1);
    roster.UnlockNPC(NPCType::Box);
    EXPECT_EQ(r.AtHome(), Names{"Npc_Gift"});
    // Counts the messages that name the bad path. Start and unlock both run into it, yet it may be
    // reported just once.
    const auto said = std::count_if(logged.begin(), logged.end(), [](const std::string& m) {
        return m.find("Npc/Nobody") != std::string::npos;
    });
    EXPECT_EQ(said, 1);
    EXPECT_TRUE(NPCManager::GetNpcStatus(NPCType::Box)) << "the feature is unlocked all the same";
}

}  // namespace
}  // namespace kaltor
