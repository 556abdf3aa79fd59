// The opening story's scripted monster and the training dummy.
#include "enemies/temp_enemy.h"
#include "enemies/wooden.h"

#include "enemies/enemy_rig.h"

#include <gtest/gtest.h>

namespace kaltor::enemy_tests {
namespace {

using Status = Enemy::enemyStatus;
using platform::Vec3;

class TempEnemyTest : public EnemyTest {
protected:
    // dropCoin is static, so a hook set in one test would outlive it. The death test's hook refers
    // to a vector local to that test, which is gone when the next one starts.
    ~TempEnemyTest() override { TempEnemy::dropCoin = nullptr; }

    // Placed in the scene by hand, as the story scene has it.
    TempEnemy* Place(const Vec3& at) {
        TempEnemy* made = nullptr;
        engine.scene().Build("StoryMonster", [&](platform::GameObject& root) {
            root.transform().SetPosition(at);
            made = &root.AddComponent<TempEnemy>();
        });
        made->SetModel(kTestModel);
        made->InitEnemy(SpawnSpec{}.msg);
        made->InitEnemy(1, nullptr, 0, 0, 0, false);
        made->SetWeapon("Enemy/Weapon/Near_1");
        return made;
    }
};

TEST_F(TempEnemyTest, StartsWoundedWithItsOwnAttackAndCountsAsAPlainMonster) {
    TempEnemy* e = Place({0, 0, 10});
    EXPECT_EQ(e->hp, kStoryEnemyHp);
    EXPECT_EQ(e->curryHP, kStoryEnemyStartHp);
    EXPECT_EQ(e->Attack, kStoryEnemyAttack);
    EXPECT_EQ(e->GetEnemyType(), EnemyType::def);
    EXPECT_EQ(e->GetAttackType(), EnemyAttackType::combat);
    EXPECT_EQ(e->GetMoveType(), EnemyMoveType::ground);
    ASSERT_TRUE(e->bar);
    auto* fill = dynamic_cast<EnemyBar*>(e->bar.get());
    ASSERT_NE(fill, nullptr);
    // No frame has run since Place, so the bar has to show the wound as soon as it is set up: a
    // fill of 0.4, not a full bar.
    EXPECT_FLOAT_EQ(fill->image->fill.amount, 0.4f);
}

TEST_F(TempEnemyTest, ChasesAtTwiceTheSpeedOfASpawnedMonster) {
    // The hero stands 5.5 units ahead along z, so the chase runs towards positive z and the way
    // walked is a plain difference.
    PlaceHero({0, 0, 15.5f});
    TempEnemy* e = Place({0, 0, 10});
    Frames(2);
    ASSERT_EQ(e->mStatus, Status::run);
    // Measured once the run state is confirmed, so the half second holds chasing alone. Two passes
    // at 3 units a second give 6 x 0.5 = 3 units; with one pass missing it would be 1.5, far
    // outside the tolerance.
    const float start = e->transform().position().z;
    Seconds(0.5);
    // The fixed-step pass and the per-frame pass both walk it at 3 units a second.
    EXPECT_NEAR(e->transform().position().z - start, 3.0f, 0.15f);
}

TEST_F(TempEnemyTest, FarAwayItIsHiddenAndItsBarComesBackWithTheHero) {
    TempEnemy* e = Place({0, 0, 10});
    // Forty units from the monster at z 10. The later move to the origin cuts that to ten, which
    // brings the tag and the bar back.
    PlaceHero({0, 0, -30});
    Frames(2);
    EXPECT_EQ(e->gameObject().tag(), kFinishTag);
    EXPECT_EQ(e->transform().position(), e->startpos);
    PlaceHero({0, 0, 0});
    Frames(2);
    EXPECT_EQ(e->gameObject().tag(), kEnemyTag);
    ASSERT_TRUE(e->bar);
    EXPECT_EQ(e->dropid, 0);
}

TEST_F(TempEnemyTest, DeathRunsTheStoryDropsOneCoinAndRemovesIt) {
    std::vector<std::pair<Vec3, int>> coins;
    TempEnemy::dropCoin = [&](const Vec3& at, int value) { coins.emplace_back(at, value); };
    TempEnemy* e = Place({4, 0, 10});
    int storySteps = 0;
    e->action_Die = [&] { ++storySteps; };
    // The reference turns false once the object is gone. The raw pointer e dangles by then, so the
    // last check must not go through it.
    platform::ObjectRef object = &e->gameObject();
    // The first blow takes exactly the health left and the second hits a monster already dead. The
    // counts of one below prove that the second does not repeat the story step, the heal or the
    // coin.
    e->TakeDamage(e->curryHP, false);
    e->TakeDamage(1, false);
    EXPECT_EQ(storySteps, 1);
    EXPECT_EQ(SetInfo::Experience(), e->Exp);
    EXPECT_EQ(hero->heals, 1);
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0].second, kStoryEnemyCoin);
    // The coin may land on either side of the place of death, hence the absolute distance, taken
    // for x and z separately.
    EXPECT_LE(std::abs(coins[0].first.x - 4), kStoryCoinScatter);
    EXPECT_LE(std::abs(coins[0].first.z - 10), kStoryCoinScatter);
    EXPECT_EQ(coins[0].first.y, 0);
    Seconds(3.2);
    EXPECT_FALSE(object);
}

TEST_F(TempEnemyTest, TheDummyShowsEveryHitAndStays) {
    Wooden* dummy = nullptr;
    engine.scene().Build("Wooden", [&](platform::GameObject& root) {
        root.transform().SetPosition({0, 0, 3});
        root.SetTag(kEnemyTag);
        dummy = &root.AddComponent<Wooden>();
        dummy->type = 1;
        dummy->moveType = 1;
        auto& range = root.AddComponent<platform::SphereCollider>();
        range.isTrigger = true;
        range.radius = 1;
    });
    EXPECT_EQ(dummy->GetEnemyType(), EnemyType::elite);
    EXPECT_EQ(dummy->GetMoveType(), EnemyMoveType::flying);
    dummy->TakeDamage(9, true);
    dummy->SecKill();
    dummy->TakeDamage(4, false);
    // The critical 9 is shown doubled, as 18, and SecKill puts its word in the same list; the
    // plain 4 goes to the other.
    EXPECT_EQ(NumbersShown(true), (std::vector<std::string>{"Crit 18", "Seckill"}));
    EXPECT_EQ(NumbersShown(false), std::vector<std::string>{"4"});
    Frames(2);
    EXPECT_TRUE(dummy->gameObject().activeSelf());
    EXPECT_EQ(dummy->gameObject().tag(), kEnemyTag);

    // The hero walking into it is pushed back with a blow.
    hero->gameObject().AddComponent<platform::CapsuleCollider>().center = {0, 1, 0};
    // Half a unit along z from the dummy, less than the trigger's radius of 1. The list is
    // compared whole, so a second blow within the three frames would fail the test.
    PlaceHero({0, 0, 2.5f});
    Frames(3);
    EXPECT_EQ(hero->bullets, std::vector<int>{kWoodenTouchDamage});
}

}  // namespace
}  // namespace kaltor::enemy_tests
