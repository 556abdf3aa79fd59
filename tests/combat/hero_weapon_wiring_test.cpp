// The hero as the game builds him: the real templates and animator controller from content/, the
// weapon seam filled by WireHeroWeapons, and a worn weapon of each kind swinging at a monster.

#include "combat/hero_weapon_wiring.h"

#include "combat/player_controller.h"
#include "combat/weapon.h"
#include "combat/weapon_light.h"
#include "combat/weapon_model.h"
#include "core/i_take_damage.h"
#include "progress/equipment_manager.h"
#include "progress/player_message.h"
#include "progress/set_info_fixture.h"
#include "support/scene_rig.h"

#include "platform/animation/animator.h"
#include "platform/physics/shape_colliders.h"

#include <gtest/gtest.h>

#include <vector>

namespace kaltor::testing {
namespace {

// Counts a blow whichever way it arrives, as TakeDamage or as SecKill, and ignores the amount. It
// has no life to lose, so it stays in the scene as a target through all the swings of a test.
class CountingMonster : public platform::Component, public ITakeDamage {
public:
    int blows = 0;
    EnemyType GetEnemyType() const override { return EnemyType::def; }
    EnemyAttackType GetAttackType() const override { return EnemyAttackType::combat; }
    EnemyMoveType GetMoveType() const override { return EnemyMoveType::ground; }
    void MinusSpeed(float, float) override {}
    void PoisonMinus(float, float, float) override {}
    void TakeDamage(int, bool) override { ++blows; }
    void SecKill() override { ++blows; }
    void HitBack(const platform::Vec3&) override {}
};

// EXPECT does not stop a constructor, so hero stays null when the template fails to build, and
// each test asserts it before use.
class HeroWeaponWiringTest : public SetInfoTest, public SceneRig {
protected:
    HeroWeaponWiringTest() : SceneRig({.seed = 11}) {
        // The worn parts are static state that outlives a test, so they are emptied before the
        // tables are loaded.
        PlayerMessage::SetEquipmentParts({});
        auto load = [&](const char* path) { return systems.resources->LoadText(path).value_or(""); };
        EXPECT_TRUE(EquipmentManager::Init(load("Data/Equipment"), load("Data/Attributes")));

        // The animators are loaded before the templates, and both before the hero is instantiated
        // from them.
        LoadContentAnimators();
        platform::ContentLoadReport report = LoadContentTemplates();
        EXPECT_TRUE(report.problems.empty()) << report.problems.front();

        platform::Scene& scene = engine.scene();
        AddPool();
        AddGameManager();
        heroObject = scene.Instantiate("Hero/Player");
        EXPECT_NE(heroObject, nullptr);
        hero = heroObject ? heroObject->GetComponent<PlayerController>() : nullptr;
        // No frame has run since Instantiate, so the seam is filled before the hero's first
        // update.
        if (hero) WireHeroWeapons(*hero);
        gm->player = heroObject;
    }
    // The events and the tables are static. This body runs while the scene still exists, so the
    // subscribers are dropped before the objects they point at are destroyed.
    ~HeroWeaponWiringTest() override {
        EquipmentManager::OnEquipItem.Clear();
        EquipmentManager::OnPropertyChanged.Clear();
        EquipmentManager::Init("{\"data\":[]}", "{\"data\":[]}");
    }

    // The index is that of the last bag entry, so with two pieces in the bag it is 1. This relies
    // on AddItem appending. The assertions leave only this helper, not the test that called it.
    void Wear(int id) {
        ASSERT_TRUE(EquipmentManager::AddItem(id, 1));
        ASSERT_TRUE(
            EquipmentManager::EquipItem(static_cast<int>(EquipmentManager::equipmentInBag().size()) - 1, 0));
    }

    CountingMonster& MonsterAhead(float distance) {
        platform::GameObject& m = engine.scene().CreateObject("Monster");
        m.SetTag("Enemy");
        m.SetLayer(kEnemyLayer);
        m.transform().SetPosition(platform::Vec3(0, 0, distance));
        // A body as tall as a monster's: the circling blade flies at head height.
        auto& body = m.AddComponent<platform::CapsuleCollider>();
        // The body reaches from the ground to 2.4, its centre at half that height. With radius 0.6
        // a monster at distance 4 begins at 3.4.
        body.radius = 0.6f;
        body.height = 2.4f;
        body.center = platform::Vec3(0, 1.2f, 0);
        return m.AddComponent<CountingMonster>();
    }

