// The feature characters in the real world: the villagers of the map layout become the roster, the
// scenes stand in their rooms, and every scene's trigger is a monster of the world no other
// character listens for.

#include "game/npc_wiring.h"

#include <gtest/gtest.h>

#include <set>

#include "data/room_tables.h"
#include "progress/set_info_fixture.h"
#include "story/npc.h"
#include "story/npc_flags.h"
#include "story/npc_manager.h"
#include "story/offline_earner_table.h"
#include "story/unlock_box_npc.h"
#include "story/unlock_compose_npc.h"
#include "story/unlock_gift_npc.h"
#include "story/unlock_random_npc.h"
#include "support/content_files.h"
#include "support/scene_rig.h"
#include "world/room_hooks.h"
#include "world/world_layout.h"
#include "world/world_layout_file.h"

#include "platform/scene/transform.h"

namespace kaltor {
namespace {

using platform::Vec3;

// Each fixture test gets a world built from the room table and checks what the wiring added to it:
// roster entries against the map layout, scenes against their rooms, and the unlock hook against
// the saved flags. The constructor loads the content, builds the world and only then adds the
// characters, and the tests share the resulting `world` and `roster`. The last test needs no
// fixture, because it compares trigger numbers with the data tables alone.
class NpcWiringTest : public SetInfoTest, public testing::SceneRig {
protected:
    NpcWiringTest() {
        LoadContentAnimators();
        LoadContentTemplates();
        world = BuildWorld(engine.scene(), LoadRooms(testing::ReadContentFile("Data/RoomMessage.json")));
        // Takes the built world, so it has to follow BuildWorld; the tests below look for what it
        // adds in the rooms and in the global room hooks.
        roster = AddFeatureCharacters(engine.scene(), world);
    }
    // The room hooks are global and the wiring fills them, so they are emptied here; otherwise the
    // next test in the process would start with this world's hooks.
    ~NpcWiringTest() override { roomHooks() = {}; }

    // Matches by object name, so Room(6) looks for "Room_6" and the id need not be an index into
    // `world.rooms`. Null entries are skipped, and an id without a room gives nullptr.
    platform::Transform* Room(int id) const {
        for (platform::GameObject* room : world.rooms)
            if (room && room->name() == "Room_" + std::to_string(id)) return &room->transform();
        return nullptr;
    }

    BuiltWorld world;
    NPCManager* roster = nullptr;
};

TEST_F(NpcWiringTest, TheVillagersBecomeTheRosterAtTheirPlaces) {
    ASSERT_NE(roster, nullptr);
    const platform::Transform* villagers = world.rooms[0]->transform().Find("Villagers");
    ASSERT_NE(villagers, nullptr);
    Frames(1);
    std::vector<std::string> standing;
    for (platform::Transform* t : villagers->children())
        if (t->gameObject().alive()) standing.push_back(t->gameObject().name());
    EXPECT_EQ(standing, std::vector<std::string>{"Npc_Skill_All"}) << "the others wait for their feature";
    const NPC* master = villagers->children().front()->gameObject().GetComponent<NPC>();
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->mtype, NPCType::Skill_All);
    EXPECT_EQ(master->talkID, 100);

    // The expected places are read from the layout file itself, so moving a villager there needs
    // no change here.
    const WorldLayoutFile layout = ParseWorldLayout(testing::ReadContentFile("Data/MapLayout.json")).value;
    const struct {
        int index;
        NPCType type;
        const char* path;
    } expected[] = {{NPCManager::kBoxIndex, NPCType::Box, "Npc/Merchant"},
                    {NPCManager::kRandomIndex, NPCType::Random_Skill, "Npc/Seer"},
                    {NPCManager::kGiftIndex, NPCType::Gift, "Npc/Florist"},
                    {NPCManager::kComposeIndex, NPCType::Compose, "Npc/Smith"}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.path);
        const NpcRosterEntry& entry = roster->npcTemplates.at(static_cast<std::size_t>(e.index));
        EXPECT_EQ(entry.type, e.type);
        EXPECT_EQ(entry.templatePath, e.path);
        EXPECT_EQ(entry.talkID, 100 + static_cast<int>(e.type));
        // Finds the placement by its template path; the ASSERT below keeps the end iterator from
        // being dereferenced when the layout has no such villager.
        const auto placed = std::find_if(layout.npcs.begin(), layout.npcs.end(),
                                         [&](const LayoutPlacement& p) { return p.templatePath == e.path; });
        ASSERT_NE(placed, layout.npcs.end());
        EXPECT_NEAR(entry.position.x, placed->position.x, 1e-4);
        EXPECT_NEAR(entry.position.z, placed->position.z, 1e-4);
        EXPECT_NEAR(entry.yaw, placed->yaw, 1e-3);
    }
}

