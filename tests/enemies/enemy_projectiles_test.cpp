// Monster projectiles through real engine frames and physics: what ends them, what they hurt, and
// that a pooled projectile's earlier flights never reach into its next one.
#include "enemies/enemy_weapon_rig.h"
#include "enemies/projectiles/enemy_bullet_curve.h"
#include "enemies/projectiles/enemy_bullet_drop.h"
#include "enemies/projectiles/enemy_bullet_line.h"

#include "platform/physics/shape_colliders.h"
#include "platform/runtime.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kaltor::projectile_tests {
namespace {

using platform::GameObject;
using platform::Vec3;

struct EnemyProjectileTest : enemy_weapon_rig::WeaponRigTest {
    EnemyProjectileTest() {
        platform::Scene& scene = engine.scene();
        scene.RegisterTemplate("Enemy/Bullet/Line", [](GameObject& root) {
            root.AddComponent<platform::SphereCollider>().isTrigger = true;
            auto& b = root.AddComponent<EnemyBulletLine>();
            b.moveSpeed = 5;
            b.lifeTime = 1;  // not read: the lifetime is fixed
        });
        scene.RegisterTemplate("Enemy/Bullet/Curve", [](GameObject& root) {
            root.AddComponent<platform::SphereCollider>().isTrigger = true;
            auto& b = root.AddComponent<EnemyBulletCurve>();
            b.moveSpeed = 0.5f;  // a two-second flight
            b.lifeTime = 3;
            // With moveSpeed 0.5 the arc covers these 8 units in two seconds, so it lands before
            // its lifeTime of 3 can end it.
            b.attackDistance = 8;
        });
        scene.RegisterTemplate("Enemy/Bullet/Strike", [](GameObject& root) {
            // This template has no collider: the strike finds its victim by HitRange, not by
            // contact.
            auto& b = root.AddComponent<EnemyBulletDrop>();
            b.speed = 2;
            b.HitRange = 1.5f;
        });
        AddPool();
        // Out of the way unless a test moves him.
        AddHero("Hero", Vec3(50, 0, 50)).AddComponent<platform::CapsuleCollider>();
    }

