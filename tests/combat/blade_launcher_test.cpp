// A blade strikes with the numbers of the hero who launched it: his copied bonuses, his copied kill
// and crit chances, his leech. It reaches him through the handle its weapon left at launch, so the
// scene's "Player" tag plays no part, and the live sheet's chances are not the ones rolled.

#include "combat/blade_rig.h"

#include "combat/blade_bouncing.h"
#include "combat/blade_line.h"
#include "combat/blade_weight.h"
#include "progress/set_info.h"

namespace kaltor::testing {
namespace {

// Draws of 0.5: no kill below a chance of 0, a crit below a chance of 1.
const std::vector<float> kNeitherRoll = {0.5f, 0.5f};

TEST_F(BladeTest, EveryKindRollsWithItsLaunchersCopiedChancesNotTheSheets) {
    struct Case {
        const char* path;
        float copiedCrit;  // the sheet says the opposite
        bool isCrit;
    };
    const Case cases[] = {
        {"Skill/Kaltor/Kaltor_Line", 1, true},     {"Skill/Kaltor/Kaltor_Line", 0, false},
        {"Skill/Kaltor/Kaltor_Trace", 1, true},    {"Skill/Kaltor/Kaltor_Trace", 0, false},
        {"Skill/Kaltor/Kaltor_Weight_0", 1, true}, {"Skill/Kaltor/Kaltor_Weight_0", 0, false},
        {"Skill/Kaltor/Kaltor_Cycle_0", 1, true},  {"Skill/Kaltor/Kaltor_Cycle_0", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.path << " with a copied crit chance of " << c.copiedCrit);
        SetInfo::Crit.Set(1 - c.copiedCrit);
        SetInfo::Seckill.Set(1);
        hero->copies.Crit = c.copiedCrit;
        hero->copies.Seckill = 0;
        FakeMonster& m = Monster({0, 0, 4});
        Frames(1);
        random().ScriptFloats(kNeitherRoll);
        Kaltor* blade = Launch<Kaltor>(c.path, 20, {0, 1, 0});
        ASSERT_NE(blade, nullptr);
        EXPECT_TRUE(RunUntil([&] { return m.hits() > 0; }, 2));
        EXPECT_EQ(m.secKills, 0) << "the sheet's kill chance of 1 is not the copy's 0";
        ASSERT_FALSE(m.blows.empty());
        EXPECT_EQ(m.blows[0].crit, c.isCrit);
        blade->Retire();
        engine.scene().Destroy(m.gameObject());
        Frames(2);
    }
}

TEST_F(BladeTest, ABladeFindsItsLauncherWithoutThePlayerTagAndNobodysBladeHasNoBonus) {
    hero->copies.Damage_Enemy = 5;
    hero->copies.Damage_Ground = 0;
    hero->copies.Damage_Near = 0;
    // The launcher's tag is gone: a search of the scene would find no hero.
    heroObject->SetTag("Untagged");
    FakeMonster& m = Monster({0, 0, 4});
    Frames(1);
    random().ScriptFloats(kNeitherRoll);
    auto* launched = Launch<KaltorLine>("Skill/Kaltor/Kaltor_Line", 10, {0, 1, 0});
    ASSERT_NE(launched, nullptr);
    ASSERT_TRUE(RunUntil([&] { return m.hits() > 0; }, 1));
    ASSERT_EQ(m.blows.size(), 1u);
    EXPECT_EQ(m.blows[0].damage, 10 + 5) << "the launcher's copied bonus";
    EXPECT_EQ(hero->leeches, 1);

    // A blade that nobody launched (made straight from the pool) strikes bare.
    heroObject->SetTag(kPlayerTag);
    platform::GameObject* go =
        pool->CreateObject(BladePoolKeyOf("Skill/Kaltor/Kaltor_Line"), "Skill/Kaltor/Kaltor_Line",
                           platform::Vec3(0.0f), platform::kIdentityRotation);
    ASSERT_NE(go, nullptr);
    random().ScriptFloats(kNeitherRoll);
    go->GetComponent<KaltorLine>()->Init(10, {0, 1, 0}, platform::kIdentityRotation);
    ASSERT_TRUE(RunUntil([&] { return m.blows.size() > 1; }, 1));
    EXPECT_EQ(m.blows[1].damage, 10);
    EXPECT_EQ(hero->leeches, 1);
}

}  // namespace
}  // namespace kaltor::testing
