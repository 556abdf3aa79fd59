// The boss and elite monster's charged attack cycle, its hits and its death.
#include "enemies/enemy_rig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kaltor::enemy_tests {
namespace {

using Status = Enemy::enemyStatus;

class EnemyBossTest : public EnemyTest {
protected:
    EnemyBoss* SpawnBoss(platform::Vec3 at = {0, 0, 1.5f}) {
        SpawnSpec spec;
        spec.type = EnemyType::boss;
        spec.at = at;
        spec.msg.attackRate = 2;
        Enemy* e = Spawn(spec);
        return dynamic_cast<EnemyBoss*>(e);
    }
};

TEST_F(EnemyBossTest, ABlowEveryCycleWithTheWeaponChargedAheadOfTheAnimation) {
    PlaceHero({0, 0, 0});
    EnemyBoss* boss = SpawnBoss();
    ASSERT_NE(boss, nullptr);
    RecordingWeapon* w = WeaponOf(*boss);
    ASSERT_TRUE(RunUntil([&] { return boss->mStatus == Status::attack; }, 0.2));
    const double entered = engine.time().timeExact();
    ASSERT_TRUE(RunUntil([&] { return boss->attacking; }, 3));
    // The animation starts a full cycle after attack range was reached, 0.8 s after the weapon.
    EXPECT_NEAR(engine.time().timeExact() - entered, 2.0, 0.04);
    ASSERT_EQ(w->shots.size(), 1u);
    EXPECT_NEAR(engine.time().timeExact() - w->shots[0].at, 0.8, 0.04);
    EXPECT_TRUE(AnimatorOf(*boss)->GetCurrentStateInfo().IsName("Attack") ||
                AnimatorOf(*boss)->IsTriggerSet("Attack"));
    // Nothing more until the animation's 1.65 s are over; the next cycle starts from 0 then.
    Seconds(1.6);
    EXPECT_TRUE(boss->attacking);
    EXPECT_EQ(w->shots.size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return !boss->attacking; }, 0.2));
    ASSERT_TRUE(RunUntil([&] { return w->shots.size() == 2; }, 1.3));
    EXPECT_NEAR(w->shots[1].at - w->shots[0].at, 0.8 + 1.65 + 1.2, 0.06);
}

TEST_F(EnemyBossTest, StruckItKeepsItsStateAndItsBarShowsTheShareLeft) {
    PlaceHero({0, 0, 0});
    EnemyBoss* boss = SpawnBoss({0, 0, 20});
    ASSERT_TRUE(boss->bar);
    boss->TakeDamage(boss->hp / 4, false);
    EXPECT_EQ(boss->mStatus, Status::idle);
    EXPECT_FLOAT_EQ(boss->curry_Track_Distance, boss->track_Distance);
    auto* shown = dynamic_cast<BossBar*>(boss->bar.get());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text->text, PercentText(boss->LifeFraction()));
}

TEST_F(EnemyBossTest, DeathEmptiesAndReleasesTheBarOnce) {
    PlaceHero({0, 0, 0});
    EnemyBoss* boss = SpawnBoss({0, 0, 20});
    platform::GameObject& barObject = engine.scene().CreateObject("Recorded");
    RecordingBar& recorded = barObject.AddComponent<RecordingBar>();
    boss->bar->Delete();
    boss->bar = &recorded;
    boss->TakeDamage(boss->hp + 100, false);
    EXPECT_TRUE(boss->isDie);
    EXPECT_FALSE(boss->bar);
    ASSERT_FALSE(recorded.calls.empty());
    EXPECT_EQ(recorded.calls.back(), "Delete");
    EXPECT_EQ(std::count(recorded.calls.begin(), recorded.calls.end(), "Delete"), 1);
    EXPECT_EQ(point->deaths.size(), 1u);
    EXPECT_EQ(SetInfo::Experience(), boss->Exp);
    EXPECT_EQ(hero->heals, 1);
    EXPECT_EQ(WeaponOf(*boss)->stops, 1);
    // A second blow of the same moment.
    boss->TakeDamage(1, true);
    EXPECT_EQ(std::count(recorded.calls.begin(), recorded.calls.end(), "Delete"), 1);
    EXPECT_EQ(point->deaths.size(), 1u);
}

TEST_F(EnemyBossTest, ABossPutAwayInTheMiddleOfAnAttackAttacksAgainWhenReused) {
    PlaceHero({0, 0, 0});
    EnemyBoss* boss = SpawnBoss();
    ASSERT_TRUE(RunUntil([&] { return boss->attacking; }, 3));
    pool->CollectObject(boss->gameObject(), 0);  // the hero left the room
    Frames(2);
    ASSERT_FALSE(boss->gameObject().activeSelf());

    EnemyBoss* again = SpawnBoss();
    ASSERT_EQ(again, boss);
    EXPECT_FALSE(again->attacking);
    EXPECT_FLOAT_EQ(again->timer, again->AttackTime);
    RecordingWeapon* w = WeaponOf(*again);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(RunUntil([&] { return again->attacking; }, 3));
    EXPECT_EQ(w->shots.size(), 1u);
}

TEST_F(EnemyBossTest, TheEndOfAnAttackFromALastLifeDoesNotReachTheNext) {
    PlaceHero({0, 0, 0});
    EnemyBoss* boss = SpawnBoss();
    ASSERT_TRUE(RunUntil([&] { return boss->attacking; }, 3));  // its animation ends 1.65 s from now
    Seconds(0.1);
    pool->CollectObject(boss->gameObject(), 0);
    Frames(2);
    EnemyBoss* again = SpawnBoss();
    ASSERT_EQ(again, boss);
    // Straight into an attack of its new life, whose animation ends 1.65 s after it starts.
    again->mStatus = Status::attack;
    again->timer = again->AttackTime - 0.01f;
    Frames(2);
    ASSERT_TRUE(again->attacking);
    Seconds(1.55);  // past the end of the old animation, short of the new one's
    EXPECT_TRUE(again->attacking);
    Seconds(0.2);
    EXPECT_FALSE(again->attacking);
}

TEST_F(EnemyBossTest, ABossOutOfReachGoesIdleOrChasesByItsBaseNoticeDistance) {
    PlaceHero({0, 0, 0});
    EnemyBoss* boss = SpawnBoss();
    ASSERT_TRUE(RunUntil([&] { return boss->mStatus == Status::attack; }, 0.2));
    PlaceHero({0, 0, -3});  // 4.5 away: beyond attack range, within notice
    Frames(2);
    EXPECT_EQ(boss->mStatus, Status::run);
    ASSERT_TRUE(RunUntil([&] { return boss->mStatus == Status::attack; }, 2));
}

TEST_F(EnemyBossTest, AnEliteUsesTheBossTemplateWithTheEliteBar) {
    PlaceHero({0, 0, 0});
    SpawnSpec spec;
    spec.type = EnemyType::elite;
    Enemy* e = Spawn(spec);
    ASSERT_NE(dynamic_cast<EnemyBoss*>(e), nullptr);
    auto* shown = dynamic_cast<BossBar*>(e->bar.get());
    ASSERT_NE(shown, nullptr);
    EXPECT_FLOAT_EQ(shown->transform().localScale().x, kEliteBarScale);
    // A slow of 0.4 reaches it as 0.2.
    e->MinusSpeed(0.4f, 1);
    EXPECT_FLOAT_EQ(e->MoveSpeed, e->MaxSpeed * 0.8f);
}

}  // namespace
}  // namespace kaltor::enemy_tests
