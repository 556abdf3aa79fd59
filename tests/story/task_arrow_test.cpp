// The guide arrow: a hub character is found by its kind wherever the roster put it, the arrow turns
// to it, and it hides on arrival, when the task is complete, and when the target is not in the world.

#include "story/task_chain_rig.h"

#include "story/task_tool.h"

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace kaltor::testing {
namespace {

using platform::Vec3;

// Puts a hub with a roster and a hero into the chain's scene. Three characters get a template and
// a place of their own; the skill master and the compose character have an empty template.
class TaskArrowTest : public TaskChainTest {
protected:
    TaskArrowTest() {
        rig.LoadTemplates({{"Test/Villager", "villager.json", R"({"name": "Villager"})"}});
        // Only unlocked characters can be arrow targets, so these three are opened before the
        // roster runs its first frame.
        for (NPCType kind : {NPCType::Box, NPCType::Gift, NPCType::Random_Skill})
            NPCManager::UnlockNpc(kind, true);
        platform::GameObject& hub = rig.engine.scene().CreateObject("Home");
        auto& roster = rig.engine.scene().CreateObject("NPCManager").AddComponent<NPCManager>();
        roster.npcRoot = &hub;
        // Not the order of the hub's children the chain was once written for: the kinds decide.
        roster.npcTemplates = {{NPCType::Skill_All, ""},
                               {NPCType::Compose, ""},
                               {NPCType::Random_Skill, "Test/Villager", kTalentAt},
                               {NPCType::Gift, "Test/Villager", kRouletteAt},
                               {NPCType::Box, "Test/Villager", kBoxAt}};
        hero = &rig.AddHeroObject("Player", kHeroAt);
        rig.gm->player = hero;
        rig.Frames(2);
    }

    // A copy of the chain's first task with only its arrow target changed. It remains a task of
    // three kills, so Kill() can complete it. The table must be loaded already, since the lookup
    // is dereferenced unchecked.
    TaskMsg TaskPointingTo(ArrawTarget target) const {
        TaskMsg task = *TasksManager::FindTask(0);
        task.arrawTarget = target;
        return task;
    }

    // The four spots lie 20 units from the centre in different directions, at least 28 units from
    // each other, so a target mistaken for its neighbour cannot pass the distance check.
    static inline const Vec3 kBoxAt{20, 0, 0};
    static inline const Vec3 kRouletteAt{0, 0, 20};
    static inline const Vec3 kTalentAt{-20, 0, 0};
    static inline const Vec3 kHeroAt{0, 0, -20};
    platform::GameObject* hero = nullptr;
};

// The last two cases have no placed character and give the hero's own position as their point.
TEST_F(TaskArrowTest, EachCharacterTargetIsFoundByItsKind) {
    struct Case {
        ArrawTarget target;
        Vec3 at;
    } cases[] = {{ArrawTarget::NPC_箱子, kBoxAt},
                 {ArrawTarget::NPC_转盘, kRouletteAt},
                 {ArrawTarget::NPC_天赋, kTalentAt},
                 {ArrawTarget::NPC_技能, kHeroAt},
                 {ArrawTarget::NPC_合成, kHeroAt}};
    TaskChain& c = StartChain();
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.target));
        c.SetTask(TaskPointingTo(k.target));
        std::optional<Vec3> point = c.ArrowTargetPoint();
        // Fatal, because the optional is dereferenced on the next line.
        ASSERT_TRUE(point);
        EXPECT_LT(platform::Distance(*point, k.at), 1e-3f);
    }
    c.SetTask(TaskPointingTo(ArrawTarget::none));
    EXPECT_FALSE(c.ArrowTargetPoint());
}

TEST_F(TaskArrowTest, TheArrowHidesOnArrivalWhenCompleteAndForACharacterNotYetAtHome) {
    TaskChain& c = StartChain();
    c.SetTask(TaskPointingTo(ArrawTarget::NPC_箱子));
    EXPECT_TRUE(c.ArrowShown(kHeroAt));
    // 5.5 units away still shows the arrow and 4.5 hides it, so the arrival distance lies between
    // the two.
    EXPECT_TRUE(c.ArrowShown(kBoxAt + Vec3(0, 0, 5.5f)));
    EXPECT_FALSE(c.ArrowShown(kBoxAt + Vec3(0, 0, 4.5f))) << "arrived";
    c.SetTask(TaskPointingTo(ArrawTarget::NPC_技能));
    EXPECT_FALSE(c.ArrowShown(kHeroAt)) << "the skill master's task has the hero at it";

    c.SetTask(TaskPointingTo(ArrawTarget::NPC_箱子));
    // The position asked about stays far from the box, so only the finished count can hide the
    // arrow here.
    for (int i = 0; i < 3; ++i) Kill();
    EXPECT_FALSE(c.ArrowShown(kHeroAt)) << "complete";

    NPCManager::UnlockNpc(NPCType::Box, false);
    c.SetTask(TaskPointingTo(ArrawTarget::NPC_箱子));
    EXPECT_FALSE(c.ArrowTargetPoint()) << "a locked character is no target";
    EXPECT_FALSE(c.ArrowShown(kHeroAt));
}

TEST_F(TaskArrowTest, TheArrowByTheHeroTurnsToTheTargetAndShowsOnlyWhileItLeads) {
    platform::GameObject& holder = rig.engine.scene().CreateObject("TaskTool");
    TaskTool& tool = holder.AddComponent<TaskTool>();
    platform::GameObject& arrow = rig.engine.scene().CreateObject("ArrawGo");
    arrow.transform().SetParent(&hero->transform(), false);
    // Starts hidden, so finding it active later proves that the tool switched it on.
    arrow.SetActive(false);
    tool.arrawGo = &arrow;
    rig.Frames(2);
    tool.SetTask(TaskPointingTo(ArrawTarget::NPC_箱子));
    rig.Frames(1);
    ASSERT_TRUE(arrow.activeSelf());
    const Vec3 toBox = platform::SafeNormalize(kBoxAt - kHeroAt);
    const Vec3 facing = arrow.transform().forward();
    // The dot product of two unit vectors is the cosine of the angle between them; above 0.999
    // means less than about 2.6 degrees off.
    EXPECT_GT(facing.x * toBox.x + facing.y * toBox.y + facing.z * toBox.z, 0.999f);

    // Two units from the box is inside the arrival distance, and one frame is enough for the tool
    // to hide the arrow.
    hero->transform().SetPosition(kBoxAt + Vec3(0, 0, 2));
    rig.Frames(1);
    EXPECT_FALSE(arrow.activeSelf());
}

}  // namespace
}  // namespace kaltor::testing
