// The hero's weapons over real engine frames: volley shapes from the shot counts, one volley per
// attack cycle, the blade templates of every kind and quality, rebuilds, the floating weapon model,
// and bought shot counts and attack speed reaching a weapon that is already built.
#include "combat/weapon.h"
#include "combat/blade_bouncing.h"
#include "combat/blade_flier.h"
#include "combat/blade_line.h"
#include "combat/blade_rig.h"
#include "combat/blade_weight.h"
#include "combat/weapon_light.h"
#include "combat/weapon_model.h"
#include "combat/weapon_volley.h"
#include "progress/equipment_manager.h"
#include "support/expect_near.h"

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace kaltor::testing {
namespace {

using platform::Vec3;
using platform::testing::ExpectNear;

// ---------------------------------------------------------------------------------------------------
// Volley shapes, without a scene.

TEST(WeaponVolley, TheHeavyRowIsCentredAcrossTheFacingAndFannedTwelveDegreesApart) {
    struct Blade {
        Vec3 at;
        // Degrees in 0 to 360, the range the check brings the measured yaw into, so a blade turned
        // 12 degrees left is written 348.
        float yaw;
    };
    struct Case {
        const char* what;
        // Position and facing of the hero. In the turned case yaw 90 points along +x, so one unit
        // ahead moves x from 2 to 3, and the sideways offsets of 0.6 land on z: the left blade
        // goes to 3 + 0.6 = 3.6 with yaw 90 - 12 = 78.
        WeaponPose pose;
        int knifeSize;
        int doubleShoot;
        std::vector<Blade> expected;
    };
    const WeaponPose home{};
    const WeaponPose turned{{2, 0, 3}, platform::YawRotation(90)};
    const Case cases[] = {
        {"one blade a unit ahead", home, 0, 0, {{{0, 0, 1}, 0}}},
        {"half a unit ahead with double shots", home, 0, 1, {{{0, 0, 0.5f}, 0}}},
        {"three across and fanned", home, 2, 0, {{{-0.6f, 0, 1}, 348}, {{0, 0, 1}, 0}, {{0.6f, 0, 1}, 12}}},
        {"turned with the hero", turned, 2, 0, {{{3, 0, 3.6f}, 78}, {{3, 0, 3}, 90}, {{3, 0, 2.4f}, 102}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The row has one blade more than the bought knife size, so size 0 still throws one and
        // size 2 throws three. RowAhead shortens the lead from 1 to 0.5 when there is a double
        // shot.
        const auto row = RowVolley(c.pose, c.knifeSize + 1, 0, RowAhead(0, c.doubleShoot), 12);
        // Must stop the test on a mismatch, because the loop below indexes the expected blades by
        // the row's own size.
        ASSERT_EQ(row.size(), c.expected.size());
        for (size_t i = 0; i < row.size(); ++i) {
            // Adding 360 before the remainder makes a negative yaw comparable: -12 becomes 348,
            // while 348 itself becomes 708 and then 348 again.
            ExpectNear(row[i].position, c.expected[i].at);
            EXPECT_NEAR(std::fmod(platform::YawDegrees(row[i].rotation) + 360, 360), c.expected[i].yaw,
                        1e-2f);
        }
    }
}

TEST(WeaponVolley, SideShotsGoBothWaysAlongTheFacingAndBackShotsBehind) {
    const WeaponPose pose{};
    // The count is per side, so 2 gives four shots. They come in pairs, right then left, with the
    // pairs 0.86 apart along the facing and centred on the hero, hence -0.43 and 0.43.
    const auto side = SideVolley(pose, 2, 2);
    ASSERT_EQ(side.size(), 4u);
    const Vec3 expected[] = {{1.2f, 2, -0.43f}, {-1.2f, 2, -0.43f}, {1.2f, 2, 0.43f}, {-1.2f, 2, 0.43f}};
    const float yaws[] = {90, 270, 90, 270};
    for (size_t i = 0; i < side.size(); ++i) {
        ExpectNear(side[i].position, expected[i]);
        EXPECT_NEAR(platform::YawDegrees(side[i].rotation), yaws[i], 1e-2f);
    }
    const auto back = BackVolley(pose, 1, 2);
    ASSERT_EQ(back.size(), 1u);
    ExpectNear(back[0].position, {0, 2, -2});
    EXPECT_NEAR(platform::YawDegrees(back[0].rotation), 180, 1e-2f);
    // Three back shots also stand 0.86 apart and centred. Their x offsets run from negative to
    // positive in the hero's own frame and are not mirrored by the half turn of the shots. A zero
    // or negative count gives an empty volley.
    const auto backs = BackVolley(pose, 3, 0);
    ASSERT_EQ(backs.size(), 3u);
    ExpectNear(backs[0].position, {-0.86f, 0, -2});
    ExpectNear(backs[2].position, {0.86f, 0, -2});
    EXPECT_TRUE(SideVolley(pose, 0, 2).empty());
    EXPECT_TRUE(BackVolley(pose, -4, 2).empty());
}

TEST(WeaponVolley, CountsOfBladesAndLaunchDistances) {
    // The second count multiplies the first, which is why a base of 0 stays 0 even with 5 beside
    // it. The bound of 256 has to hold for inputs whose product is far outside a 32-bit int.
    EXPECT_EQ(OrbitingBladeCount(3, 1, 1), 8);
    EXPECT_EQ(OrbitingBladeCount(1, 0, 0), 1);
    EXPECT_EQ(OrbitingBladeCount(0, 5, 0), 0);
    EXPECT_EQ(OrbitingBladeCount(-2, 0, 0), 0) << "a broken count makes no blades rather than fail";
    EXPECT_EQ(OrbitingBladeCount(1 << 30, 1 << 30, 0), 256) << "and a huge one stops at a bound";
    // A single blade starts at 0.7, and the last of three starts 0.4 further out. The circling
    // weapon's test further down expects the same 0.7 on the hero.
    const std::vector<float> one = CycleLaunchDistances(1, -0.5f);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(one[0], 0.7f, 1e-5f);
    const std::vector<float> three = CycleLaunchDistances(3, -0.5f);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_NEAR(three[2], 1.1f, 1e-5f);
    EXPECT_TRUE(CycleLaunchDistances(0, 0).empty());
}

// Quality is clamped to 0 through 6, so 9 picks template 6 and -1 picks template 0. The pool key
// is the last segment of the path, and it is the string the weapon tests below look up in the
// pool.
TEST(WeaponTemplates, PathsFollowKindAndQuality) {
    EXPECT_EQ(BladeTemplatePath(WeaponType::Light, 0), "Skill/Kaltor/Kaltor_Light_0");
    EXPECT_EQ(BladeTemplatePath(WeaponType::Weight, 3), "Skill/Kaltor/Kaltor_Weight_3");
    EXPECT_EQ(BladeTemplatePath(WeaponType::Cycle, 6), "Skill/Kaltor/Kaltor_Cycle_6");
    EXPECT_EQ(BladeTemplatePath(WeaponType::Cycle, 9), "Skill/Kaltor/Kaltor_Cycle_6");
    EXPECT_EQ(BladeTemplatePath(WeaponType::Weight, -1), "Skill/Kaltor/Kaltor_Weight_0");
    EXPECT_EQ(BladePoolKey("Skill/Kaltor/Kaltor_Weight_3"), "Kaltor_Weight_3");
}

// ---------------------------------------------------------------------------------------------------
// Weapons on the hero.

class WeaponTest : public BladeTest {
protected:
    // Adds the weapon to the hero and initialises it from the counts of that moment. Tests that
    // write to the hero's copies directly raise no event, so they set the shot counts before
    // calling this. W selects the derived class when a test needs its ring.
    template <class W = Weapon>
    W& Build(WeaponType type, int quality = 2) {
        W& w = heroObject->AddComponent<W>();
        w.Init(static_cast<int>(type), quality);
        return w;
    }
    // Blades of a pool key that are out now.
    int ActiveOf(const std::string& key) const {
        // A lookup with find leaves the cache as it was; a key that is not there counts as no
        // blades.
        auto it = pool->cache.find(key);
        if (it == pool->cache.end()) return 0;
        int n = 0;
        // A reference can outlive its object, so get() is checked for null before the object is
        // asked whether it is active.
        for (const platform::ObjectRef& ref : it->second)
            if (platform::GameObject* go = ref.get(); go && go->activeSelf()) ++n;
        return n;
    }
    // Skips active objects that lack a T, so a size check on the result also proves the component
    // type. The order is that of the pool, not of the volley, and the raw pointers are valid only
    // while the blades exist.
    template <class T>
    std::vector<T*> ActiveBlades(const std::string& key) const {
        std::vector<T*> out;
        auto it = pool->cache.find(key);
        if (it == pool->cache.end()) return out;
        for (const platform::ObjectRef& ref : it->second)
            if (platform::GameObject* go = ref.get(); go && go->activeSelf())
                if (T* t = go->GetComponent<T>()) out.push_back(t);
        return out;
    }
};

TEST_F(WeaponTest, EveryBladeTemplateLoadsWithTheComponentOfItsKind) {
    for (int q = 0; q < kBladeQualities; ++q) {
        SCOPED_TRACE(q);
        // The unary plus turns each captureless lambda into a plain function pointer. That gives
        // the three pairs one common type, which the braced list needs.
        for (auto [type, check] :
             {std::pair{WeaponType::Light,
                        +[](platform::GameObject& o) { return o.GetComponent<KaltorFlier>() != nullptr; }},
              std::pair{WeaponType::Weight,
                        +[](platform::GameObject& o) { return o.GetComponent<KaltorWeight>() != nullptr; }},
              std::pair{WeaponType::Cycle,
                        +[](platform::GameObject& o) { return o.GetComponent<KaltorCycle>() != nullptr; }}}) {
            platform::GameObject* o = engine.scene().Instantiate(BladeTemplatePath(type, q));
            ASSERT_NE(o, nullptr) << BladeTemplatePath(type, q);
            EXPECT_TRUE(check(*o)) << BladeTemplatePath(type, q);
            Kaltor* k = o->GetComponent<Kaltor>();
            ASSERT_NE(k, nullptr);
            // A missing collider fails here as well, rather than being dereferenced.
            EXPECT_TRUE(k->mcollider && k->mcollider->isTrigger)
                << "a blade strikes through a trigger volume";
            engine.scene().Destroy(*o);
        }
    }
    Frames(1);
}

TEST_F(WeaponTest, OneVolleyPerAttackCycleEvenWhenTheSwingEventWasMissed) {
    hero->copies.Equi_Knife_Size = 1;  // two big blades a volley
    Weapon& w = Build(WeaponType::Weight);
    const std::string key = "Kaltor_Weight_2";
    struct Case {
        const char* what;
        std::vector<int> events;
        int volleys;
    };
    const Case cases[] = {
        {"swing and end", {0, 1}, 1},     {"the end alone", {1}, 1},   {"two cycles", {0, 1, 0, 1}, 2},
        {"two ends in a row", {1, 1}, 2}, {"the swing alone", {0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Seconds(1.5);  // the last case's blades are back in the pool
        ASSERT_EQ(ActiveOf(key), 0);
        // The flag remembers that the swing already fired in this cycle. A swing sets it, and the
        // end event fires only if it is unset, then clears it: 0, 1 gives one volley, but 1, 1
        // gives two. Resetting it keeps an unfinished cycle in one case from swallowing a shot in
        // the next.
        w.isShttted = false;
        for (int e : c.events) w.StartAttack(e);
        EXPECT_EQ(ActiveOf(key), 2 * c.volleys);
    }
}

TEST_F(WeaponTest, TheHeavyRowLeavesTheHeroWithItsAttackAndPierces) {
    hero->copies.Equi_Knife_Size = 2;
    hero->tempAttack = 200;  // rage: the main volley carries it
    heroObject->transform().SetPosition({2, 0, 3});
    heroObject->transform().SetRotation(platform::YawRotation(90));
    Weapon& w = Build(WeaponType::Weight, 5);
    EXPECT_EQ(w.size, 3);
    w.StartAttack(0);
    const auto blades = ActiveBlades<KaltorWeight>("Kaltor_Weight_5");
    ASSERT_EQ(blades.size(), 3u);
    std::vector<float> sideways;
    for (KaltorWeight* b : blades) {
        // The base attack of 100 plus the 200 of rage.
        EXPECT_EQ(b->attack, 300);
        EXPECT_NEAR(b->transform().position().x, 3, 1e-3f);
        EXPECT_NEAR(b->transform().position().y, 0, 1e-3f);
        sideways.push_back(b->transform().position().z);
        EXPECT_EQ(b->transform().parent(), nullptr) << "a launched big blade flies on its own";
    }
    // The blades arrive in pool order, so they are sorted before the outer two are compared with
    // the hero's z of 3, less and plus 0.6.
    std::sort(sideways.begin(), sideways.end());
    EXPECT_NEAR(sideways[0], 2.4f, 1e-3f);
    EXPECT_NEAR(sideways[2], 3.6f, 1e-3f);
}

TEST_F(WeaponTest, RebuildingTheHeavyWeaponRemovesAllItsPooledBlades) {
    Weapon& w = Build(WeaponType::Weight, 1);
    w.StartAttack(0);
    // The references are copied out first because removing the weapon erases the whole cache
    // entry. They turn false once their objects are destroyed, which is what the loop after the
    // call relies on.
    std::vector<platform::ObjectRef> made;
    for (const platform::ObjectRef& ref : pool->cache.at("Kaltor_Weight_1")) made.push_back(ref);
    ASSERT_FALSE(made.empty());
    w.DestoryWeapon();
    EXPECT_EQ(pool->cache.count("Kaltor_Weight_1"), 0u);
    for (const platform::ObjectRef& ref : made) EXPECT_FALSE(ref) << "destroyed with the weapon";
    Frames(1);
    EXPECT_EQ(heroObject->GetComponent<Weapon>(), nullptr) << "the component goes too";
}

TEST_F(WeaponTest, TheCirclingWeaponLaunchesOneBladeBesideTheHero) {
    heroObject->transform().SetRotation(platform::YawRotation(90));
    Weapon& w = Build(WeaponType::Cycle, 4);
    w.StartAttack(0);
    // Both events of one cycle are sent, and still just one blade may come out.
    w.StartAttack(1);
    const auto blades = ActiveBlades<KaltorCycle>("Kaltor_Cycle_4");
    ASSERT_EQ(blades.size(), 1u);
    // With yaw 90 the facing is +x, so the launch distance of 0.7 shows up in x, at height 2.
    ExpectNear(blades[0]->transform().position(), {0.7f, 2, 0});
    EXPECT_NEAR(platform::YawDegrees(blades[0]->transform().rotation()), 90, 1e-2f);
    EXPECT_EQ(blades[0]->transform().parent(), &heroObject->transform())
        << "it follows the hero until it fires";
    EXPECT_EQ(blades[0]->attack, 100);
    Seconds(0.35);
    EXPECT_EQ(blades[0]->transform().parent(), nullptr);
}

TEST_F(WeaponTest, TheLightWeaponKeepsAnEvenRingAndAddsSideAndBackShots) {
    hero->copies.Equi_Kaltor_Size = 3;
    hero->copies.DoubleShoot = 1;
    hero->copies.AngleShoot = 1;
    hero->copies.Equi_SidesShoot = 2;
    hero->copies.Equi_BackShoot = 1;
    hero->tempAttack = 100;  // rage does not reach side and back shots
    WeaponLight& w = Build<WeaponLight>(WeaponType::Light, 3);
    ASSERT_EQ(w.maxSize, 8);
    ASSERT_EQ(w.kaltorL.size(), 8u);
    // Start angles divide the full circle evenly. With eight blades each is a quarter of pi after
    // the one before.
    for (size_t i = 0; i < w.kaltorL.size(); ++i)
        EXPECT_NEAR(w.kaltorL[i]->defProg, 2 * std::numbers::pi_v<float> / 8 * static_cast<float>(i), 1e-5f);
    w.StartAttack(0);
    const auto straight = ActiveBlades<KaltorLine>("Kaltor_Line");
    // Two shots to each side and one behind make 2 × 2 + 1 = 5.
    ASSERT_EQ(straight.size(), 5u);
    int behind = 0;
    for (KaltorLine* b : straight) {
        EXPECT_EQ(b->attack, 50) << "the sheet's attack 100 × 0.5";
        // Back shots start 2 behind the hero and side shots at most 0.43, so -1.5 separates the
        // two groups.
        if (b->transform().position().z < -1.5f) ++behind;
    }
    EXPECT_EQ(behind, 1);
    EXPECT_EQ(ActiveOf("Kaltor_Trace"), 0);
    // With homing equipment worn (in the hero's copy) the side and back shots home.
    hero->copies.Equi_TraceEnemy = true;
    // The end event closes the first cycle, so the swing after it opens a new one. The homing flag
    // was changed on a built weapon without raising an event, so it has to be read when the shots
    // are launched.
    w.StartAttack(1);
    w.StartAttack(0);
    EXPECT_EQ(ActiveOf("Kaltor_Trace"), 5);
}

TEST_F(WeaponTest, RebuildingTheLightWeaponRemovesItsRing) {
    hero->copies.Equi_Kaltor_Size = 2;
    WeaponLight& w = Build<WeaponLight>(WeaponType::Light, 0);
    // A copy, since the weapon's own list goes away with the weapon while these references remain
    // to be tested.
    std::vector<platform::Ref<KaltorFlier>> ring = w.kaltorL;
    ASSERT_EQ(ring.size(), 2u);
    w.DestoryWeapon();
    for (const auto& f : ring) EXPECT_FALSE(f);
    Frames(1);
}

// Bought levels reach a weapon that is already built, whatever the order the hero hears the events in.
TEST_F(WeaponTest, ABoughtAttackSpeedReachesTheAnimatorAtOnce) {
    Build(WeaponType::Weight);
    platform::Animator& animator = *hero->animator;
    animator.SetFloat("AttackSpeed", 1);
    SetInfo::Attack_Speed.Set(1.5f);  // a skill level bought
    SetInfo::OnSkillChanged.Raise();
    // No frame runs between the event and this check, so the listener must update the animator
    // inside Raise.
    EXPECT_FLOAT_EQ(animator.GetFloat("AttackSpeed"), 1.5f);
    // Setting this field notifies nobody; it is picked up at the equipment event below. The three
    // parts then add up: 1.5 from the skill, 1 from rage and 0.5 from equipment make 3.0.
    hero->tempAttackSpeed = 1;  // raging
    PlayerMessage::Equi_Attack_Speed = 0.5f;
    EquipmentManager::OnPropertyChanged.Raise();
    EXPECT_FLOAT_EQ(animator.GetFloat("AttackSpeed"), 3.0f);
}

TEST_F(WeaponTest, BoughtShotCountsReachABuiltWeapon) {
    Weapon& heavy = Build(WeaponType::Weight, 2);
    PlayerMessage::Equi_Knife_Size = 2;
    EquipmentManager::OnPropertyChanged.Raise();
    heavy.StartAttack(0);
    EXPECT_EQ(ActiveOf("Kaltor_Weight_2"), 3);
    heavy.DestoryWeapon();
    // Lets the removal of the heavy weapon's component finish before the hero gets the light one.
    Frames(1);

    WeaponLight& light = Build<WeaponLight>(WeaponType::Light, 1);
    PlayerMessage::Equi_Kaltor_Size = 1;
    EquipmentManager::OnPropertyChanged.Raise();
    ASSERT_EQ(light.kaltorL.size(), 1u);
    PlayerMessage::Equi_Kaltor_Size = 2;
    SetInfo::DoubleShoot.Set(1);  // two rows of two
    // Only the skill event is raised although an equipment count changed too. A ring of 2 × (1 +
    // 1) = 4 therefore needs both counts to be read again on this one event.
    SetInfo::OnSkillChanged.Raise();
    ASSERT_EQ(light.kaltorL.size(), 4u);
    // The ring is spaced anew for its new size: four blades start at 0, 90, 180 and 270 degrees,
    // given here in radians.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(light.kaltorL[i]->defProg, std::numbers::pi_v<float> / 2 * static_cast<float>(i), 1e-5f);
    PlayerMessage::Equi_Kaltor_Size = 1;
    SetInfo::DoubleShoot.Set(0);
    SetInfo::OnSkillChanged.Raise();
    Frames(1);
    EXPECT_EQ(light.kaltorL.size(), 1u);
    EXPECT_EQ(heroObject->scene().FindObjectOfType<KaltorFlier>(), light.kaltorL[0].get())
        << "the others are gone";
}

TEST_F(WeaponTest, ARemovedWeaponNoLongerListens) {
    Weapon& w = Build(WeaponType::Cycle);
    w.DestoryWeapon();
    Frames(1);
    // Set after the removal, so whatever the build wrote is overwritten. A listener left behind
    // would replace this 1 with a value built from the 4 below.
    hero->animator->SetFloat("AttackSpeed", 1);
    SetInfo::Attack_Speed.Set(4);
    SetInfo::OnSkillChanged.Raise();
    EquipmentManager::OnPropertyChanged.Raise();
    EXPECT_FLOAT_EQ(hero->animator->GetFloat("AttackSpeed"), 1);
}

// ---------------------------------------------------------------------------------------------------
// The floating weapon model.

class WeaponModelTest : public WeaponTest {
protected:
    WeaponModel& Model(const char* path) {
        platform::GameObject* o = engine.scene().Instantiate(path);
        // The ASSERT macros return void and cannot be used in a function that returns a reference.
        EXPECT_NE(o, nullptr) << path;
        return *o->GetComponent<WeaponModel>();
    }
};

TEST_F(WeaponModelTest, TheHeavyModelSitsInTheHandForTheSwingAndHoversAfterIt) {
    platform::GameObject& hand = engine.scene().CreateObject("hand");
    hand.transform().SetPosition({0.5f, 1.2f, 0.3f});
    WeaponModel& m = Model("Skill/Kaltor/Model_Weight");
    auto material = platform::MakeMaterial("Purple", {0.6f, 0.3f, 0.9f, 1});
    m.InitWeight(material, &hand.transform());
    EXPECT_EQ(m.model->sharedMaterial(), material);
    EXPECT_TRUE(m.fllow);
    m.Attack(0);
    // The swing takes effect within the call: hovering stops and the scale is 1.3 before a frame
    // has run. Moving into the hand is checked after two frames.
    EXPECT_FALSE(m.fllow);
    ExpectNear(m.transform().localScale(), Vec3(1.3f));
    Frames(2);
    ExpectNear(m.model->transform().position(), hand.transform().position());
    m.Attack(0);  // a repeat does nothing
    m.Attack(1);
    // Hovering comes back with a delay, somewhere between 0.2 and 0.35 seconds after the end
    // event. The two waits bracket that moment.
    Seconds(0.2);
    EXPECT_FALSE(m.fllow) << "it hovers again when it has grown back";
    Seconds(0.15);
    EXPECT_TRUE(m.fllow);
    ExpectNear(m.transform().localScale(), Vec3(1.0f));
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_GT(
        std::abs(glm::dot(m.model->transform().localRotation(), platform::FromEulerDegrees({90, 0, 0}))),
        1 - 1e-5f);
    ExpectNear(m.model->transform().localPosition(), {0, -0.35f, 0});
}

TEST_F(WeaponModelTest, TheCirclingModelVanishesWhileItsBladeFliesAndHoversBesideTheHero) {
    WeaponModel& m = Model("Skill/Kaltor/Model_Cycle");
    // This model gets neither a material nor a hand, as it shrinks away during the attack instead
    // of being held.
    m.InitWeight(nullptr);
    m.Attack(0);
    Seconds(0.25);
    ExpectNear(m.transform().localScale(), Vec3(0.0f));
    m.Attack(1);
    // Unlike the heavy model, it follows again at once and grows back while hovering.
    EXPECT_TRUE(m.fllow);
    Seconds(0.25);
    ExpectNear(m.transform().localScale(), Vec3(1.0f));
    // Hovering: it settles ahead of the hero at its height, bobbing within its range.
    heroObject->transform().SetPosition({3, 0, 0});
    // Long enough for the model to catch up with the hero's jump to x = 3. The hero faces +z, so
    // the hover distance is read from z.
    Seconds(3);
    const Vec3 at = m.transform().position();
    EXPECT_NEAR(at.x, 3, 0.05f);
    EXPECT_NEAR(at.z, m.distance, 0.05f);
    // The height is checked as a band because the bobbing phase at this moment is not fixed: from
    // 1.5 up to 2.1 plus the drop range.
    EXPECT_GE(at.y, 1.8f - 0.3f);
    EXPECT_LE(at.y, 1.8f + m.dropDownRange + 0.3f);
}

}  // namespace
}  // namespace kaltor::testing
