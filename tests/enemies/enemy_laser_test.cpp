// Laser beams and the ring weapon that fires them, through real frames and physics: when a beam
// burns and whom it hurts, what stops it, how the ring is laid out and turned, and that a weapon
// only ever hands back lasers that are still its own.
#include "enemies/enemy.h"
#include "enemies/enemy_weapon_rig.h"
#include "enemies/projectiles/enemy_bullet_laser.h"
#include "enemies/weapons/enemy_attack_laser.h"

#include "platform/physics/shape_colliders.h"
#include "platform/runtime.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kaltor::laser_tests {
namespace {

using platform::GameObject;
using platform::Vec3;

// The last part of the path, "TestLaser", is also the name under which the pool keeps these
// lasers, so Lasers and the cache check further down depend on it.
constexpr std::string_view kLaserPath = "Enemy/Bullet/TestLaser";

// Prepares a laser template, a pool, a hero far off and a bare monster at the origin. Take draws a
// single laser from the pool for tests of the beam itself, while Ring builds a weapon under the
// monster that draws its own lasers when fired.
struct LaserTest : enemy_weapon_rig::WeaponRigTest {
    GameObject* monster = nullptr;
    // The template reads this flag when it builds a laser, not when it is registered, so a test
    // has to set it before the first laser is made.
    bool stopsOnTrees = false;