TEST_F(NpcWiringTest, EachSceneStandsInItsRoomWithItsCharacterFirst) {
    const struct {
        int room;
        const char* name;
        const char* model;
    } scenes[] = {{6, "UnlockBoxNPC", "Merchant"},
                  {2, "UnlockRandomNPC", "Seer"},
                  {1, "UnlockGiftNPC", "Florist"},
                  {16, "UnlockComposeNPC", "Smith"}};
    for (const auto& s : scenes) {
        SCOPED_TRACE(s.name);
        platform::Transform* room = Room(s.room);
        ASSERT_NE(room, nullptr);
        platform::Transform* scene = room->Find(s.name);
        ASSERT_NE(scene, nullptr);
        ASSERT_GE(scene->childCount(), 1u);
        // The order of the children matters: the character has to be child 0, ahead of the scene's
        // other parts.
        EXPECT_EQ(scene->GetChild(0)->gameObject().name(), s.model);
        // The character and anything the hero must walk into stay inside the room's walls (the sage's
        // camera target is the room he shows).
        for (platform::Transform* part : scene->children()) {
            if (part->gameObject().name() == "CameraTarget") continue;
            // Horizontal distance from the scene's own origin, with height left out. The bound is
            // strict: a part at x 8, z 15 lies exactly 17 away and fails.
            EXPECT_LT(std::hypot(part->localPosition().x, part->localPosition().z), 17)
                << part->gameObject().name();
        }
    }
    // These chained calls check nothing for null because the loop above has already asserted that
    // rooms 1 and 2 and their scenes exist; a failed ASSERT there leaves the test.
    const auto* gift = Room(1)->Find("UnlockGiftNPC")->gameObject().GetComponent<UnlockGiftNPC>();
    ASSERT_NE(gift, nullptr);
    EXPECT_NE(gift->colliderGo.get(), nullptr);
    const auto* sage = Room(2)->Find("UnlockRandomNPC")->gameObject().GetComponent<UnlockRandomNPC>();
    ASSERT_NE(sage, nullptr);
    ASSERT_NE(sage->cameraTarget.get(), nullptr);
    EXPECT_NEAR(platform::Distance(sage->cameraTarget->transform().position(), Room(7)->position()), 0, 1e-3)
        << "the sage shows the room he wakes";
}

TEST_F(NpcWiringTest, TheMapAsksTheSavedFlagsAndTheSkillMasterIsOpenUntilTheStory) {
    const auto& unlocked = roomHooks().isCharacterUnlocked;
    ASSERT_TRUE(unlocked);
    EXPECT_EQ(unlocked("Skill_All"), kSkillMasterOpenFromTheStart);
    EXPECT_FALSE(unlocked("Box"));
    // The same hook is asked before and after this call, so it must look the flag up on each
    // question and not keep an answer from when it was set.
    SetNpcUnlocked(NPCType::Box, true);
    EXPECT_TRUE(unlocked("Box"));
    EXPECT_FALSE(unlocked("Nobody"));
}

// Every trigger is the drop id of a spawn point of the world, and no two characters listen for the
// same one (the offline earners included).
TEST(NpcUnlockTriggers, AreMonstersOfTheWorldAndNoTwoCharactersShareOne) {
    const Rooms rooms = LoadRooms(testing::ReadContentFile("Data/RoomMessage.json"));
    std::set<int> dropIds;
    // A drop id joins room and monster: monster 5 in room 3 gives 300005. The same monster in two
    // rooms therefore counts as two triggers, while several spawn points of it in one room fall
    // together in the set.
    for (const RoomMessage& room : rooms.roomMessages)
        for (const MonsterPoints& p : room.points) dropIds.insert(p.monsterID + room.room_ID * 100000);
    std::vector<int> triggers{UnlockBoxNPC::kTriggerDropId, UnlockRandomNPC::kTriggerDropId,
                              UnlockComposeNPC::kTriggerDropId};
    for (const OfflineEarnerEntry& e :
         PlanOfflineEarners(testing::ReadContentFile("Data/OfflineEarners.json")).earners)
        triggers.push_back(e.bossID);
    for (int id : triggers) EXPECT_TRUE(dropIds.contains(id)) << id << " is no monster of the world";
    // A set drops repeats, so a shared trigger makes it smaller than the list: 7, 9, 9 leaves two
    // of three.
    EXPECT_EQ(std::set<int>(triggers.begin(), triggers.end()).size(), triggers.size());
}

}  // namespace
}  // namespace kaltor
