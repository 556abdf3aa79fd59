// Monster weapons driven through real engine frames: the volleys they form, where and when, what
// stopping leaves behind, and what reaches the hero.
#include "enemies/enemy.h"
#include "enemies/enemy_weapon_rig.h"
#include "enemies/projectiles/enemy_bullet_drop.h"
#include "enemies/projectiles/enemy_bullet_line.h"
#include "enemies/weapons/enemy_attack_drop.h"
#include "enemies/weapons/enemy_attack_laser.h"
#include "enemies/weapons/enemy_far_attack.h"
#include "enemies/weapons/enemy_near_attack.h"
#include "enemies/weapons/enemy_shoot_attack.h"
#include "support/scene_rig.h"

#include "platform/physics/shape_colliders.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

namespace kaltor::weapon_tests {
namespace {

using platform::GameObject;
using platform::Vec3;

// Fires monster weapons at a recording hero and checks the projectiles they form, the moments they
// act and the damage that arrives. The fixture registers two plain projectile templates, then adds
// the pool, the hero and a monster that carries the weapons. A test sets a weapon's fields, calls
// Fire with a damage and a wind-up, steps time with Seconds, and then looks at the pool's active
// objects or at the hero's recorded touches and bullets. Checks are placed a few frames before and
// after an expected event. The later parts instantiate the real content templates and follow the
// aiming lines shown during scheduled waits.
constexpr std::string_view kLinePath = "Enemy/Bullet/TestLine";
// The pool files its objects under the last part of the path, so these are looked up as
// "TestStrike" and those of the path above as "TestLine".
constexpr std::string_view kStrikePath = "Enemy/Bullet/TestStrike";

struct EnemyWeaponTest : enemy_weapon_rig::WeaponRigTest {
    GameObject* monster = nullptr;

    EnemyWeaponTest() {
        platform::Scene& scene = engine.scene();
        scene.RegisterTemplate(std::string(kLinePath), [](GameObject& root) {
            root.AddComponent<platform::SphereCollider>().isTrigger = true;
            root.AddComponent<EnemyBulletLine>().moveSpeed = 0;  // stays where it was formed
        });
        scene.RegisterTemplate(std::string(kStrikePath), [](GameObject& root) {
            auto& strike = root.AddComponent<EnemyBulletDrop>();
            // A strike at this speed lands half a second after its wind-up. Its hit range of 1 is
            // smaller than the ring radius of 3 used below, so a strike on the ring cannot reach a
            // hero in the middle.
            strike.speed = 2;
            strike.HitRange = 1;
        });
        AddPool();
        AddHero("Hero", Vec3(0, 0, 6));
        monster = &scene.CreateObject("Monster");
    }

