// The follow camera and the hero's trailing objects, over real engine frames.
#include "combat/camera_follow.h"
#include "combat/joystick_components.h"
#include "support/captured_log.h"
#include "support/expect_near.h"

#include "platform/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/templates/template_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kaltor {
namespace {

using platform::Vec3;
using platform::testing::CapturedLog;
using platform::testing::ExpectNear;

// Added to the hero's position this gives the camera's goal: a hero at (3, 0, 5) puts it at (3,
// 10, -3). The fixture and the scene test both assign it to offsetIdle.
const Vec3 kOffset{0, 10, -8};

class CameraFllowTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared and the later initialisers use the earlier
    // ones, so engine must stay first and cameraObject must come before camera. The tagged hero
    // exists before the camera component, which can therefore find him on its first frame.
    platform::Engine engine;
    platform::GameObject& hero = MakeHero();
    platform::GameObject& cameraObject = engine.scene().CreateObject("Main Camera");
    CameraFllow& camera = MakeCamera();

    platform::GameObject& MakeHero() {
        platform::GameObject& o = engine.scene().CreateObject("Player");
        o.SetTag("Player");
        return o;
    }
    CameraFllow& MakeCamera() {
        auto& c = cameraObject.AddComponent<CameraFllow>();
        c.offsetIdle = kOffset;
        return c;
    }
    Vec3 at() const { return cameraObject.transform().position(); }
    // A frame advances 1/60 s before the time scale is applied; the expected values below depend
    // on that step.
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
};

