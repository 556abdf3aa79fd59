// The monsters' weapon sounds go through the scene's sound manager: the lobbed shell's launch and
// blast, an arcing shot's hits and every second spike of a row.
#include "core/sound_manager.h"
#include "enemies/enemy_weapon_rig.h"
#include "enemies/projectiles/enemy_bullet_curve.h"
#include "enemies/projectiles/enemy_bullet_thorn.h"
#include "enemies/weapons/enemy_far_attack.h"
#include "progress/set_info_fixture.h"
#include "support/scene_rig.h"

#include "backend/headless/recording_audio_backend.h"
#include "platform/physics/shape_colliders.h"
#include "platform/scene/transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kaltor::weapon_sound_tests {
namespace {

using enemy_weapon_rig::RecordingHero;
using platform::GameObject;
using platform::RecordingAudioBackend;
using platform::Vec3;

// Runs weapons and projectiles through whole frames and compares the clips that really started, in
// order, with the ones expected. The constructor registers half-second clips, then builds the
// sound manager, the pool and a hero four units ahead of the origin. Each test builds its own
// weapon, or registers a projectile template and takes one from the pool, fires it, steps time
// with Seconds and reads Started. Because Started covers the whole test so far, later checks list
// the earlier clips again.
struct WeaponSoundTest : SetInfoTest, testing::SceneRig {
    GameObject* hero = nullptr;
    GameObject* monster = nullptr;

    WeaponSoundTest() : SceneRig({.content = false, .recordAudio = true}) {
        for (const char* name : {"Idle", "Boss", "Pickup", "Shot", "EnemyHit", "Hit", "Coin", "Click",
                                 "LevelUp", "Compose", "Boom", "Skill", "EnemyShot"})
            AddClip(name, 0.5f);
        platform::Scene& scene = engine.scene();
        scene.CreateObject("SoundManager").AddComponent<SoundManager>();
        AddPool();
        hero = &AddHeroObject("Player", Vec3(0, 0, 4));
        // Lifts the body's centre to height 1, the height at which the arcing shot is released, so
        // a shot flying level with its start can meet it.
        hero->AddComponent<platform::CapsuleCollider>().center = Vec3(0, 1, 0);
        hero->AddComponent<RecordingHero>();
        monster = &scene.CreateObject("Monster");
    }

    void Seconds(double s) { enemy_weapon_rig::RunWholeFrames(engine, s); }
    // The clips started so far, in order.
    std::vector<std::string> Started() const {
        std::vector<std::string> out;
        // The backend records other operations too. Keeping just the starts means a clip counts
        // once however it is handled afterwards.
        for (const auto& c : audio->calls())
            if (c.op == RecordingAudioBackend::Op::Start) out.push_back(c.clip);
        return out;
    }
};

TEST_F(WeaponSoundTest, LobbedShellSoundsAtLaunchAndAtTheBlast) {
    GameObject& go = engine.scene().CreateObject("Weapon");
    go.transform().SetParent(&monster->transform(), false);
    go.SetActive(false);
    auto& w = go.AddComponent<EnemyFarAttack>();
    w.clipFireName = "EnemyShot";
    w.clipBoomName = "Boom";
    // At this speed the flight takes half a second: with a wind-up of 0.3 the launch falls at 0.3
    // s and the blast at 0.8 s. The checks at 0.25, 0.35 and 0.85 s stand on either side of those
    // moments.
    w.flySpeed = 2;
    go.SetActive(true);  // wakes with its names set, as a template builds it
    w.Fire(3, 0.3f);
    Seconds(0.25);
    EXPECT_TRUE(Started().empty()) << "silent through the wind-up";
    Seconds(0.1);
    EXPECT_EQ(Started(), std::vector<std::string>{"EnemyShot"});
    Seconds(0.5);
    EXPECT_EQ(Started(), (std::vector<std::string>{"EnemyShot", "Boom"}));
}

TEST_F(WeaponSoundTest, WeaponWithoutClipsIsSilentAndUnknownNamesAreReported) {
    GameObject& go = engine.scene().CreateObject("Weapon");
    go.SetActive(false);
    auto& w = go.AddComponent<EnemyFarAttack>();
    // This name is not among the clips the constructor adds, and the launch clip is not set at
    // all, so one shot covers both the unnamed and the unknown case.
    w.clipBoomName = "NoSuchShellBlastClip";
    go.SetActive(true);
    w.Fire(3, 0);
    Seconds(1);
    EXPECT_TRUE(Started().empty());
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [](const std::string& m) {
        return m.find("NoSuchShellBlastClip") != std::string::npos;
    }));
}

TEST_F(WeaponSoundTest, ArcingShotSoundsWhenItHitsTheHero) {
    engine.scene().RegisterTemplate("Enemy/Bullet/Arc", [](GameObject& root) {
        root.AddComponent<platform::SphereCollider>().isTrigger = true;
        auto& b = root.AddComponent<EnemyBulletCurve>();
        b.moveSpeed = 1;
        // The hero stands at 4, half of this reach, so the shot meets him well before its path
        // ends.
        b.attackDistance = 8;
        b.audioClipName = "EnemyHit";
    });
    GameObject* go = GameObjectPool::Instance()->CreateObject("Arc", "Enemy/Bullet/Arc", Vec3(0, 1, 0),
                                                              platform::kIdentityRotation);
    go->GetComponent<EnemyBulletCurve>()->Fire(2);
    Seconds(1.2);
    // One recorded hit ties the single sound below to a single contact; a shot that hit twice
    // would fail here first.
    EXPECT_EQ(hero->GetComponent<RecordingHero>()->bullets, std::vector<int>{2});
    EXPECT_EQ(Started(), std::vector<std::string>{"EnemyHit"});
}

TEST_F(WeaponSoundTest, EverySecondSpikeSoundsAsItComesUp) {
    engine.scene().RegisterTemplate("Enemy/Bullet/Row", [](GameObject& root) {
        for (int i = 0; i < 5; ++i) {
            // The row picks its spikes by this name prefix and keeps their order, so the index
            // decides which ones sound. There is no "Ring" child here, so the row also has to work
            // without a marker.
            GameObject& spike = root.scene().CreateObject("Spike_" + std::to_string(i));
            spike.transform().SetParent(&root.transform(), false);
            spike.transform().SetLocalPosition(Vec3(20, kThornDownHeight, 3.0f * i));  // clear of the hero
            spike.AddComponent<platform::BoxCollider>().isTrigger = true;
        }
        auto& row = root.AddComponent<EnemyBulletThorn>();
        row.waitTime = 0.1f;
        row.audioClipName = "Hit";
    });
    GameObject* go = GameObjectPool::Instance()->CreateObject("Row", "Enemy/Bullet/Row", Vec3(0),
                                                              platform::kIdentityRotation);
    go->GetComponent<EnemyBulletThorn>()->Fire(1);
    Seconds(0.1);
    EXPECT_TRUE(Started().empty()) << "silent while the marker shows";
    Seconds(1);
    // Counting from 0, the odd spikes sound: 1 and 3 do, while 0, 2 and 4 stay silent.
    EXPECT_EQ(Started(), (std::vector<std::string>{"Hit", "Hit"})) << "spikes 1 and 3 of five";
}

}  // namespace
}  // namespace kaltor::weapon_sound_tests