    // Hangs the weapon under the monster with no offset, so it aims from the monster's position
    // and facing, and the attacks that move their owner have one to move. The object is active
    // already, so the fields a test sets afterwards are changed on a live weapon.
    template <class W>
    W& Weapon(const std::string& name = "Weapon") {
        GameObject& go = engine.scene().CreateObject(name);
        go.transform().SetParent(&monster->transform(), false);
        return go.AddComponent<W>();
    }
    // The projectiles of `key` out of the pool now, in the order they were made.
    std::vector<EnemyBulletLine*> Out(std::string_view key = "TestLine") const {
        std::vector<EnemyBulletLine*> out;
        // Uses find rather than indexing, since indexing would add an empty entry and disturb the
        // tests that check whether the cache holds a key at all.
        auto it = pool->cache.find(key);
        if (it == pool->cache.end()) return out;
        // A reference may have lost its object, and an inactive object is back in the pool.
        // Skipping both leaves the projectiles in use, still in creation order, which lets tests
        // match them by index.
        for (auto& ref : it->second)
            if (GameObject* go = ref.get(); go && go->activeSelf())
                out.push_back(go->GetComponent<EnemyBulletLine>());
        return out;
    }
    // A buildTimer of 0 forms the whole volley together; a positive one is the gap in seconds
    // between one projectile and the next. Other fields keep their defaults, among them the 10
    // degrees between shots that the fan tests count on.
    EnemyShootAttack& Shooter(int size, float buildTimer, const std::string& name = "Weapon") {
        auto& w = Weapon<EnemyShootAttack>(name);
        w.bulletTemplate = std::string(kLinePath);
        w.size = size;
        w.buildTimer = buildTimer;
        return w;
    }
};

// Brings a yaw above 180 down by a full turn, so that 340 reads as -20. The result is relative to
// the monster only while the monster keeps its unturned facing along +z.
float RelativeYaw(const EnemyBulletLine* b) {
    float yaw = platform::YawDegrees(b->transform().rotation());
    return yaw > 180 ? yaw - 360 : yaw;
}

TEST_F(EnemyWeaponTest, FanFormsAtItsAnglesAndLaunchesWithTheMonstersDamage) {
    auto& w = Shooter(5, 0);
    w.Fire(7, 0.5f);
    Seconds(0.45);
    EXPECT_TRUE(Out().empty()) << "the volley waits out the wind-up";
    Seconds(0.1);
    auto out = Out();
    ASSERT_EQ(out.size(), 5u);
    std::vector<float> yaws;
    for (auto* b : out) {
        // Rounding removes the small error of going through a quaternion, so the angles can be
        // compared exactly. Shot i of five stands at 10 * i - 20 degrees.
        yaws.push_back(std::round(RelativeYaw(b)));
        EXPECT_TRUE(b->Launched());
        EXPECT_EQ(b->damage, 7);
    }
    EXPECT_EQ(yaws, (std::vector<float>{-20, -10, 0, 10, 20}));
}

TEST_F(EnemyWeaponTest, RowBuiltOneByOneIsSpacedSidewaysAndCentred) {
    auto& w = Shooter(5, 0.1f);
    w.distance = 1;
    w.Fire(3, 0);
    Seconds(0.02);
    EXPECT_EQ(Out().size(), 1u) << "the first is made at once";
    Seconds(0.1);
    EXPECT_EQ(Out().size(), 2u) << "the next one 0.1 seconds later";
    Seconds(0.5);
    auto out = Out();
    ASSERT_EQ(out.size(), 5u);
    for (int j = 0; j < 5; ++j) {
        // Forward is +z and right is +x; the fan turns each off the axis, the row shifts it across.
        float angle = 10.0f * j - 20;
        Vec3 turned = platform::YawRotation(angle) * Vec3(0, 0, 1);
        // The row shifts the shots by -1, -0.5, 0, 0.5 and 1. For j = 0 the angle is -20 degrees,
        // whose sideways part is about -0.342, so the expected x is about -1.342.
        float expectedX = turned.x + (0.5f * j - 1.0f);
        EXPECT_NEAR(out[j]->transform().position().x, expectedX, 1e-4) << j;
    }
}

// One pairing of weapon name and projectile path, with the seconds from Fire until the volley
// forms when the wind-up passed in is 1.
struct WindUpCase {
    const char* weaponName;
    const char* projectilePath;
    double formsAfter;
};

class WindUpTest : public EnemyWeaponTest, public ::testing::WithParamInterface<WindUpCase> {};

TEST_P(WindUpTest, VolleyFormsAfterTheWindUpItsNamesCallFor) {
    const WindUpCase& c = GetParam();
    engine.scene().RegisterTemplate(c.projectilePath, [](GameObject& root) {
        root.AddComponent<platform::SphereCollider>().isTrigger = true;
        root.AddComponent<EnemyBulletLine>().moveSpeed = 0;
    });
    auto& w = Shooter(1, 0, c.weaponName);
    // Replaces the template path that Shooter has just set, so the volley is made from this case's
    // projectile and has to be looked up under that path's key.
    w.Init(c.projectilePath, 1, 1);
    w.Fire(1, 1.0f);
    std::string key(TemplateNameOf(c.projectilePath));
    // A volley with no wind-up has no earlier moment to look at, and 0 - 0.05 would ask for a
    // negative number of frames.
    if (c.formsAfter > 0.05) {
        Seconds(c.formsAfter - 0.05);
        EXPECT_TRUE(Out(key).empty());
    }
    Seconds(0.1);
    EXPECT_EQ(Out(key).size(), 1u);
}

// The full wind-up of 1 s is the base case. The weapon named "Remote_8" waits half of it, and the
// projectile path with "_Ci_" in it drops the wait altogether, though the weapon's name is the
// ordinary one.
INSTANTIATE_TEST_SUITE_P(Names, WindUpTest,
                         ::testing::Values(WindUpCase{"Weapon", "Enemy/Bullet/Plain", 1.0},
                                           WindUpCase{"Remote_8", "Enemy/Bullet/Plain", 0.5},
                                           WindUpCase{"Weapon", "Enemy/Bullet/Shot_Ci_1", 0.0}));

TEST_F(EnemyWeaponTest, ShortProjectilePathKeepsTheTemplatesOwn) {
    auto& w = Shooter(1, 0);
    w.addHeight = 2;
    // The 9s differ from the 2 set before, so an Init that wrote its numbers without taking the
    // path would be noticed.
    w.Init("", 9, 9);
    EXPECT_EQ(w.bulletTemplate, kLinePath);
    EXPECT_EQ(w.addHeight, 2);
}

TEST_F(EnemyWeaponTest, ScheduleFiresOneVolleyPerEntryEachAfterItsWait) {
    auto& w = Shooter(1, 0);
    // Each wait runs from the previous start, not from Fire. With a wind-up of 0.3 the starts fall
    // at 0.3, 0.3 + 0.5 = 0.8 and 0.8 + 1.0 = 1.8 s, and each volley forms 0.3 s after its start.
    // Since every volley is one motionless shot, the number out equals the volleys formed.
    w.timers = {0, 0.5f, 1.0f};
    w.Fire(1, 0.3f);
    // Volleys form one wind-up after each scheduled start: 0.6, 1.1 and 2.1 seconds.
    Seconds(0.55);
    EXPECT_EQ(Out().size(), 0u);
    Seconds(0.1);
    EXPECT_EQ(Out().size(), 1u);
    Seconds(0.5);
    EXPECT_EQ(Out().size(), 2u);
    Seconds(0.9);
    EXPECT_EQ(Out().size(), 2u);
    Seconds(0.1);
    EXPECT_EQ(Out().size(), 3u);
}

TEST_F(EnemyWeaponTest, StoppingHandsBackProjectilesFormedButNotLaunched) {
    auto& w = Shooter(5, 0.1f);
    // Launching is held back long enough for the stop to come while the row is still being built:
    // at 0.25 s the shots of 0, 0.1 and 0.2 s exist, and two more are due.
    w.shotTimer = 1;
    w.Fire(1, 0);
    Seconds(0.25);
    auto formed = Out();
    ASSERT_EQ(formed.size(), 3u);
    w.Stop();
    Seconds(0.05);
    EXPECT_TRUE(Out().empty()) << "no projectile is left hanging in the air";
    // Runs past the times at which the remaining shots would have formed and the finished row
    // would have launched, to show that Stop ended the sequence as well as clearing the air.
    Seconds(2);
    EXPECT_TRUE(Out().empty()) << "nor launched later";
}

TEST_F(EnemyWeaponTest, NewAttackHandsBackTheUnlaunchedButLetsLaunchedShotsFly) {
    auto& w = Shooter(2, 0.1f);
    w.shotTimer = 0.5f;
    w.Fire(1, 0);
    Seconds(0.75);  // both formed, the first launched
    auto first = Out();
    ASSERT_EQ(first.size(), 2u);
    ASSERT_TRUE(first[0]->Launched());
    ASSERT_FALSE(first[1]->Launched());
    // The long wind-up keeps the new volley from forming during the check, so whatever is still
    // out belongs to the first attack.
    w.Fire(1, 5);
    Seconds(0.05);
    auto out = Out();
    ASSERT_EQ(out.size(), 1u);
    // Compares the object itself, not just the count: the survivor has to be the shot that was
    // already flying.
    EXPECT_EQ(out[0], first[0]);
}

TEST_F(EnemyWeaponTest, DestroyingAShooterClearsItsProjectileKind) {
    auto& a = Shooter(2, 0);
    auto& b = Shooter(2, 0, "Other");
    a.Fire(1, 0);
    b.Fire(1, 0);
    Seconds(0.05);
    ASSERT_EQ(Out().size(), 4u);
    // Both shooters use the same projectile kind, two shots each. Destroying one removes the whole
    // pool entry, so the shots of the other, living shooter go as well.
    engine.scene().Destroy(a.gameObject());
    Seconds(0.05);
    EXPECT_EQ(pool->cache.count("TestLine"), 0u);
    EXPECT_TRUE(Out().empty());
}

TEST_F(EnemyWeaponTest, ShooterWithoutProjectileTemplateFiresNothingAndGoesOn) {
    auto& w = Shooter(3, 0);
    w.bulletTemplate = "Enemy/Bullet/Missing";
    w.Fire(1, 0);
    Seconds(0.1);
    // Accepts a pool that never made an entry as well as one whose entry has nothing active; what
    // matters is that no projectile appears and the frames run on.
    EXPECT_TRUE(pool->cache.empty() || Out("Missing").empty());
}

struct StrikeCase {
    const char* name;
    Vec3 heroAt;
    int expectedHits;
};

class FrontalStrikeTest : public EnemyWeaponTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(FrontalStrikeTest, HitsOnlyInsideTheNarrowConeAndRange) {
    hero->transform().SetPosition(GetParam().heroAt);
    auto& w = Weapon<EnemyNearAttack>();
    w.attackType = EnemyNearAttack::AttackPattern::def;
    // Range and cone are tested apart: the cases that miss by angle stand within this distance,
    // and the one that misses by distance stands straight ahead.
    w.attack_Distance = 4;
    w.Fire(9, 0.2f);
    Seconds(0.1);
    EXPECT_TRUE(heroCo->touches.empty()) << "not before the wind-up";
    Seconds(0.2);
    EXPECT_EQ(heroCo->touches.size(), static_cast<std::size_t>(GetParam().expectedHits));
    if (GetParam().expectedHits) {
        EXPECT_EQ(heroCo->touches[0], 9);
    }
}

// The hit at (0.5, 3) is about 9.5 degrees off the axis and the miss at (1.5, 3) about 26.6, so
// the edge of the cone must lie between them. That miss is only about 3.35 units away, inside the
// range of 4, so the angle alone rules it out.
INSTANTIATE_TEST_SUITE_P(Positions, FrontalStrikeTest,
                         ::testing::Values(StrikeCase{"ahead", Vec3(0, 0, 3), 1},
                                           StrikeCase{"slightly off", Vec3(0.5f, 0, 3), 1},
                                           StrikeCase{"beside", Vec3(3, 0, 0), 0},
                                           StrikeCase{"too far", Vec3(0, 0, 5), 0},
                                           StrikeCase{"wide of the cone", Vec3(1.5f, 0, 3), 0}),
                         [](const auto& info) {
                             // GoogleTest does not accept spaces in a parameter's name, so "too
                             // far" becomes "too_far". The names must also stay different from one
                             // another.
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

TEST_F(EnemyWeaponTest, JumpLandsTheMonsterOnTheHerosSpotAfterArching) {
    hero->transform().SetPosition(Vec3(2, 0, 4));
    auto& w = Weapon<EnemyNearAttack>();
    w.attackType = EnemyNearAttack::AttackPattern::jump;
    w.Fire(1, 0.1f);
    hero->transform().SetPosition(Vec3(-5, 0, -5));  // it leaps where he stood
    // The leap lasts half a second after the 0.1 s wind-up, so this is its midpoint; the next
    // check, at 0.7 s, comes 0.1 s after the landing. It is the monster that travels, not the
    // weapon object.
    Seconds(0.1 + 0.25);
    EXPECT_GT(monster->transform().position().y, 2) << "half way it is high in the air";
    Seconds(0.35);
    Vec3 at = monster->transform().position();
    EXPECT_NEAR(at.x, 2, 1e-4);
    EXPECT_NEAR(at.y, 0, 1e-4);
    EXPECT_NEAR(at.z, 4, 1e-4);
}

TEST_F(EnemyWeaponTest, ChargeRunsTwoPastWhereTheHeroStood) {
    hero->transform().SetPosition(Vec3(4, 0, 0));
    auto& w = Weapon<EnemyNearAttack>();
    w.attackType = EnemyNearAttack::AttackPattern::shock;
    w.Fire(1, 0);
    Seconds(1.2);
    // The charge runs from the origin along +x towards the hero at 4 and overshoots by 2, which
    // gives 6. The tolerance allows for a move that ends on a frame step.
    EXPECT_NEAR(monster->transform().position().x, 6, 0.05);
    EXPECT_NEAR(monster->transform().position().z, 0, 0.05);
}

TEST_F(EnemyWeaponTest, LobbedShellKeepsItsWeaponAndHitsEveryTime) {
    auto& w = Weapon<EnemyFarAttack>();
    w.HitRange = 2;
    w.flySpeed = 2;
    for (int round = 1; round <= 3; ++round) {
        w.Fire(4, 0.2f);
        // Wind-up, then half a second of flight at speed 2, then three frames of margin. The
        // longer wait below gives the spent shell time to finish completely, so the next round
        // shows that the same weapon can be fired again.
        Seconds(0.2 + 0.5 + 0.05);
        EXPECT_EQ(heroCo->bullets.size(), static_cast<std::size_t>(round));
        Seconds(2.5);
        EXPECT_TRUE(w.gameObject().activeInHierarchy()) << "the weapon stays with its monster";
    }
    EXPECT_EQ(heroCo->bullets.back(), 4);
}

TEST_F(EnemyWeaponTest, LobbedShellMissesAHeroWhoWalkedOutOfRange) {
    auto& w = Weapon<EnemyFarAttack>();
    w.HitRange = 2;
    w.flySpeed = 2;
    w.Fire(4, 0.2f);
    Seconds(0.3);
    // The shell left at 0.2 s for the spot where he stood, z = 6, and lands at 0.7 s. Moving to
    // 8.5 puts him 2.5 from the blast, just outside the hit range of 2.
    hero->transform().SetPosition(Vec3(0, 0, 8.5f));
    Seconds(1);
    EXPECT_TRUE(heroCo->bullets.empty());
}

TEST_F(EnemyWeaponTest, LobbedShellStoppedBeforeLandingDoesNothing) {
    auto& w = Weapon<EnemyFarAttack>();
    w.flySpeed = 2;
    w.Fire(4, 0.2f);
    Seconds(0.3);
    // This falls between the launch at 0.2 s and the landing at 0.7 s. The hero has not moved from
    // the target, so only the stop can have spared him.
    w.Stop();
    Seconds(2);
    EXPECT_TRUE(heroCo->bullets.empty());
}

struct DropCase {
    int bulletSize;
    std::vector<Vec3> expected;  // around the hero at (0, 0, 6), radius 3
};

class DropWeaponTest : public EnemyWeaponTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropWeaponTest, StrikesTheHeroAndARingAroundHim) {
    auto& w = Weapon<EnemyAttackDrop>();
    w.Init(std::string(kStrikePath), 0, 0);
    w.bulletSize = GetParam().bulletSize;
    w.bulletDistance = 3;
    w.Fire(5, 1);
    std::vector<Vec3> at;
    // No frame has run since Fire, so the strikes must be placed during the call itself. The pool
    // is read directly because Out returns line projectiles, which these are not.
    for (auto& ref : pool->cache["TestStrike"])
        if (GameObject* go = ref.get(); go && go->activeSelf()) at.push_back(go->transform().position());
    const auto& expected = GetParam().expected;
    ASSERT_EQ(at.size(), expected.size());
    // Matches positions without regard to order. Together with the equal counts above, and
    // expected points that lie far apart, this leaves no room for a stray or doubled strike.
    for (const Vec3& e : expected) {
        bool found = std::any_of(at.begin(), at.end(),
                                 [&](const Vec3& p) { return platform::Distance(p, e) < 1e-3f; });
        EXPECT_TRUE(found) << e.x << "," << e.z;
    }
}

// The first strike goes on the hero and the others share the circle: with five, the remaining four
// stand 360 / 4 = 90 degrees apart. With one there is no ring.
INSTANTIATE_TEST_SUITE_P(Sizes, DropWeaponTest,
                         ::testing::Values(DropCase{1, {Vec3(0, 0, 6)}},
                                           DropCase{5,
                                                    {Vec3(0, 0, 6), Vec3(3, 0, 6), Vec3(-3, 0, 6),
                                                     Vec3(0, 0, 9), Vec3(0, 0, 3)}}));

TEST_F(EnemyWeaponTest, DropStrikesHurtTheHeroWithTheMonstersDamageAfterTheWindUp) {
    auto& w = Weapon<EnemyAttackDrop>();
    w.Init(std::string(kStrikePath), 0, 0);
    w.bulletSize = 5;
    w.bulletDistance = 3;
    w.Fire(6, 0.5f);
    // The strikes land at 0.5 + 0.5 = 1.0 s, so this looks just before and the next check, at 1.1
    // s, just after.
    Seconds(0.9);
    EXPECT_TRUE(heroCo->touches.empty());
    Seconds(0.2);
    EXPECT_EQ(heroCo->touches, std::vector<int>{6}) << "only the strike on him is in range";
}

TEST_F(EnemyWeaponTest, WeaponsWithoutHeroOrPoolDoNotFail) {
    engine.scene().Destroy(*hero);
    engine.scene().Destroy(pool->gameObject());
    // Lets the destruction go through before any weapon is made. From here on the fixture's hero
    // and pool pointers must not be used.
    Seconds(0.05);
    auto& near = Weapon<EnemyNearAttack>();
    near.attackType = EnemyNearAttack::AttackPattern::def;
    near.Fire(1, 0);
    auto& far = Weapon<EnemyFarAttack>();
    far.Fire(1, 0);
    auto& drop = Weapon<EnemyAttackDrop>();
    drop.Init(std::string(kStrikePath), 0, 0);
    drop.Fire(1, 0);
    auto& shoot = Shooter(3, 0);
    shoot.Fire(1, 0);
    Seconds(1);
    shoot.Stop();
    EXPECT_TRUE(far.gameObject().activeInHierarchy());
}

TEST_F(EnemyWeaponTest, MonsterWhoseWeaponTemplateIsMissingAttacksWithoutFailing) {
    auto& enemy = monster->AddComponent<Enemy>();
    Seconds(0.05);
    enemy.SetWeapon("Enemy/Weapon/Missing");
    EXPECT_EQ(enemy.weapon.get(), nullptr);
    // Puts the hero well inside the attack distance and, with the time and status set below, makes
    // the monster ready to strike, so that AttackFunc gets as far as the absent weapon.
    hero->transform().SetPosition(Vec3(0, 0, 0.5f));
    enemy.attack_Distance = 4;
    enemy.curry_Track_Distance = 10;
    enemy.AttackTime = 0;
    enemy.mStatus = Enemy::enemyStatus::attack;
    enemy.AttackFunc();
    Seconds(0.5);
    EXPECT_TRUE(heroCo->bullets.empty());
}

}  // namespace
}  // namespace kaltor::weapon_tests

namespace kaltor::weapon_tests {
namespace {

// Every weapon name the monster table uses has a template whose root carries a weapon, and every
// projectile it names is a template with a projectile on its root.
TEST(EnemyWeaponTemplates, EveryNamedWeaponLoadsWithAWeaponAndItsProjectiles) {
    // Uses a rig of its own with default options, because the fixture above switches content
    // loading off.
    testing::SceneRig rig;
    platform::Engine& engine = rig.engine;
    auto report = rig.LoadContentTemplates();
    for (const std::string& problem : report.problems)
        if (problem.find("Enemy/") != std::string::npos) ADD_FAILURE() << problem;
    std::vector<std::string> names;
    for (int i = 1; i <= 5; ++i) names.push_back("Near_" + std::to_string(i));
    for (int i = 1; i <= 5; ++i) names.push_back("Boss_" + std::to_string(i));
    for (int i = 1; i <= 10; ++i) names.push_back("Remote_" + std::to_string(i));
    for (const std::string& name : names) {
        GameObject* weapon = engine.scene().Instantiate("Enemy/Weapon/" + name);
        ASSERT_NE(weapon, nullptr) << name;
        auto* attack = weapon->GetComponent<EnemyAttack>();
        ASSERT_NE(attack, nullptr) << name;
        // The lookup by base class also finds derived components, so the exact type is compared: a
        // template carrying just the plain base would pass the null check but could not attack in
        // its own way.
        EXPECT_NE(typeid(*attack), typeid(EnemyAttack)) << name << " carries a real weapon";
        std::string projectile;
        // At most one of these casts succeeds for a given weapon. Weapons of other kinds leave the
        // path empty and are skipped, as they name no projectile to load.
        if (auto* shoot = dynamic_cast<EnemyShootAttack*>(attack)) projectile = shoot->bulletTemplate;
        if (auto* drop = dynamic_cast<EnemyAttackDrop*>(attack)) projectile = drop->strikeTemplate;
        if (auto* laser = dynamic_cast<EnemyAttackLaser*>(attack)) projectile = laser->laserTemplate;
        if (projectile.empty()) continue;
        GameObject* made = engine.scene().Instantiate(projectile);
        ASSERT_NE(made, nullptr) << name << ": " << projectile;
        EXPECT_NE(made->GetComponent<EnemyBullet>(), nullptr) << projectile;
    }
}

}  // namespace
}  // namespace kaltor::weapon_tests

namespace kaltor::weapon_tests {
namespace {

// A shooter whose schedule shows aiming lines, drawn like the line of its template.
struct AimingLinesTest : EnemyWeaponTest {
    platform::LineRenderer* look = nullptr;