TEST_F(CameraFllowTest, EasesTowardsTheHeroAtItsSpeedPerSecondOfFrameTime) {
    struct Case {
        float speed;
        float timeScale;
    };
    for (Case c : {Case{2, 1}, Case{4, 1}, Case{0.5f, 1}, Case{2, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " time scale " << c.timeScale);
        engine.time().SetTimeScale(c.timeScale);
        camera.speed = c.speed;
        // One camera serves all four cases, so hero and camera are put back here and each case
        // begins with the same gap of (6, 0, -3).
        hero.transform().SetPosition({3, 0, 5});
        const Vec3 goal = Vec3(3, 0, 5) + kOffset;
        cameraObject.transform().SetPosition(goal + Vec3(6, 0, -3));
        // The camera closes speed times delta time of the remaining gap. At speed 2 and scale 1,
        // keep is 0.9667: the first frame leaves (5.8, 0, -2.9) and sixty frames leave about 0.131
        // of the gap, or (0.78, 0, -0.39).
        const float keep = 1.0f - c.speed * c.timeScale / 60.0f;  // of the way left, each frame
        Frames();
        ExpectNear(at() - goal, Vec3(6, 0, -3) * keep, 1e-4f);
        // One frame has already run, so 59 more make the exponent 60. The tolerance is wider
        // because rounding adds up over the frames.
        Frames(59);
        ExpectNear(at() - goal, Vec3(6, 0, -3) * std::pow(keep, 60.0f), 1e-3f);
    }
    // At speed 2, a second of play leaves about e^-2 of the way.
    EXPECT_NEAR(std::pow(1.0f - 2.0f / 60.0f, 60.0f), std::exp(-2.0f), 0.01f);
}

TEST_F(CameraFllowTest, NeverPassesItsGoalAndAPausedGameHoldsIt) {
    hero.transform().SetPosition({0, 0, 0});
    cameraObject.transform().SetPosition(kOffset + Vec3(0, 0, -20));
    engine.time().SetTimeScale(0);
    Frames(5);
    ExpectNear(at(), kOffset + Vec3(0, 0, -20));

    engine.time().SetTimeScale(1);
    float last = 20;
    for (int i = 0; i < 30; ++i) {
        Frames();
        // The gap lies along z alone and starts at 20, so z measures the whole distance. It has to
        // shrink on every frame and stay above zero, which rules out both a stall and an
        // overshoot.
        float left = kOffset.z - at().z;
        EXPECT_GT(left, 0) << "frame " << i;
        EXPECT_LT(left, last);
        last = left;
    }
    // A frame long enough to take more than the whole way lands on the goal exactly.
    engine.time().SetTimeScale(60);
    Frames();
    EXPECT_EQ(at(), kOffset);
    // With no gap left, further long frames must not move the camera off the goal.
    Frames(3);
    EXPECT_EQ(at(), kOffset);
}

TEST_F(CameraFllowTest, IdleLooksAtTheHeroFromAboveAndPlayLooksAtHisOriginUntilHeMoves) {
    cameraObject.transform().SetPosition(kOffset);
    camera.ToIdle();
    EXPECT_TRUE(camera.lookAt);
    EXPECT_FALSE(camera.isSkill);
    Frames();
    // The dot product of two unit vectors is the cosine of the angle between them, so 1 means the
    // camera points straight at the point. Seen from kOffset, the two aim points are about 1.9
    // degrees apart, a cosine near 0.9995, so the 1e-5 tolerance tells them apart.
    auto facing = [&](const Vec3& point) {
        return glm::dot(cameraObject.transform().forward(), glm::normalize(point - at()));
    };
    EXPECT_NEAR(facing({0, -0.7f, 0}), 1.0f, 1e-5f);

    camera.ToPlay();
    Frames();
    EXPECT_NEAR(facing({0, 0, 0}), 1.0f, 1e-5f);

    // The hero's first move clears the look; the camera then only follows, keeping its angle.
    camera.lookAt = false;
    // Taken after the play frame has turned the camera to the hero's origin. If the look were
    // still active, the hero's move to (4, 0, 4) would change this rotation.
    const platform::Quat angle = cameraObject.transform().rotation();
    hero.transform().SetPosition({4, 0, 4});
    Frames(60);
    EXPECT_EQ(cameraObject.transform().rotation(), angle);
    EXPECT_GT(at().x, 3.0f);
}

TEST_F(CameraFllowTest, TurnsToADoorAndBackToTheHero) {
    platform::GameObject& door = engine.scene().CreateObject("Door");
    door.transform().SetPosition({20, 0, 30});
    cameraObject.transform().SetPosition(kOffset);
    camera.ToIdle();
    Frames();
    const platform::Quat angle = cameraObject.transform().rotation();

    // Opening a door swaps the followed object and clears lookAt, while the idle offset still
    // applies to the new target.
    camera.OpenDoor(true, &door.transform());
    EXPECT_FALSE(camera.lookAt);
    EXPECT_EQ(camera.followed(), &door);
    engine.time().SetTimeScale(60);  // one frame takes the whole way
    Frames();
    ExpectNear(at(), Vec3(20, 0, 30) + kOffset);
    EXPECT_EQ(cameraObject.transform().rotation(), angle) << "it does not turn to look at the door";
    // The hero moves while the door is followed, which shows that his position has no pull on the
    // camera and gives the way back a goal of its own.
    hero.transform().SetPosition({-5, 0, 0});
    Frames();
    ExpectNear(at(), Vec3(20, 0, 30) + kOffset);

    // The flag does not matter: a null target is the hero, so is the hero himself.
    camera.OpenDoor(false, nullptr);
    Frames();
    ExpectNear(at(), Vec3(-5, 0, 0) + kOffset);
    camera.OpenDoor(true, &door.transform());
    camera.OpenDoor(false, &hero.transform());
    Frames();
    ExpectNear(at(), Vec3(-5, 0, 0) + kOffset);

    // A door that goes away gives the hero back rather than leaving the camera stuck.
    camera.OpenDoor(true, &door.transform());
    engine.scene().Destroy(door);
    Frames(2);
    EXPECT_EQ(camera.followed(), &hero);
    ExpectNear(at(), Vec3(-5, 0, 0) + kOffset);
}

TEST_F(CameraFllowTest, FrozenWhileASkillHoldsItAndPlayReleasesIt) {
    cameraObject.transform().SetPosition({50, 50, 50});
    // The flag stops following altogether, although the hero's goal is far from (50, 50, 50).
    // ToPlay clears it, and the next frame starts the move towards x = 0 without needing to
    // arrive.
    camera.isSkill = true;
    Frames(10);
    ExpectNear(at(), {50, 50, 50});
    camera.ToPlay();
    Frames();
    EXPECT_LT(at().x, 50.0f);
}

// The fixture is not used because it creates the hero first; here the camera has to run a frame
// with nobody to follow.
TEST(CameraFllowScene, FindsTheHeroByTagOnceHeAppearsAndRegistersItself) {
    platform::Engine engine;
    platform::GameObject& cameraObject = engine.scene().CreateObject("Main Camera");
    auto& camera = cameraObject.AddComponent<CameraFllow>();
    // Registration happens as the component is added, before a frame has run.
    EXPECT_EQ(CameraFllow::_instance, &camera);
    camera.offsetIdle = kOffset;
    engine.time().SetTimeScale(60);
    engine.Frame();
    EXPECT_EQ(camera.followed(), nullptr);
    ExpectNear(cameraObject.transform().position(), {0, 0, 0});

    platform::GameObject& hero = engine.scene().CreateObject("Hero");
    hero.SetTag("Player");
    hero.transform().SetPosition({1, 0, 2});
    // The search is repeated after the empty first frame. Finding the hero and moving to him take
    // place within this one frame, since the scaled step covers the whole gap.
    engine.Frame();
    EXPECT_EQ(camera.player.get(), &hero);
    ExpectNear(cameraObject.transform().position(), Vec3(1, 0, 2) + kOffset);

    // The static pointer outlives the scene object, so destroying the camera has to clear it or it
    // would dangle.
    engine.scene().Destroy(cameraObject);
    engine.Frame();
    EXPECT_EQ(CameraFllow::_instance, nullptr);
}

TEST(FllowPlayer, TrailsTheHeroAtTheOffsetItStartedWith) {
    platform::Engine engine;
    platform::GameObject& hero = engine.scene().CreateObject("Hero");
    hero.SetTag("Player");
    hero.transform().SetPosition({2, 0, 2});
    platform::GameObject& pet = engine.scene().CreateObject("Pet");
    pet.transform().SetPosition({3, 1, 0});
    auto& trail = pet.AddComponent<FllowPlayer>();
    engine.Frame();
    // The offset is the pet's position minus the hero's on the first frame: (3, 1, 0) - (2, 0, 2)
    // = (1, 1, -2). The pet thus begins at its goal and does not move.
    ExpectNear(trail.offset, {1, 1, -2});
    ExpectNear(pet.transform().position(), {3, 1, 0});

    hero.transform().SetPosition({2, 0, 8});
    engine.Frame();
    // Speed is left at its default of 2 here. The hero's 6 units along z open a gap of 6, of which
    // 5.8 remain after one frame, putting the pet at z = 0.2.
    const float keep = 1.0f - 2.0f / 60.0f;
    ExpectNear(pet.transform().position(), Vec3(3, 1, 6) + Vec3(0, 0, -6) * keep, 1e-4f);
    engine.time().SetTimeScale(60);
    engine.Frame();
    ExpectNear(pet.transform().position(), {3, 1, 6});
}

TEST(FllowPlayer, TakesItsOffsetWhenTheHeroFirstAppears) {
    platform::Engine engine;
    platform::GameObject& pet = engine.scene().CreateObject("Pet");
    pet.transform().SetPosition({0, 2, 0});
    auto& trail = pet.AddComponent<FllowPlayer>();
    engine.Frame();
    platform::GameObject& hero = engine.scene().CreateObject("Hero");
    hero.SetTag("Player");
    hero.transform().SetPosition({0, 0, 5});
    // The offset is measured on the frame that finds the hero, so his position must be set
    // beforehand: (0, 2, 0) - (0, 0, 5) = (0, 2, -5).
    engine.Frame();
    ExpectNear(trail.offset, {0, 2, -5});
    ExpectNear(pet.transform().position(), {0, 2, 0});
}

TEST(CameraFllowTemplate, TemplateFilesSetTheCameraAndRefuseWhatItDoesNotHave) {
    // Has to exist before the templates load, because the error count below relies on it having
    // caught the loader's messages.
    CapturedLog logged;
    platform::Engine engine;
    platform::ComponentFactory factory;
    RegisterJoystickComponents(factory);
    platform::TemplateLibrary templates(engine.scene(), factory);
    auto report = templates.LoadTexts(
        {{"World/MainCamera", "Templates/World/MainCamera.json",
          R"({"components": [{"type": "CameraFllow", "speed": 3, "offsetIdle": [0, 12, -9], "lookAt": true,
              "lookAtAdd": [0, 1, 0]}, {"type": "FllowPlayer", "speed": 5}]})"},
         {"World/Typo", "Templates/World/Typo.json",
          R"({"components": [{"type": "CameraFllow", "sped": 3}]})"}});
    // The misspelt key is reported by name and logged as one error. The other template still
    // loads, so a bad entry does not cost the rest of the batch.
    ASSERT_FALSE(report.problems.empty());
    EXPECT_NE(report.problems.front().find("sped"), std::string::npos) << report.problems.front();
    EXPECT_EQ(logged.Texts(platform::LogLevel::Error).size(), 1u);
    platform::GameObject* made = engine.scene().Instantiate("World/MainCamera");
    ASSERT_NE(made, nullptr);
    auto* camera = made->GetComponent<CameraFllow>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->speed, 3);
    ExpectNear(camera->offsetIdle, {0, 12, -9});
    EXPECT_TRUE(camera->lookAt);
    ExpectNear(camera->lookAtAdd, {0, 1, 0});
    EXPECT_EQ(made->GetComponent<FllowPlayer>()->speed, 5);
}

}  // namespace
}  // namespace kaltor
