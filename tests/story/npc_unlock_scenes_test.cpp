// The four unlock scenes: what sets each off, what it does to the world while it plays, and that it
// always gives play back and unlocks its feature for good.

#include <gtest/gtest.h>

#include "enemies/enemy.h"
#include "enemies/enemy_spawner.h"
#include "story/npc_flags.h"
#include "story/npc_rig.h"
#include "story/npc_roster_state.h"
#include "story/unlock_box_npc.h"
#include "story/unlock_compose_npc.h"
#include "story/unlock_gift_npc.h"
#include "story/unlock_random_npc.h"

#include "platform/input/input_system.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "support/expect_near.h"

namespace kaltor {
namespace {

using platform::GameObject;
using platform::Vec3;
using testing::NpcRun;
using testing::NpcTest;
using Names = std::vector<std::string>;

// Distance on the ground plane. Height is ignored, so a character standing higher or lower than
// the hero still measures as near.
float Flat(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// A test calls Start, builds its scene object with the children the scene needs, adds the scene's
// component, and lets a frame pass before it raises a kill or moves the hero. The helpers are
// static where they need just the run they are handed.
class UnlockSceneTest : public NpcTest {
protected:
    // Opening a run drops the previous one but not the save, so flags a test sets before Start are
    // already there when the roster comes up. Skill_All has an empty template path in the roster,
    // so unlocking it here adds no name to AtHome and the tests can compare the whole list.
    NpcRun& Start(const std::string& dialogs = testing::NpcDialogTable()) {
        NpcRun& r = Open(dialogs);
        r.AddRoster();
        SetNpcUnlocked(NPCType::Skill_All, true);
        return r;
    }
    // A scene object at `at` with the model as its first child and, when asked, a second child.
    static GameObject& SceneObject(NpcRun& r, const char* model, const Vec3& at) {
        // The model has to hang under the object before the scene's component is added: tests read
        // npcModel straight after AddComponent, before a frame has run. It is placed in world
        // coordinates, so it starts exactly on its parent.
        GameObject& o = r.engine.scene().CreateObject("Scene");
        o.transform().SetPosition(at);
        r.engine.scene().Instantiate(model, at, platform::kIdentityRotation, &o.transform());
        return o;
    }
    // The position is local to the scene object. With a radius of 1.5 and the hero's own 0.5, the
    // two bodies touch once their centres are less than 2 units apart.
    static GameObject& Trigger(NpcRun& r, GameObject& scene, const Vec3& local) {
        GameObject& t = r.engine.scene().CreateObject("Trigger", &scene.transform());
        t.transform().SetLocalPosition(local);
        auto& volume = t.AddComponent<platform::SphereCollider>();
        volume.radius = 1.5f;
        volume.isTrigger = true;
        return t;
    }
    // Whether the object is gone (destroyed objects are freed, so they are asked through a handle).
    static bool Gone(const platform::ObjectRef& o) { return o.get() == nullptr; }
    // Play runs as before the scene: the status, the stick, the camera on the hero.
    static void ExpectPlayGivenBack(NpcRun& r) {
        EXPECT_FALSE(r.box->IsOpen());
        EXPECT_FALSE(r.Frozen());
        // stickShown stays empty until the first joystick event, so this demands that the last
        // event was a show. A run in which the stick was never touched fails here.
        EXPECT_EQ(r.stickShown, std::optional<bool>(true));
        EXPECT_EQ(r.camera->followed(), r.hero);
        EXPECT_FALSE(NpcSceneRunning());
        EXPECT_FALSE(NpcSceneWaitingForTap());
    }
};

// ---- the chest keeper ----

TEST_F(UnlockSceneTest, TheChestKeeperStepsOutAfterItsMonsterAndStaysAtHome) {
    NpcRun& r = Start();
    r.hero->transform().SetPosition({0, 0, 0});
    GameObject& scene = SceneObject(r, "Npc/Merchant", {20, 0, 20});
    auto& box = scene.AddComponent<UnlockBoxNPC>();
    // The scene object is destroyed before the test ends, so the last check goes through this
    // handle; the plain reference would dangle by then.
    const platform::ObjectRef sceneRef(&scene);
    GameObject& monster = r.AddMonsterObject("Imp", {0, 0, 4});
    GameObject* keeper = box.npcModel.get();
    ASSERT_NE(keeper, nullptr);
    r.Frames(1);
    EXPECT_FALSE(keeper->activeSelf());

    // 601018 differs by one from the id that does call the keeper, and 201017 is the kill the
    // sage's scene answers to. Neither may open the box.
    r.Kill(601018);
    r.Kill(201017);
    EXPECT_FALSE(r.box->IsOpen()) << "only its own monster calls it";

    r.Kill(601019);
    ASSERT_TRUE(r.Showing(7));
    EXPECT_TRUE(r.Frozen());
    EXPECT_TRUE(NpcSceneRunning());
    EXPECT_FALSE(keeper->activeSelf()) << "the first line is spoken unseen";
    EXPECT_NEAR(Flat(keeper->transform().position(), r.hero->transform().position()), 3, 1e-3);

    r.StepTo(1);
    EXPECT_TRUE(keeper->activeSelf());
    EXPECT_NEAR(Flat(monster.transform().position(), {0, 0, 0}), 9, 1e-3) << "pushed 5 further from the hero";
    r.TapThrough();

    ExpectPlayGivenBack(r);
    EXPECT_TRUE(NpcUnlocked(NPCType::Box));
    EXPECT_EQ(r.AtHome(), Names{"Npc_Box"});
    // Destruction is given one more frame to finish before the handle is asked.
    r.Frames(1);
    EXPECT_TRUE(Gone(sceneRef));
}

TEST_F(UnlockSceneTest, AKillAfterTheUnlockStartsNothing) {
    // Set before Start, the flag stands for an unlock made in an earlier run: the roster brings
    // the keeper home from the save, and the scene finds nothing left to do.
    SetNpcUnlocked(NPCType::Box, true);
    NpcRun& r = Start();
    GameObject& scene = SceneObject(r, "Npc/Merchant", {20, 0, 20});
    scene.AddComponent<UnlockBoxNPC>();
    const platform::ObjectRef sceneRef(&scene);
    r.Frames(1);
    EXPECT_TRUE(Gone(sceneRef)) << "the scene removes itself once its feature is unlocked";
    r.Kill(601019);
    EXPECT_FALSE(r.box->IsOpen());
    // Still a single name: the kill did not send a second keeper home beside the one the roster
    // made.
    EXPECT_EQ(r.AtHome(), Names{"Npc_Box"});
}

// No dialogue, or no box at all: the scene still ends, unlocks, and leaves play running.
TEST_F(UnlockSceneTest, ScenesWhoseDialogueHasNoLinesEndAtOnce) {
    {
        // Leaves out the dialogues of the chest keeper, the sage and the gift keeper, so three
        // scenes in one world each have to end without a line being spoken.
        NpcRun& r = Start(testing::NpcDialogTable({7, 8, 9}));
        SceneObject(r, "Npc/Merchant", {20, 0, 20}).AddComponent<UnlockBoxNPC>();
        SceneObject(r, "Npc/Seer", {-20, 0, 20}).AddComponent<UnlockRandomNPC>();
        GameObject& gift = SceneObject(r, "Npc/Florist", {0, 0, 20});
        Trigger(r, gift, {0, 0, 0});
        gift.AddComponent<UnlockGiftNPC>();
        r.Frames(1);
        r.Kill(601019);
        r.Kill(201017);
        // The gift scene starts on the hero's arrival rather than on a kill. The 2 seconds that
        // follow leave room for a run-in, which the gift keeper's own test sees finished after
        // about 1.1.
        r.WalkInto({0, 0, 20});
        r.Seconds(2);
        ExpectPlayGivenBack(r);
        EXPECT_TRUE(NpcUnlocked(NPCType::Box));
        EXPECT_TRUE(NpcUnlocked(NPCType::Random_Skill));
        EXPECT_TRUE(NpcUnlocked(NPCType::Gift));
        // The comparison is ordered. The scenes are set off in the same order as their entries
        // stand in the roster, so either way of adding children to Home gives this list.
        EXPECT_EQ(r.AtHome(), (Names{"Npc_Box", "Npc_Random_Skill", "Npc_Gift"}));
    }
}

TEST_F(UnlockSceneTest, AKillUnderAPanelWaitsForThePanelToClose) {
    NpcRun& r = Start();
    // GamePanel lies underneath, so popping BoxPanel returns to it. The dialogue then opens with
    // GamePanel still up, which shows that this panel alone does not hold a scene back.
    UIManager::Instance().PushPanel(UIPanelType::GamePanel);
    SceneObject(r, "Npc/Merchant", {20, 0, 20}).AddComponent<UnlockBoxNPC>();
    r.Frames(1);
    UIManager::Instance().PushPanel(UIPanelType::BoxPanel);
    // The kill is raised once and never again, so the scene has to remember it while the panel is
    // open.
    r.Kill(601019);
    r.Frames(5);
    EXPECT_FALSE(r.box->IsOpen());
    UIManager::Instance().PopPanel();
    r.Frames(2);
    EXPECT_TRUE(r.Showing(7));
}

// The kill that ends the monster can come with the blow that fells the hero: the keeper comes out
// once he is up again.
TEST_F(UnlockSceneTest, AKillAsTheHeroFallsWaitsForHisReturn) {
    NpcRun& r = Start();
    bool fallen = true;
    r.gm->hooks.isHeroDead = [&fallen] { return fallen; };
    SceneObject(r, "Npc/Merchant", {20, 0, 20}).AddComponent<UnlockBoxNPC>();
    r.Frames(1);
    r.Kill(601019);
    r.Frames(5);
    EXPECT_FALSE(r.box->IsOpen());
    fallen = false;
    r.Frames(2);
    EXPECT_TRUE(r.Showing(7));
    // The hook captures a local by reference, while the run lives on in the fixture until after
    // the test body. Without this reset the hook could read a dead variable. The checks above are
    // EXPECTs, so a failing one still gets here; an ASSERT would return early.
    r.gm->hooks.isHeroDead = nullptr;
}

// ---- the talent sage ----

TEST_F(UnlockSceneTest, TheSageHoldsHisLineOnTheRoomBeyondUntilATap) {
    NpcRun& r = Start();
    r.hero->transform().SetPosition({0, 0, 0});
    // The sage starts about 2.83 units from the hero (the root of 2² + 2²), so finding him at 3
    // below means that the scene placed him.
    GameObject& scene = SceneObject(r, "Npc/Seer", {2, 0, 2});
    // The child is made before the component, and its position is set in world space, so it lies
    // at z 60 whatever the parent's place. The test never assigns cameraTarget; the scene has to
    // find it.
    GameObject& beyond = r.engine.scene().CreateObject("CameraTarget", &scene.transform());
    beyond.transform().SetPosition({0, 0, 60});
    GameObject& point = r.engine.scene().CreateObject("spwan_0");
    auto& spawner = point.AddComponent<EnemySpwaner>();
    auto& sage = scene.AddComponent<UnlockRandomNPC>();
    sage.spwaners.emplace_back(&spawner);
    r.Frames(1);
    ASSERT_EQ(sage.cameraTarget.get(), &beyond);

    r.Kill(201017);
    ASSERT_TRUE(r.Showing(8));
    EXPECT_TRUE(sage.npcModel->activeSelf()) << "the sage shows at once";
    EXPECT_NEAR(Flat(sage.npcModel->transform().position(), r.hero->transform().position()), 3, 1e-3);
    EXPECT_TRUE(spawner.canCreat) << "the room beyond may fill";
    r.StepTo(5);
    r.Frames(1);
    EXPECT_TRUE(r.box->pause);
    EXPECT_EQ(r.camera->followed(), &beyond);
    // Called directly because StepTo and TapThrough both give up as soon as the box is paused, and
    // would prove nothing about the hold.
    r.box->Next();
    r.Seconds(3);
    EXPECT_EQ(r.Line(), 5) << "neither a step of the box nor time moves the held line";
    EXPECT_TRUE(NpcSceneWaitingForTap());
    EXPECT_TRUE(TapNpcScene());
    r.Frames(2);
    EXPECT_FALSE(r.box->pause);
    EXPECT_EQ(r.camera->followed(), r.hero);
    r.TapThrough();
    r.Seconds(1.5);
    ExpectPlayGivenBack(r);
    EXPECT_EQ(r.AtHome(), Names{"Npc_Random_Skill"});
}

TEST_F(UnlockSceneTest, ARealClickEndsTheSagesHoldToo) {
    NpcRun& r = Start();
    GameObject& scene = SceneObject(r, "Npc/Seer", {2, 0, 2});
    r.engine.scene().CreateObject("CameraTarget", &scene.transform()).transform().SetPosition({0, 0, 60});
    scene.AddComponent<UnlockRandomNPC>();
    r.Frames(1);
    r.Kill(201017);
    r.StepTo(5);
    r.Seconds(2.5);
    // The click has to meet a scene that is already waiting. Otherwise the closing checks could
    // pass for a scene that never reached its hold.
    ASSERT_TRUE(NpcSceneWaitingForTap());
    r.systems.input->InjectPointerDown({100, 100});
    r.systems.input->InjectPointerUp({100, 100});
    r.Frames(2);
    EXPECT_FALSE(NpcSceneWaitingForTap());
    EXPECT_FALSE(r.box->pause);
}

TEST_F(UnlockSceneTest, ADialogueStoppedWhileTheCameraIsAwayGivesTheCameraBack) {
    NpcRun& r = Start();
    GameObject& scene = SceneObject(r, "Npc/Seer", {2, 0, 2});
    r.engine.scene().CreateObject("CameraTarget", &scene.transform()).transform().SetPosition({0, 0, 60});
    scene.AddComponent<UnlockRandomNPC>();
    r.Frames(1);
    r.Kill(201017);
    r.StepTo(5);
    r.Seconds(2.5);
    ASSERT_TRUE(NpcSceneWaitingForTap());
    // The box is closed from outside during the hold, with no tap to end it. The scene has to
    // notice by itself, bring the camera back and still unlock the feature.
    r.box->Stop();
    r.Frames(2);
    ExpectPlayGivenBack(r);
    EXPECT_TRUE(NpcUnlocked(NPCType::Random_Skill));
}

// ---- the gift keeper ----

TEST_F(UnlockSceneTest, TheGiftKeeperRunsInWhenTheHeroArrives) {
    NpcRun& r = Start();
    GameObject& scene = SceneObject(r, "Npc/Florist", {0, 0, 10});
    Trigger(r, scene, {0, 0, 0});
    auto& gift = scene.AddComponent<UnlockGiftNPC>();
    const platform::ObjectRef sceneRef(&scene);
    // Both ends of the run are local to the scene object at z 10, so the keeper covers 4 units in
    // the world, from x -6 to x -2. They are set before the first frame.
    gift.form = {-6, 0, 0};
    gift.to = {-2, 0, 0};
    GameObject* keeper = gift.npcModel.get();
    r.Frames(1);
    EXPECT_FALSE(keeper->activeSelf());

    // The monster stands in the very centre of the trigger, so its body surely overlaps. It is
    // destroyed before the hero comes, which leaves him as the one who sets the scene off.
    GameObject& stranger = r.AddMonsterObject("Wolf", {0, 0, 10});
    r.Frames(3);
    EXPECT_FALSE(NpcSceneRunning()) << "only the hero sets it off";
    r.engine.scene().Destroy(stranger);

    r.hero->transform().SetPosition({0, 0, 10});
    r.Frames(3);
    EXPECT_TRUE(r.Frozen());
    EXPECT_EQ(r.stickShown, std::optional<bool>(false));
    EXPECT_TRUE(keeper->activeSelf());
    const Vec3 halfway = keeper->transform().localPosition();
    // Three frames after the arrival the keeper is still more than half a unit short of x -2, so
    // the run is seen under way and not just its end.
    EXPECT_LT(halfway.x, -2.5f);
    EXPECT_FALSE(r.box->IsOpen()) << "it speaks once it has arrived";
    r.Seconds(1.1);
    EXPECT_NEAR(keeper->transform().localPosition().x, -2, 1e-4);
    ASSERT_TRUE(r.Showing(9));
    EXPECT_EQ(r.box->target.get(), keeper);
    r.TapThrough();
    r.Frames(1);
    ExpectPlayGivenBack(r);
    EXPECT_EQ(r.AtHome(), Names{"Npc_Gift"});
    EXPECT_TRUE(Gone(sceneRef));
}

// ---- the blacksmith ----

class ComposeSceneTest : public UnlockSceneTest {
protected:
    static constexpr Vec3 kSmithAt{0, 0, 10};
    // The smith faces -z, so he is talked to 3 units towards the hero's side.
    UnlockComposeNPC& Smith(NpcRun& r) {
        GameObject& scene = SceneObject(r, "Npc/Smith", kSmithAt);
        // Child 0 is the model, since SceneObject adds it first. The trigger below lies at local z
        // -3, that is at world z 7, which is where the tests put the hero to start stage one.
        scene.transform().GetChild(0)->SetRotation(platform::YawRotation(180));
        Trigger(r, scene, {0, 0, -3});
        return scene.AddComponent<UnlockComposeNPC>();
    }
    // The boss of room 16 on its spawn point.
    GameObject& Boss(NpcRun& r, UnlockComposeNPC& smith, const Vec3& at) {
        GameObject& boss = r.AddMonsterObject("Boss", at);
        Enemy& enemy = boss.AddComponent<Enemy>();
        GameObject& point = r.engine.scene().CreateObject("spwan_0");
        auto& spawner = point.AddComponent<EnemySpwaner>();
        spawner.enemy = &enemy;
        // Nothing is spawned: the spawner is simply told which enemy is its own, and the smith
        // which spawner to look at. Tests that never call this run the scene without a boss to
        // show.
        smith.spwaner = &spawner;
        return boss;
    }
    // Asks the renderers themselves, as a second witness beside stoneLook. One part still wearing
    // Smith_Stone is enough for false; parts without a shared material are passed over.
    static bool ColoursOwn(const UnlockComposeNPC& smith) {
        for (platform::MeshRenderer* part :
             smith.npcModel->GetComponentsInChildren<platform::MeshRenderer>(true))
            if (part->sharedMaterial() && part->sharedMaterial()->name() == "Smith_Stone") return false;
        return true;
    }
};

TEST_F(ComposeSceneTest, StageOneShowsTheBossAndSavesTheTask) {
    NpcRun& r = Start();
    UnlockComposeNPC& smith = Smith(r);
    r.Frames(1);
    GameObject& boss = Boss(r, smith, {0, 0, 30});
    EXPECT_TRUE(smith.stoneLook());

    r.hero->transform().SetPosition({0, 0, 7});
    r.Frames(3);
    EXPECT_TRUE(r.Frozen());
    EXPECT_FALSE(smith.colliderGo->activeSelf());
    // The boss is moved after the hero's arrival and before the line that shows it. The scene
    // noted {0, 0, 30} on arrival, so it has to put the boss back there for the look.
    boss.transform().SetPosition({5, 0, 30});  // wandered off meanwhile
    r.Seconds(3.2);
    EXPECT_NEAR(Flat(r.hero->transform().position(), smith.TalkPos), 0, 1e-3);
    ASSERT_TRUE(r.Showing(5));
    r.StepTo(2);
    r.Frames(1);
    EXPECT_TRUE(r.box->pause);
    EXPECT_EQ(r.camera->followed(), &boss);
    EXPECT_NEAR(Flat(boss.transform().position(), {0, 0, 30}), 0, 1e-4) << "back where it was remembered";
    r.Seconds(2.5);
    EXPECT_TRUE(TapNpcScene());
    r.Frames(2);
    EXPECT_FALSE(r.box->pause);
    EXPECT_EQ(r.camera->followed(), r.hero);
    r.TapThrough();
    ExpectPlayGivenBack(r);
    // Stage one saves the task and no more: the feature stays locked and the smith stays stone
    // until the boss's kill.
    EXPECT_TRUE(ComposeTasked());
    EXPECT_FALSE(NpcUnlocked(NPCType::Compose));
    EXPECT_TRUE(smith.stoneLook());
}

// The boss of room 16 died, or went back to the pool, between the hero's arrival and the line that
// shows it: the line is spoken without the look.
TEST_F(ComposeSceneTest, ABossGoneByTheLineThatShowsItIsSkipped) {
    NpcRun& r = Start();
    UnlockComposeNPC& smith = Smith(r);
    r.Frames(1);
    GameObject& boss = Boss(r, smith, {0, 0, 30});
    r.hero->transform().SetPosition({0, 0, 7});
    r.Frames(3);
    r.Seconds(3.2);
    ASSERT_TRUE(r.Showing(5));
    // The object is still alive and merely inactive, as one returned to a pool would be, so a
    // handle that still resolves is not enough for the scene to show it.
    boss.SetActive(false);
    r.StepTo(2);
    r.Frames(2);
    EXPECT_FALSE(r.box->pause);
    EXPECT_FALSE(NpcSceneWaitingForTap());
    EXPECT_EQ(r.camera->followed(), r.hero);
    r.TapThrough();
    ExpectPlayGivenBack(r);
    EXPECT_TRUE(ComposeTasked());
}

TEST_F(ComposeSceneTest, StageOneWithNoTaskDialogueEndsWithPlayRunning) {
    NpcRun& r = Start(testing::NpcDialogTable({5}));
    Smith(r);
    r.Frames(1);
    r.hero->transform().SetPosition({0, 0, 7});
    r.Frames(3);
    r.Seconds(3.5);
    ExpectPlayGivenBack(r);
    // The task is saved even though no line was spoken, so a missing dialogue does not keep stage
    // two from following.
    EXPECT_TRUE(ComposeTasked());
}

// After a restart between the stages the trigger is gone and only the boss's kill goes on.
TEST_F(ComposeSceneTest, StageTwoAfterARestartBreaksTheCurseAndSendsTheSmithHome) {
    // Set before Start, this makes the run a restart between the two stages.
    SetComposeTasked();
    NpcRun& r = Start();
    UnlockComposeNPC& smith = Smith(r);
    const platform::ObjectRef sceneRef(&smith.gameObject());
    r.Frames(1);
    EXPECT_FALSE(smith.colliderGo->activeSelf());
    r.hero->transform().SetPosition({0, 0, 7});
    r.Frames(3);
    EXPECT_FALSE(NpcSceneRunning()) << "the task was handed out before the restart";
    // The hero is put 18 units from the spot he just stood on, so finding him at TalkPos later is
    // the scene's doing.
    r.hero->transform().SetPosition({0, 0, 25});

    r.Kill(1601029);
    EXPECT_TRUE(r.Frozen());
    // Two looks at one timeline: about 2.1 seconds after the kill the hero is in place and the
    // smith still stone; 3.6 seconds later the curse is broken and dialogue 6 is open.
    r.Seconds(2.1);
    EXPECT_NEAR(Flat(r.hero->transform().position(), smith.TalkPos), 0, 1e-3);
    EXPECT_TRUE(smith.stoneLook()) << "the curse breaks after the cast";
    r.Seconds(3.6);
    ASSERT_TRUE(r.Showing(6));
    EXPECT_FALSE(smith.stoneLook());
    EXPECT_TRUE(ColoursOwn(smith));
    r.TapThrough();
    r.Frames(1);
    ExpectPlayGivenBack(r);
    EXPECT_TRUE(NpcUnlocked(NPCType::Compose));
    // The roster holds two entries of type Compose, one with an empty template path. Just the one
    // with the smith's template puts a character at home, hence a single name.
    EXPECT_EQ(r.AtHome(), Names{"Npc_Compose"});
    EXPECT_TRUE(Gone(sceneRef));
}

}  // namespace
}  // namespace kaltor