    // Gives the template line two points from the start, so a test can tell when the weapon
    // empties it. Each call points look at the newest template, so after a second call it no
    // longer belongs to the first weapon.
    EnemyShootAttack& Aimer() {
        auto& w = Shooter(3, 0);
        w.angleSpace = 10;
        w._Line = true;
        w.lineWidth = 0.2f;
        GameObject& template_ = engine.scene().CreateObject("AimLine");
        template_.transform().SetParent(&w.transform(), false);
        look = &template_.AddComponent<platform::LineRenderer>();
        look->color = platform::Color{1, 0, 0, 0.5f};
        look->positions = {Vec3(0), Vec3(0, 0, 1)};
        w.lineTemplate = look;
        return w;
    }
    // Null references are kept in the list, so its size is the number of lines the weapon holds
    // and the index still matches the shot.
    static std::vector<platform::LineRenderer*> Lines(const EnemyShootAttack& w) {
        std::vector<platform::LineRenderer*> lines;
        for (auto& ref : w.lineRenderers) lines.push_back(ref.get());
        return lines;
    }
};

TEST_F(AimingLinesTest, EachWaitShowsALinePerShotAlongItsDirection) {
    auto& w = Aimer();
    w.timers = {0, 0.5f};
    w.Fire(1, 0.4f);
    Seconds(0.1);
    auto lines = Lines(w);
    ASSERT_EQ(lines.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        ASSERT_NE(lines[k], nullptr);
        EXPECT_EQ(lines[k]->gameObject().name(), "Liner_" + std::to_string(k));
        EXPECT_EQ(lines[k]->transform().parent(), &w.transform());
        EXPECT_FLOAT_EQ(lines[k]->width, 0.2f);
        EXPECT_EQ(lines[k]->color.r, 1);
        EXPECT_EQ(lines[k]->color.a, 0.5f);
        ASSERT_EQ(lines[k]->positions.size(), 2u);
        // Three shots 10 degrees apart are centred on the facing: k = 0, 1, 2 gives -10, 0 and 10
        // degrees.
        Vec3 along = platform::YawRotation(10.0f * k - 10) * Vec3(0, 0, 1) * kAimLineLength;
        EXPECT_LT(platform::Distance(lines[k]->positions[0], Vec3(0)), 1e-4f);
        EXPECT_LT(platform::Distance(lines[k]->positions[1], along), 1e-3f) << k;
    }
    // The lines follow the monster as it turns.
    monster->transform().SetRotation(platform::YawRotation(90));
    Seconds(0.05);
    // The middle line ran along +z with x = 0. After a quarter turn its whole length lies along
    // +x, which shows that the points are in world space and rewritten as the monster turns.
    EXPECT_GT(Lines(w)[1]->positions[1].x, 14.9f);
    // Through the second wait too, then gone; the volleys came after each wait.
    Seconds(0.5);
    // At 0.65 s the second wait is running: it began at 0.4 s and lasts 0.5, to 0.9 s. The check
    // after it, at 1.0 s, falls when no wait is left.
    EXPECT_EQ(Lines(w)[0]->positions.size(), 2u);
    Seconds(0.35);
    for (auto* line : Lines(w)) EXPECT_TRUE(line->positions.empty());
    EXPECT_TRUE(look->positions.empty()) << "the template's line is emptied with them";
    EXPECT_EQ(Lines(w).size(), 3u) << "made once, not once per wait";
}

TEST_F(AimingLinesTest, StoppingEmptiesTheLines) {
    auto& w = Aimer();
    w.timers = {0, 1};
    w.Fire(1, 1);
    Seconds(0.2);
    ASSERT_EQ(Lines(w)[0]->positions.size(), 2u);
    w.Stop();
    // No frame runs between Stop and this check, so Stop has to clear the points itself rather
    // than leave it to the next update.
    for (auto* line : Lines(w)) EXPECT_TRUE(line->positions.empty());
    EXPECT_TRUE(look->positions.empty());
    Seconds(2);
    EXPECT_TRUE(Lines(w)[0]->positions.empty()) << "and nothing shows them again";
    EXPECT_TRUE(Out().empty());
}

TEST_F(AimingLinesTest, WithoutTheSwitchOrASchedulePlainWaitsShowNothing) {
    auto& w = Aimer();
    w._Line = false;
    w.timers = {0, 0.5f};
    w.Fire(1, 0.3f);
    Seconds(0.2);
    EXPECT_TRUE(Lines(w).empty());
    // The second weapon keeps the switch on but has no timers, so each half of the test removes
    // just one of the two conditions for showing lines.
    auto& single = Aimer();
    single.Fire(1, 0.3f);  // one volley, no schedule: no waits to aim through
    Seconds(0.2);
    EXPECT_TRUE(Lines(single).empty());
}

}  // namespace
}  // namespace kaltor::weapon_tests