    LaserTest() {
        platform::Scene& scene = engine.scene();
        // A beam 10 long straight ahead of where it is placed, burning for half a second.
        scene.RegisterTemplate(std::string(kLaserPath), [this](GameObject& root) {
            auto& box = root.AddComponent<platform::BoxCollider>();
            box.isTrigger = true;
            // The centre at 5 and the length of 10 make the beam reach from z = 0 to z = 10 in
            // front of the laser's root.
            box.center = Vec3(0, 0, 5);
            box.size = Vec3(0.6f, 2, 10);
            GameObject& glow = root.scene().CreateObject("FirePoint");
            glow.transform().SetParent(&root.transform(), false);
            GameObject& beam = root.scene().CreateObject("Beam");
            beam.transform().SetParent(&root.transform(), false);
            auto& laser = root.AddComponent<EnemyBulletLaser>();
            laser.lifeTime = 0.5f;
            laser.desBytree = stopsOnTrees;
        });
        AddPool();
        // Out of the way unless a test moves him.
        AddHero("Player", Vec3(50, 0, 50)).AddComponent<platform::CapsuleCollider>();
        monster = &scene.CreateObject("Monster");
    }
    EnemyBulletLaser& Take(Vec3 at, float yaw = 0) {
        GameObject* go = pool->CreateObject("TestLaser", kLaserPath, at, platform::YawRotation(yaw));
        return *go->GetComponent<EnemyBulletLaser>();
    }
    // A laser returned to the pool is switched off, so being active means that it is still out.
    static bool Out(const EnemyBullet& b) { return b.gameObject().activeSelf(); }
    static bool Shown(const EnemyBullet& b, std::string_view child) {
        platform::Transform* t = b.transform().Find(child);
        // A child that does not exist counts as hidden.
        return t && t->gameObject().activeSelf();
    }
    // Lasers stay in the pool's cache after their return, so inactive ones are skipped, as are
    // references whose object is gone. The order is that of the cache, which the layout test
    // relies on when it matches lasers to positions.
    std::vector<EnemyBulletLaser*> Lasers() const {
        std::vector<EnemyBulletLaser*> out;
        auto it = pool->cache.find("TestLaser");
        if (it == pool->cache.end()) return out;
        for (auto& ref : it->second)
            if (GameObject* go = ref.get(); go && go->activeSelf())
                out.push_back(go->GetComponent<EnemyBulletLaser>());
        return out;
    }
    EnemyAttackLaser& Ring(int size, float waitTimer = 1) {
        GameObject& go = engine.scene().CreateObject("Weapon");
        // The weapon hangs under the monster, so its ring follows when the monster turns.
        go.transform().SetParent(&monster->transform(), false);
        auto& w = go.AddComponent<EnemyAttackLaser>();
        w.laserTemplate = std::string(kLaserPath);
        w.bulletSize = size;
        // This is the ring's radius, and addHeight lifts it 1 above the monster.
        w.bulletDistance = 2;
        w.waitTimer = waitTimer;
        w.addHeight = 1;
        return w;
    }
};

TEST_F(LaserTest, BeamHurtsTheHeroInItOverAndOverWhileItBurnsAndThenEnds) {
    hero->transform().SetPosition(Vec3(0, 0, 4));
    auto& laser = Take(Vec3(0, 1, 0));
    // The wind-up lasts until 0.5 s and the beam until 1.0 s. The checks fall at 0.1, 0.45, 0.75
    // and 1.25 s, clear of both changes.
    laser.Fire(6, 0.5f);
    Seconds(0.1);
    EXPECT_TRUE(Shown(laser, "FirePoint")) << "it glows through the wind-up";
    EXPECT_FALSE(Shown(laser, "Beam"));
    Seconds(0.35);
    EXPECT_TRUE(heroCo->bullets.empty()) << "nothing burns during the wind-up";
    Seconds(0.3);
    EXPECT_TRUE(laser.Beaming());
    EXPECT_TRUE(Shown(laser, "Beam"));
    Seconds(0.5);
    EXPECT_FALSE(Out(laser)) << "back in the pool when the beam is over";
    // Half a second of a trigger that is on every second frame, seen at 50 physics steps a second.
    EXPECT_GE(heroCo->bullets.size(), 8u);
    EXPECT_LE(heroCo->bullets.size(), 16u);
    EXPECT_TRUE(std::all_of(heroCo->bullets.begin(), heroCo->bullets.end(), [](int d) { return d == 6; }));
    const size_t hits = heroCo->bullets.size();
    Seconds(1);
    EXPECT_EQ(heroCo->bullets.size(), hits);
}

TEST_F(LaserTest, BeamKnowsTheHeroByNameAndLeavesOthersAlone) {
    GameObject& other = engine.scene().CreateObject("Villager");
    // The villager has the player's tag and a component that would record hits, and it stands in
    // the beam. Its name is what sets it apart from the hero, so the name must be what spares it.
    other.SetTag(kPlayerTag);
    other.transform().SetPosition(Vec3(0, 0, 4));
    other.AddComponent<platform::CapsuleCollider>();
    auto& bystander = other.AddComponent<enemy_weapon_rig::RecordingHero>();
    Take(Vec3(0, 1, 0)).Fire(6, 0);
    Seconds(1);
    EXPECT_TRUE(bystander.bullets.empty());
    EXPECT_TRUE(heroCo->bullets.empty()) << "the hero stood out of the beam";
}

struct TreeCase {
    const char* name;
    bool desBytree;
    // Tells whether the laser must be gone at 0.1 s, long before its burning time is up.
    bool endsAtTree;
};

class LaserTreeTest : public LaserTest, public ::testing::WithParamInterface<TreeCase> {};

TEST_P(LaserTreeTest, TreesStopTheBeamOnlyWhenItSaysSo) {
    stopsOnTrees = GetParam().desBytree;
    GameObject& tree = engine.scene().CreateObject("Tree");
    tree.SetTag("Tree");
    tree.transform().SetPosition(Vec3(0, 0, 3));
    tree.AddComponent<platform::CapsuleCollider>();
    auto& laser = Take(Vec3(0, 1, 0));
    laser.Fire(1, 0);
    // The beam would burn until 0.5 s, so a laser gone this early was stopped by the tree. By 0.8
    // s both kinds must have ended.
    Seconds(0.1);
    EXPECT_EQ(!Out(laser), GetParam().endsAtTree);
    Seconds(0.7);
    EXPECT_FALSE(Out(laser));
}

INSTANTIATE_TEST_SUITE_P(Trees, LaserTreeTest,
                         ::testing::Values(TreeCase{"stoppedByTrees", true, true},
                                           TreeCase{"throughTrees", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LaserTest, StoppedLaserGoesBackAtOnceAndHurtsNoMore) {
    hero->transform().SetPosition(Vec3(0, 0, 4));
    auto& laser = Take(Vec3(0, 1, 0));
    laser.Fire(2, 0);
    Seconds(0.1);
    laser.Stop();
    // The count is taken straight after Stop, before another frame, so even one hit while the
    // laser is on its way back would show.
    const size_t hits = heroCo->bullets.size();
    Seconds(0.05);
    EXPECT_FALSE(Out(laser));
    Seconds(1);
    EXPECT_EQ(heroCo->bullets.size(), hits);
}

TEST_F(LaserTest, RingIsLaidOutAroundTheMonsterAndFiresWithItsOwnWindUp) {
    hero->transform().SetPosition(Vec3(0, 0, 30));  // straight ahead: the monster keeps its facing
    auto& w = Ring(4, 1);
    w.minusAngle = 90;
    w.Fire(5, 9);  // the wind-up asked for is not the ring's
    auto lasers = Lasers();
    ASSERT_EQ(lasers.size(), 4u);
    // Angles 0, 90, 180 and 270 less 90: the first points to the monster's left.
    const std::vector<Vec3> expected{Vec3(-2, 1, 0), Vec3(0, 1, 2), Vec3(2, 1, 0), Vec3(0, 1, -2)};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_LT(platform::Distance(lasers[i]->transform().position(), expected[i]), 1e-3f) << i;
        Vec3 out = lasers[i]->transform().forward();
        // The direction is measured from a centre at the lasers' own height, which keeps it level.
        Vec3 radial = platform::SafeNormalize(expected[i] - Vec3(0, 1, 0));
        EXPECT_GT(glm::dot(out, radial), 0.999f) << "laser " << i << " points away from the monster";
        EXPECT_EQ(lasers[i]->transform().parent(), &w.transform()) << "it turns with the monster";
        EXPECT_EQ(lasers[i]->damage, 5);
    }
    Seconds(0.95);
    EXPECT_FALSE(lasers[0]->Beaming());
    Seconds(0.1);
    EXPECT_TRUE(lasers[0]->Beaming()) << "the beams burn after the ring's own second";
}

TEST_F(LaserTest, MonsterTurnsToTheHeroUntilHalfASecondBeforeTheBeams) {
    // With a wind-up of 1.5 s the monster follows the hero for the first second. At 1.05 s the
    // hero jumps behind it, and at 1.45 s, still before the beams, it must face the old direction.
    auto& w = Ring(1, 1.5f);
    hero->transform().SetPosition(Vec3(10, 0, 0));
    w.Fire(1, 0);
    Seconds(0.5);
    EXPECT_NEAR(platform::YawDegrees(monster->transform().rotation()), 90, 0.5) << "it faces the hero";
    // A lone laser sits straight ahead at distance 2, so once the monster faces +x its x is 2.
    EXPECT_NEAR(Lasers()[0]->transform().position().x, 2, 1e-3) << "the ring turned with it";
    Seconds(0.55);
    hero->transform().SetPosition(Vec3(0, 0, -10));  // in the last half second it no longer follows
    Seconds(0.4);
    EXPECT_NEAR(platform::YawDegrees(monster->transform().rotation()), 90, 0.5);
}

TEST_F(LaserTest, NewAttackAndDeathHandBackTheRingsLasers) {
    auto& w = Ring(3);
    w.Fire(1, 0);
    auto first = Lasers();
    ASSERT_EQ(first.size(), 3u);
    w.Fire(1, 0);
    // The pause lets the old ring's return take effect before the active lasers are counted.
    Seconds(0.05);
    auto second = Lasers();
    EXPECT_EQ(second.size(), 3u) << "the old ring is gone, the new one stands";
    EXPECT_EQ(w.LiveLasers().size(), 3u);
    w.Stop();
    Seconds(0.05);
    EXPECT_TRUE(Lasers().empty());
}

// A laser that ended on its own may be flying for another monster when the first one attacks
// again; the first must leave it alone.
TEST_F(LaserTest, WeaponNeverHandsBackALaserNowFlyingForAnother) {
    auto& a = Ring(1, 0.1f);
    a.Fire(1, 0);
    // The wind-up of 0.1 s and the beam of 0.5 s end at 0.6 s, so the laser has gone back without
    // the weapon stopping it.
    Seconds(0.8);  // the beam is over: the laser is back in the pool
    ASSERT_TRUE(Lasers().empty());
    GameObject& otherMonster = engine.scene().CreateObject("Other");
    GameObject& otherWeapon = engine.scene().CreateObject("Weapon");
    // Ring would hang the weapon under the first monster, so the second one is put together by
    // hand.
    otherWeapon.transform().SetParent(&otherMonster.transform(), false);
    auto& b = otherWeapon.AddComponent<EnemyAttackLaser>();
    b.laserTemplate = std::string(kLaserPath);
    b.bulletSize = 1;
    b.waitTimer = 1;
    b.Fire(1, 0);
    auto taken = Lasers();
    ASSERT_EQ(taken.size(), 1u);
    // The first weapon once fired a laser of this kind, and its Stop must not reach the one that
    // the second weapon now has in its wind-up.
    a.Stop();
    Seconds(0.05);
    EXPECT_EQ(Lasers(), taken) << "b's laser still winds up";
    EXPECT_EQ(b.LiveLasers().size(), 1u);
}

TEST_F(LaserTest, DestroyingTheWeaponClearsItsLaserKind) {
    auto& w = Ring(2);
    w.Fire(1, 0);
    ASSERT_EQ(Lasers().size(), 2u);
    engine.scene().Destroy(w.gameObject());
    Seconds(0.05);
    // The pool's whole entry for this kind must be gone, not just its lasers switched off.
    EXPECT_EQ(pool->cache.count("TestLaser"), 0u);
}

TEST_F(LaserTest, RingWithoutTemplateOrHeroFiresNothingAndGoesOn) {
    auto& w = Ring(3);
    // The template and the hero are missing together, so Fire has neither a laser to make nor a
    // target to turn to. The wait runs past the ring's wind-up of 1 s, and Stop must then cope
    // with an empty ring.
    w.laserTemplate = "Enemy/Bullet/NoSuchLaser";
    engine.scene().Destroy(*hero);
    Seconds(0.05);
    w.Fire(1, 0);
    Seconds(1.5);
    EXPECT_TRUE(w.LiveLasers().empty());
    w.Stop();
}

}  // namespace
}  // namespace kaltor::laser_tests
