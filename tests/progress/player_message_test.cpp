/*
 * Checks how PlayerMessage combines a hero stat from three sources: saved base values, saved
 * talent values named Skill_, and worn-equipment values named Equi_ that live in static variables.
 * A test sets some parts, through the properties, the store or the statics, and then reads the
 * combined stat. The saved parts start afresh with each test's in-memory store, while the static
 * parts have to be cleared by the fixture. The cases pin the formulas, the cut to int and the
 * behaviour at the ends of the int range.
 */
#include "progress/player_message.h"

#include <functional>
#include <limits>
#include <string>

#include "progress/set_info_fixture.h"

namespace kaltor {
namespace {

class PlayerMessageTest : public SetInfoTest {
protected:
    // The base class has already bound the fresh store when this body runs. Clearing on both sides
    // keeps equipment values or a heroLife callback from leaking between tests, since both are
    // static and outlive the fixture.
    PlayerMessageTest() { Clear(); }
    ~PlayerMessageTest() override { Clear(); }
    static void Clear() {
        PlayerMessage::SetEquipmentParts({});
        PlayerMessage::heroLife = nullptr;
    }
};

TEST_F(PlayerMessageTest, AFreshInstallWithNothingWornReadsTheStartingStats) {
    // With no equipment or talent parts the sums reduce to the saved bases, and later tests work
    // from these same numbers, such as attack 100 and life 600.
    EXPECT_FLOAT_EQ(PlayerMessage::Attack(), 100.0f);
    EXPECT_EQ(PlayerMessage::HP_Max(), 600);
    EXPECT_FLOAT_EQ(PlayerMessage::Attack_Speed(), 1.0f);
    EXPECT_FLOAT_EQ(PlayerMessage::Crit(), 0.05f);
    EXPECT_FLOAT_EQ(PlayerMessage::Crit_Damage(), 2.0f);
    EXPECT_FLOAT_EQ(PlayerMessage::Attack_Distance(), 8.0f);
    EXPECT_FLOAT_EQ(PlayerMessage::Move_Speed(), 5.0f);
    EXPECT_EQ(PlayerMessage::Bullet_Size(), 1);
    EXPECT_EQ(PlayerMessage::HP_Recover(), 0);
    EXPECT_FLOAT_EQ(PlayerMessage::Leech(), 0.0f);
    EXPECT_EQ(PlayerMessage::Miss_Hurt(), 0);
    EXPECT_FLOAT_EQ(PlayerMessage::Hp_Recover_byKill(), 0.0f);
    EXPECT_TRUE(store->Keys().empty());  // reading saves nothing
}

TEST_F(PlayerMessageTest, BaseAndTalentPartsAreTheSavedValues) {
    PlayerMessage::Base_Attack.Set(150.0f);
    PlayerMessage::Skill_HP_Max.Set(40);
    EXPECT_FLOAT_EQ(store->GetFloat("Kaltor_Attack"), 150.0f);
    EXPECT_EQ(store->GetInt("Kaltor_Skill_HP_Max"), 40);
    // Writing to the store directly shows that the base part is read back from its key: 700 + 40
    // gives 740.
    store->SetInt("Kaltor_HP_Max", 700);
    EXPECT_EQ(PlayerMessage::Base_HP_Max(), 700);
    EXPECT_EQ(PlayerMessage::HP_Max(), 740);
    EXPECT_FLOAT_EQ(PlayerMessage::Attack(), 150.0f);
}

TEST_F(PlayerMessageTest, AttackIsTheFlatSumTimesTheMultiplierSum) {
    PlayerMessage::Equi_Attack = 50;
    PlayerMessage::Equi_Attack_percent = 0.2f;
    EXPECT_FLOAT_EQ(PlayerMessage::Attack(), 180.0f);  // (100 + 50) x 1.2
    PlayerMessage::Skill_Attack.Set(10.0f);
    // Equi_Add_Damage joins the multiplier, not the flat sum: (100 + 50 + 10) x (1 + 0.2 + 0.1) =
    // 208.
    PlayerMessage::Equi_Add_Damage = 0.1f;
    EXPECT_FLOAT_EQ(PlayerMessage::Attack(), 160.0f * 1.3f);
}

TEST_F(PlayerMessageTest, LowLifeRaisesTheAttackMultiplierOnlyWhileTheBonusIsWorn) {
    HeroLife life{150, 600};
    // The callback captures life by reference, so the assignments below change what it returns
    // without installing it again.
    PlayerMessage::heroLife = [&] { return life; };
    EXPECT_FLOAT_EQ(PlayerMessage::Attack(), 100.0f);  // no bonus worn
    PlayerMessage::Equi_LifeConverAttack = 1;
    // 150 of 600 leaves three quarters of the life missing, so the bonus is 0.75 and the attack
    // 100 x (1 + 0.75) = 175.
    EXPECT_FLOAT_EQ(PlayerMessage::LowLifeBonus(), 0.75f);
    EXPECT_FLOAT_EQ(PlayerMessage::Attack(), 175.0f);
    life = {600, 600};
    EXPECT_FLOAT_EQ(PlayerMessage::Attack(), 100.0f);
    life = {0, 0};  // a hero not set up yet
    EXPECT_FLOAT_EQ(PlayerMessage::Attack(), 100.0f);
    PlayerMessage::heroLife = nullptr;  // no hero at all
    EXPECT_FLOAT_EQ(PlayerMessage::Attack(), 100.0f);
}

TEST_F(PlayerMessageTest, MaximumLifeIsCutTowardZeroAfterTheMultiplier) {
    struct Case {
        float bonus;
        int expected;
    } const cases[] = {{0.15f, 690}, {0.1555f, 693}, {-2.0f, -600}};
    // 600 x 1.1555 is 693.3 and loses its fraction. A bonus of -2 makes the multiplier -1, and the
    // result stays at -600 instead of stopping at zero.
    for (const Case& c : cases) {
        PlayerMessage::Equi_HP_Max_percent = c.bonus;
        EXPECT_EQ(PlayerMessage::HP_Max(), c.expected) << c.bonus;
    }
}

TEST_F(PlayerMessageTest, EachDerivedStatCombinesItsParts) {
    struct Case {
        std::string stat;
        std::function<void()> set;
        std::function<float()> read;
        float expected;
    } const cases[] = {
        {"Attack_Speed ignores the talent's flat speed",
         [] {
             // (1 + 0.5) x (1 + 0.5 + 0.1) = 2.4. The flat talent speed of 5 is set only to show
             // that it leaves the result alone.
             PlayerMessage::Equi_Attack_Speed = 0.5f;
             PlayerMessage::Skill_Attack_Speed.Set(5.0f);
             PlayerMessage::Skill_Attack_Speed_percent.Set(0.5f);
             PlayerMessage::Equi_Attack_Speed_percent = 0.1f;
         },
         [] { return PlayerMessage::Attack_Speed(); }, 1.5f * 1.6f},
        {"HP_Recover adds its int parts, then cuts",
         [] {
             PlayerMessage::Base_HP_Recover.Set(10);
             PlayerMessage::Equi_HP_Recover = 5;
             PlayerMessage::Skill_HP_Recover.Set(2);
             PlayerMessage::Skill_HP_Recover_percent.Set(0.5f);
         },
         [] { return static_cast<float>(PlayerMessage::HP_Recover()); }, 25.0f},  // 17 x 1.5 = 25.5
        {"Miss_Hurt",
         [] {
             PlayerMessage::Base_Miss_Hurt.Set(3);
             PlayerMessage::Equi_Miss_Hurt = 4;
             PlayerMessage::Skill_Miss_Hurt.Set(2);
             PlayerMessage::Equi_Miss_Hurt_percent = 0.5f;
         },
         [] { return static_cast<float>(PlayerMessage::Miss_Hurt()); }, 13.0f},  // 9 x 1.5 = 13.5
        {"Attack_Distance",
         [] {
             // Three flat parts are added, 8 + 0.5 + 1, on top of the saved default distance.
             PlayerMessage::Equi_Attack_Distance = 0.5f;
             PlayerMessage::Skill_Attack_Distance.Set(1.0f);
         },
         [] { return PlayerMessage::Attack_Distance(); }, 9.5f},
        {"Leech",
         [] {
             PlayerMessage::Equi_Leech = 0.1f;
             PlayerMessage::Skill_Leech.Set(0.05f);
         },
         [] { return PlayerMessage::Leech(); }, 0.15f},
        {"Move_Speed",
         [] {
             PlayerMessage::Equi_Move_Speed = 1.0f;
             PlayerMessage::Skill_Move_Speed.Set(0.5f);
         },
         [] { return PlayerMessage::Move_Speed(); }, 6.5f},
        {"Hp_Recover_byKill has no talent part", [] { PlayerMessage::Equi_Hp_Recover_byKill = 2.0f; },
         [] { return PlayerMessage::Hp_Recover_byKill(); }, 2.0f},
        {"Crit",
         [] {
             PlayerMessage::Equi_Crit = 0.1f;
             PlayerMessage::Skill_Crit.Set(0.02f);
         },
         [] { return PlayerMessage::Crit(); }, 0.17f},
        {"Elude", [] { PlayerMessage::Skill_Elude.Set(0.03f); }, [] { return PlayerMessage::Elude(); },
         0.03f},
        {"Damage_Boss has no talent part", [] { PlayerMessage::Equi_Damage_Boss = 3.0f; },
         [] { return PlayerMessage::Damage_Boss(); }, 3.0f},
        {"Bullet_Size", [] { PlayerMessage::Equi_Bullet_Size = 2; },
         [] { return static_cast<float>(PlayerMessage::Bullet_Size()); }, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stat);
        // Both resets are needed between cases: DeleteAll drops the saved base and talent parts,
        // Clear the static equipment parts. Without them one case's parts would add to the next.
        store->DeleteAll();
        Clear();
        c.set();
        EXPECT_NEAR(c.read(), c.expected, 1e-5f);
    }
}

TEST_F(PlayerMessageTest, IntPartsBeyondTheIntRangeStopAtItsEnd) {
    // The true sum is 2000 above the largest int. The test expects the end of the range, where
    // plain int addition would overflow.
    PlayerMessage::Base_HP_Max.Set(std::numeric_limits<int>::max());
    PlayerMessage::Skill_HP_Max.Set(1000);
    PlayerMessage::Equi_HP_Max = 1000;
    EXPECT_EQ(PlayerMessage::HP_Max(), std::numeric_limits<int>::max());
    // The lower end is checked with a negative equipment part, which pushes the smallest int a
    // further 5 down.
    PlayerMessage::Base_Bullet_Size.Set(std::numeric_limits<int>::min());
    PlayerMessage::Equi_Bullet_Size = -5;
    EXPECT_EQ(PlayerMessage::Bullet_Size(), std::numeric_limits<int>::min());
}

}  // namespace
}  // namespace kaltor