    // As many whole frames as fit in `s`: the float's rounding (0.1f is a hair over 0.1) adds none.
    void Seconds(float s) { Frames(static_cast<int>(s * 60)); }

    // Looks at active root objects only. A model carried under the hero or switched off is not
    // counted, which is why the light weapon expects 0.
    int ModelsInScene() {
        int n = 0;
        for (platform::GameObject* root : engine.scene().RootObjects())
            if (root->activeInHierarchy() && root->GetComponent<WeaponModel>()) ++n;
        return n;
    }

    platform::GameObject* heroObject = nullptr;
    PlayerController* hero = nullptr;
};

TEST_F(HeroWeaponWiringTest, EachWornKindSwingsItsOwnWeaponAndHitsTheMonsterInRange) {
    struct Case {
        int id;
        WeaponType kind;
        int floatingModels;
    };
    ASSERT_NE(hero, nullptr);
    CountingMonster& monster = MonsterAhead(4);
    // The hero goes from one weapon straight to the next without taking the old one off, so the
    // second and third rounds also check that the swap removes the previous weapon.
    for (Case c : {Case{20001, WeaponType::Light, 0}, Case{20103, WeaponType::Weight, 1},
                   Case{20205, WeaponType::Cycle, 1}}) {
        SCOPED_TRACE(c.id);
        Wear(c.id);
        engine.Frame();
        auto weapons = heroObject->GetComponents<Weapon>();
        ASSERT_EQ(weapons.size(), 1u) << "a weapon change must leave exactly one weapon";
        EXPECT_EQ(weapons[0]->kind(), c.kind);
        EXPECT_EQ(dynamic_cast<WeaponLight*>(weapons[0]) != nullptr, c.kind == WeaponType::Light);
        EXPECT_EQ(ModelsInScene(), c.floatingModels);
        // The monster is shared by all three rounds. Only blows landed after this point count for
        // the current weapon.
        int before = monster.blows;
        Seconds(4);
        EXPECT_TRUE(hero->Attacking);
        EXPECT_GT(monster.blows, before)
            << "the swings' events must reach the weapon and its blades the monster";
    }
}

TEST_F(HeroWeaponWiringTest, TheHeroIsTheWeaponHolderBladesFindAndItsCopiesFollowTheSheet) {
    ASSERT_NE(hero, nullptr);
    Seconds(0.1f);
    HeroRef found = FindHero(engine.scene());
    ASSERT_TRUE(found);
    EXPECT_EQ(found.holder, static_cast<WeaponHolder*>(hero));
    EXPECT_EQ(found.holder->HeroAnimator(), heroObject->GetComponent<platform::Animator>());
    EXPECT_FLOAT_EQ(found.holder->CombatCopies().mAttack, PlayerMessage::Attack());
    // No frame runs between wearing and the check, so the copies have to be refreshed within the
    // equip call itself.
    Wear(20006);
    EXPECT_FLOAT_EQ(found.holder->CombatCopies().mAttack, PlayerMessage::Attack())
        << "wearing a weapon changes the sheet and the copies must follow";
}

TEST_F(HeroWeaponWiringTest, TakingTheWeaponOffStopsTheSwingsAndLeavesNoModel) {
    ASSERT_NE(hero, nullptr);
    CountingMonster& monster = MonsterAhead(4);
    Wear(20102);
    Seconds(2);
    ASSERT_TRUE(EquipmentManager::UnEquipItem(0));
    // Thirty frames let a swing or blade already under way finish. The count is taken after them,
    // and the next 180 frames must add nothing.
    Seconds(0.5f);
    EXPECT_TRUE(hero->noWeapon);
    EXPECT_TRUE(heroObject->GetComponents<Weapon>().empty());
    EXPECT_EQ(ModelsInScene(), 0);
    int after = monster.blows;
    Seconds(3);
    EXPECT_EQ(monster.blows, after);
}

}  // namespace
}  // namespace kaltor::testing
