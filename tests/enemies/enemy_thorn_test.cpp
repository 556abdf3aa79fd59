// Ground spikes through real frames, tweens and physics: the marker, the order the spikes come up
// and go down, when they can hurt, and that a reused row starts harmless.
#include "enemies/enemy_weapon_rig.h"
#include "enemies/projectiles/enemy_bullet_thorn.h"

#include "platform/physics/shape_colliders.h"
#include "platform/runtime.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kaltor::thorn_tests {
namespace {

using platform::GameObject;
using platform::Vec3;

constexpr std::string_view kThornPath = "Enemy/Bullet/TestThorn";
constexpr int kSpikes = 13;  // enough that each spike is fully up before the first one sinks

struct ThornTest : enemy_weapon_rig::WeaponRigTest {
    ThornTest() {
        platform::Scene& scene = engine.scene();
        // Spikes 2 apart straight ahead, a marker, and one more child that is no spike.
        scene.RegisterTemplate(std::string(kThornPath), [](GameObject& root) {
            platform::Scene& s = root.scene();
            GameObject& ring = s.CreateObject("Ring");
            ring.transform().SetParent(&root.transform(), false);
            ring.SetActive(false);
            GameObject& other = s.CreateObject("Decoration");
            other.transform().SetParent(&root.transform(), false);
            for (int i = 0; i < kSpikes; ++i) {
                GameObject& spike = s.CreateObject("Spike_" + std::to_string(i));
                spike.transform().SetParent(&root.transform(), false);
                spike.transform().SetLocalPosition(Vec3(0, kThornDownHeight, 2.0f * i));
                auto& box = spike.AddComponent<platform::BoxCollider>();
                box.isTrigger = true;
                box.center = Vec3(0, 1, 0);
                box.size = Vec3(1, 2, 1);
            }
            root.AddComponent<EnemyBulletThorn>().waitTime = 0.5f;
        });
        AddPool();
        AddHero("Player", Vec3(50, 0, 50)).AddComponent<platform::CapsuleCollider>().center = Vec3(0, 1, 0);
    }

    void Frames(int n) { engine.RunFrames(n); }
    EnemyBulletThorn& Take(Vec3 at = Vec3(0, 0, 0)) {
        GameObject* go = pool->CreateObject("TestThorn", kThornPath, at, platform::kIdentityRotation);
        return *go->GetComponent<EnemyBulletThorn>();
    }
    static float Height(const EnemyBulletThorn& t, int i) {
        return t.spikes()[i].get()->transform().position().y;
    }
    static bool Armed(const EnemyBulletThorn& t, int i) { return t.gos[i].get()->enabled(); }
    static bool RingShown(const EnemyBulletThorn& t) {
        return t.transform().Find("Ring")->gameObject().activeSelf();
    }
};

TEST_F(ThornTest, SpikesAreTheChildrenNamedSoInOrder) {
    auto& row = Take();
    ASSERT_EQ(row.spikes().size(), static_cast<size_t>(kSpikes));
    ASSERT_EQ(row.gos.size(), static_cast<size_t>(kSpikes));
    for (int i = 0; i < kSpikes; ++i) {
        EXPECT_EQ(row.spikes()[i].get()->name(), "Spike_" + std::to_string(i));
        EXPECT_FALSE(Armed(row, i)) << "no spike is armed before it has risen";
    }
}

TEST_F(ThornTest, MarkerShowsThroughTheWaitThenSpikesRiseOnePerFrameAndSink) {
    auto& row = Take();
    row.Fire(3);  // a shooting weapon hands it only the damage: the wait is the row's own
    EXPECT_TRUE(RingShown(row));
    Seconds(0.45);
    EXPECT_TRUE(RingShown(row));
    EXPECT_FLOAT_EQ(Height(row, 0), kThornDownHeight) << "nothing moves while the marker shows";
    Seconds(0.1);
    EXPECT_FALSE(RingShown(row));
    EXPECT_GT(Height(row, 0), Height(row, 1)) << "the first spike started first";
    EXPECT_GT(Height(row, 1), Height(row, 2));

    // Armed only from the end of its rise (12 frames) to the end of its sink, which starts one
    // frame after the last spike started rising.
    std::vector<int> armedFrames(kSpikes, 0);
    for (int f = 0; f < 50; ++f) {
        Frames(1);
        for (int i = 0; i < kSpikes; ++i) armedFrames[i] += Armed(row, i);
    }
    for (int i = 0; i < kSpikes; ++i) {
        EXPECT_GE(armedFrames[i], 12) << i;
        EXPECT_LE(armedFrames[i], 15) << i;
        EXPECT_FALSE(Armed(row, i)) << i;
        EXPECT_NEAR(Height(row, i), kThornDownHeight, 1e-4) << "spike " << i << " went back down";
    }
    EXPECT_TRUE(row.gameObject().activeSelf());
    Seconds(2);
    EXPECT_FALSE(row.gameObject().activeSelf()) << "the row goes back 2 seconds after its spikes";
}

TEST_F(ThornTest, SpikeUnderTheHeroHurtsHimAndTheRowStays) {
    hero->transform().SetPosition(Vec3(0, 0, 4));  // over spike 2 only
    auto& row = Take();
    row.Fire(7);
    Seconds(1);
    EXPECT_EQ(heroCo->bullets, std::vector<int>{7});
}

TEST_F(ThornTest, HeroWhoLeftBeforeTheSpikesCameUpIsSpared) {
    hero->transform().SetPosition(Vec3(0, 0, 4));
    auto& row = Take();
    row.Fire(7);
    Seconds(0.3);
    hero->transform().SetPosition(Vec3(3, 0, 4));
    Seconds(1);
    EXPECT_TRUE(heroCo->bullets.empty());
}

TEST_F(ThornTest, ReusedRowStartsUndergroundAndHarmlessAndHurtsAgain) {
    hero->transform().SetPosition(Vec3(0, 0, 4));
    auto& row = Take();
    row.Fire(1);
    Seconds(0.6);  // the first spikes are on their way up
    row.ReturnToPool();
    Seconds(0.05);
    auto& again = Take();
    ASSERT_EQ(&again, &row) << "the pool hands the same row out again";
    again.Fire(2);
    for (int i = 0; i < kSpikes; ++i) {
        EXPECT_FLOAT_EQ(Height(again, i), kThornDownHeight) << i;
        EXPECT_FALSE(Armed(again, i)) << i;
    }
    Seconds(0.45);
    for (int i = 0; i < kSpikes; ++i) EXPECT_FALSE(Armed(again, i)) << "no old move arms spike " << i;
    Seconds(1);
    EXPECT_EQ(heroCo->bullets, std::vector<int>{2}) << "only the new flight hurts";
}

}  // namespace
}  // namespace kaltor::thorn_tests