    template <class B>
    B& Take(std::string_view key, Vec3 at, float yaw = 0) {
        // The key names both the pool's bucket and the end of the template path, so it must be
        // Line, Curve or Strike, and B must be the component that template adds. Neither pointer
        // is checked here.
        GameObject* go =
            pool->CreateObject(key, "Enemy/Bullet/" + std::string(key), at, platform::YawRotation(yaw));
        return *go->GetComponent<B>();
    }
    GameObject& Solid(const std::string& name, Vec3 at, std::string_view tag = "", bool trigger = false) {
        GameObject& go = engine.scene().CreateObject(name);
        go.transform().SetPosition(at);
        if (!tag.empty()) go.SetTag(tag);
        auto& box = go.AddComponent<platform::BoxCollider>();
        // The box is half a unit deep, so a wall placed at z = 4 has its near face at 3.75.
        box.size = Vec3(2, 2, 0.5f);
        box.isTrigger = trigger;
        return go;
    }
    static bool Out(const EnemyBullet& b) { return b.gameObject().activeSelf(); }
};

TEST_F(EnemyProjectileTest, StraightShotFliesAndGivesUpAfterFiveSeconds) {
    auto& shot = Take<EnemyBulletLine>("Line", Vec3(0, 1, 0));
    shot.Fire(3);
    Seconds(1);
    EXPECT_NEAR(shot.transform().position().z, 5, 0.2) << "5 units a second along its facing";
    // The checks bracket the five-second limit: 1 + 3.9 = 4.9 s is still in flight, 0.2 s more
    // makes 5.1 s.
    Seconds(3.9);
    EXPECT_TRUE(Out(shot));
    Seconds(0.2);
    EXPECT_FALSE(Out(shot));
}

TEST_F(EnemyProjectileTest, StraightShotHurtsTheHeroOnceAndEnds) {
    hero->transform().SetPosition(Vec3(0, 0, 3));
    auto& shot = Take<EnemyBulletLine>("Line", Vec3(0, 1, 0));
    shot.Fire(8);
    // The shot covers the 3 units to the hero in about 0.6 s. The rest of the time would let a
    // second hit show up in the list.
    Seconds(1.5);
    EXPECT_EQ(heroCo->bullets, std::vector<int>{8});
    EXPECT_FALSE(Out(shot));
}

TEST_F(EnemyProjectileTest, StraightShotEndsOnSolidsButPassesTriggersAndItsOwnMonster) {
    GameObject& monster = Solid("Monster", Vec3(0, 1, 0), "Enemy");
    GameObject& door = Solid("Door", Vec3(0, 1, 2), "", true);
    Solid("Wall", Vec3(0, 1, 4), "Wall");
    auto& shot = Take<EnemyBulletLine>("Line", Vec3(0, 1, 0));
    // The shooter has to be set before the flight starts, because the shot is created at the
    // centre of the monster's box.
    shot.shooter = monster.ref();
    shot.Fire(1);
    Seconds(0.05);
    EXPECT_TRUE(Out(shot)) << "it starts inside its own monster's body";
    // Trigger volumes are told of the shot only by a direct report: hand it one.
    shot.OnTriggerEnter(*door.GetComponent<platform::Collider>());
    Seconds(0.05);
    EXPECT_TRUE(Out(shot)) << "a door's trigger is not in its way";
    // Unhindered, the shot would be at z = 5.5 after 1.1 s, so an end below 4 can only come from
    // the wall.
    Seconds(1);
    EXPECT_FALSE(Out(shot)) << "the wall stops it";
    EXPECT_LT(shot.transform().position().z, 4);
}

TEST_F(EnemyProjectileTest, ReturnedShotIgnoresLateContactsAndOldTimers) {
    // Far enough that neither flight touches the hero: five seconds at 5 units cover 25, and the
    // second shot flies the other way. A recorded hit could only come from the contact reported by
    // hand.
    hero->transform().SetPosition(Vec3(0, 0, 30));
    GameObject& wall = Solid("Wall", Vec3(0, 1, 2), "Wall");
    auto& shot = Take<EnemyBulletLine>("Line", Vec3(0, 1, 0));
    shot.Fire(2);
    Seconds(0.4);  // against the wall at about 0.3 s
    ASSERT_FALSE(Out(shot));
    engine.scene().Destroy(wall);
    // A contact arriving for the flight that already ended hurts nobody.
    shot.OnTriggerEnter(*hero->GetComponent<platform::Collider>());
    EXPECT_TRUE(heroCo->bullets.empty());

    Seconds(1);
    auto& again = Take<EnemyBulletLine>("Line", Vec3(0, 1, 0), 180);
    ASSERT_EQ(&again, &shot) << "the pool hands the same object out again";
    again.Fire(2);
    // The second flight starts at 1.4 s, so this runs to 5.4 s: past 5 s, where the first flight's
    // timer would fire, but short of the second's own end at 6.4 s. The next step reaches 6.6 s.
    Seconds(4);  // past the first flight's lifetime end
    EXPECT_TRUE(Out(again)) << "the first flight's timer does not end the second";
    Seconds(1.2);
    EXPECT_FALSE(Out(again));
}

TEST_F(EnemyProjectileTest, ArcingShotHurtsOnPassingAndLandsAtItsEndPoint) {
    hero->transform().SetPosition(Vec3(0, 0, 4));
    auto& shot = Take<EnemyBulletCurve>("Curve", Vec3(0, 2, 0));
    shot.Fire(6);
    Seconds(1.9);
    EXPECT_EQ(heroCo->bullets, std::vector<int>{6}) << "once, as it passes";
    EXPECT_TRUE(Out(shot));
    Seconds(0.2);
    EXPECT_FALSE(Out(shot));
    // The tolerance is much tighter than the straight shot's 0.2, so the last step must put the
    // shot on its end point and not overshoot by part of a frame.
    EXPECT_NEAR(shot.transform().position().z, 8, 1e-3);
    EXPECT_NEAR(shot.transform().position().y, 0, 1e-3);
}

TEST_F(EnemyProjectileTest, ArcingShotEndsOnAWallOrTreeAndPassesOtherThings) {
    for (std::string_view tag : {"Wall", "Tree"}) {
        GameObject& block = Solid(std::string(tag), Vec3(0, 1, 3), tag);
        auto& shot = Take<EnemyBulletCurve>("Curve", Vec3(0, 2, 0));
        shot.Fire(1);
        // Less than the two-second flight, so an inactive shot here was stopped by the block and
        // did not simply land.
        Seconds(1.5);
        EXPECT_FALSE(Out(shot)) << tag;
        engine.scene().Destroy(block);
        Seconds(0.1);
    }
    GameObject& crate = Solid("Crate", Vec3(0, 1, 3));
    auto& shot = Take<EnemyBulletCurve>("Curve", Vec3(0, 2, 0));
    shot.Fire(1);
    Seconds(1.5);
    EXPECT_TRUE(Out(shot)) << "untagged things do not stop it";
    engine.scene().Destroy(crate);
}

TEST_F(EnemyProjectileTest, LandedArcingShotsTimerDoesNotCutTheNextFlightShort) {
    auto& shot = Take<EnemyBulletCurve>("Curve", Vec3(0, 2, 0));
    shot.Fire(1);
    Seconds(2.1);  // landed at 2 s; its 3-second lifetime would come at 3 s
    ASSERT_FALSE(Out(shot));
    auto& again = Take<EnemyBulletCurve>("Curve", Vec3(0, 2, 0));
    ASSERT_EQ(&again, &shot);
    again.Fire(1);
    Seconds(1.4);  // now 3.5 s
    EXPECT_TRUE(Out(again));
    EXPECT_TRUE(again.startfly);
    // Fired at 2.1 s, the second flight is due to land at 4.1 s; this step runs from 3.5 to 4.3 s.
    Seconds(0.8);
    EXPECT_FALSE(Out(again)) << "it lands after its own two seconds";
}

struct StrikeCase {
    const char* name;
    Vec3 heroAt;
    int expectedHits;
};

class FallingStrikeTest : public EnemyProjectileTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(FallingStrikeTest, LandsHalfASecondAfterTheWindUpAndHurtsOnlyWithinRange) {
    hero->transform().SetPosition(GetParam().heroAt);
    auto& strike = Take<EnemyBulletDrop>("Strike", Vec3(0, 0, 0));
    // Wind-up of 1 s plus half a second of falling puts the landing at 1.5 s, between the checks
    // at 1.45 and 1.55 s. Lingering 2 s more ends it at 3.5 s, between those at 3.35 and 3.65 s.
    strike.Fire(7, 1);
    Seconds(1.45);
    EXPECT_TRUE(heroCo->touches.empty());
    Seconds(0.1);
    EXPECT_EQ(heroCo->touches.size(), static_cast<std::size_t>(GetParam().expectedHits));
    Seconds(1.8);
    EXPECT_TRUE(Out(strike)) << "it lingers 2 seconds";
    Seconds(0.3);
    EXPECT_FALSE(Out(strike));
}

// The edge case stands exactly at HitRange, 1.5, and counts as a hit, so the range is inclusive.
// The names become test name suffixes and must stay unique.
INSTANTIATE_TEST_SUITE_P(Positions, FallingStrikeTest,
                         ::testing::Values(StrikeCase{"under", Vec3(0, 0, 0), 1},
                                           StrikeCase{"edge", Vec3(1.5f, 0, 0), 1},
                                           StrikeCase{"outside", Vec3(2, 0, 0), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyProjectileTest, StoppedStrikeNeverFalls) {
    hero->transform().SetPosition(Vec3(0, 0, 0));
    auto& strike = Take<EnemyBulletDrop>("Strike", Vec3(0, 0, 0));
    strike.Fire(7, 0.5f);
    Seconds(0.2);
    strike.Stop();
    // Unstopped, it would have landed 1 s after Fire; this waits until 2.2 s.
    Seconds(2);
    EXPECT_TRUE(heroCo->touches.empty());
}

}  // namespace
}  // namespace kaltor::projectile_tests
