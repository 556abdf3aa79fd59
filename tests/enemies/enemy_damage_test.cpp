// Hits, slows, poison and death of a monster, and what reaches it once the pool has it back.
#include "enemies/enemy_rig.h"

#include <gtest/gtest.h>

namespace kaltor::enemy_tests {
namespace {

using Status = Enemy::enemyStatus;
using platform::Vec3;

// Sets the hero's attack and heal on kill before a monster is spawned, so the healing has a known
// size. The tests take a snapshot with Now, strike the monster again with HitInEveryWay, and let
// ExpectSame show whether anything was granted twice.
class EnemyDeathTest : public EnemyTest {
protected:
    EnemyDeathTest() {
        // A heal on kill of trunc(100 × 0.6 × 0.5) = 30.
        PlayerMessage::Base_Attack.Set(100);
        PlayerMessage::Base_Attack_percent.Set(1);
        PlayerMessage::Base_Hp_Recover_byKill.Set(0.5f);
        PlayerMessage::Base_Hp_Recover_byKill_percent.Set(1);
        PlaceHero({0, 0, 0});
    }

    // Everything a kill hands out, so that a second one shows.
    struct Handed {
        int experience;
        int heroHp;
        int heals;
        std::size_t reports;
        int stops;
    };
    Handed Now(const Enemy& e) const {
        RecordingWeapon* w = WeaponOf(e);
        // A monster without a weapon gives -1, which cannot be mistaken for a count of stops.
        return {SetInfo::Experience(), hero->hp, hero->heals, point->deaths.size(), w ? w->stops : -1};
    }
    static void ExpectSame(const Handed& a, const Handed& b) {
        EXPECT_EQ(a.experience, b.experience);
        EXPECT_EQ(a.heroHp, b.heroHp);
        EXPECT_EQ(a.heals, b.heals);
        EXPECT_EQ(a.reports, b.reports);
    }
    // Every way the hero reaches a monster.
    static void HitInEveryWay(Enemy& e) {
        // The first blow is big enough to kill a living monster outright, so one that should be
        // out of reach but still listens shows up at once.
        e.TakeDamage(1000000, true);
        e.SecKill();
        e.Die();
        e.MinusSpeed(0.5f, 3);
        e.PoisonMinus(50, 0.1f, 2);
        e.HitBack({0, 0, 0});
    }
};

TEST_F(EnemyDeathTest, ACriticalHitDoublesAndShowsInTheCriticalStyle) {
    Enemy* e = Spawn();
    const int full = e->hp;
    // A critical 7 costs 14 and the number shown is the doubled one. The plain 5 that follows
    // brings the total loss to 19.
    e->TakeDamage(7, true);
    EXPECT_EQ(e->curryHP, full - 14);
    EXPECT_EQ(NumbersShown(true), std::vector<std::string>{"Crit 14"});
    e->TakeDamage(5, false);
    EXPECT_EQ(e->curryHP, full - 19);
    EXPECT_EQ(NumbersShown(false), std::vector<std::string>{"5"});
    // A struck monster chases from far away.
    EXPECT_EQ(e->mStatus, Status::run);
    EXPECT_FLOAT_EQ(e->curry_Track_Distance, kStruckTrackDistance);
}

TEST_F(EnemyDeathTest, DeathGrantsTheTablesExperienceHealsAndReportsExactlyOnce) {
    Enemy* e = Spawn();
    const int exp = e->Exp;
    ASSERT_GT(exp, 0);
    ASSERT_LT(exp, GameManager::MaxExpOfLevel(0));  // no level-up to muddle the count
    // The place is read before the blow because the dead monster sinks afterwards, while the
    // report must carry the spot where it died.
    const Vec3 where = e->transform().position();
    // The monster lets go of its bar when it dies, so a separate reference is needed to check that
    // the bar itself was put away.
    platform::Ref<LifeBar> oldBar = e->bar;
    ASSERT_TRUE(oldBar);

    // One point of life is left, which must not count as death. The next blow of 1 takes it to
    // exactly zero and must.
    e->TakeDamage(e->hp - 1, false);
    EXPECT_FALSE(e->isDie);
    EXPECT_EQ(SetInfo::Experience(), 0);
    e->TakeDamage(1, false);

    EXPECT_TRUE(e->isDie);
    EXPECT_EQ(e->mStatus, Status::die);
    EXPECT_EQ(e->gameObject().tag(), kFinishTag);
    EXPECT_EQ(SetInfo::Experience(), exp);
    EXPECT_EQ(hero->heals, 1);
    EXPECT_EQ(hero->hp, 130);
    EXPECT_EQ(point->deaths, std::vector<Vec3>{where});
    EXPECT_EQ(WeaponOf(*e)->stops, 1);
    EXPECT_FALSE(e->bar);
    EXPECT_FALSE(oldBar->gameObject().activeSelf());
    // The trigger may still be waiting or may already have been used up by the change of state, so
    // either counts as the death animation.
    EXPECT_TRUE(AnimatorOf(*e)->IsTriggerSet("Die") || AnimatorOf(*e)->GetCurrentStateInfo().IsName("Die"));

    // A poison tick or a second blade in the same moment.
    const Handed after = Now(*e);
    HitInEveryWay(*e);
    ExpectSame(Now(*e), after);
    // Poison applied to a dead monster must not switch its effect back on.
    EXPECT_FALSE(e->Poison->gameObject().activeSelf());

    // It sinks, then the pool has it 3 seconds after the death.
    Seconds(2.7);
    // At 2.7 s the sinking has run its full length and stopped. The monster stays active until 3
    // s, which the next wait passes at 3.2 s.
    EXPECT_NEAR(e->transform().position().y, -kSinkSeconds * kSinkSpeed, 1e-3f);
    EXPECT_TRUE(e->gameObject().activeSelf());
    Seconds(0.5);
    EXPECT_FALSE(e->gameObject().activeSelf());
    HitInEveryWay(*e);
    ExpectSame(Now(*e), after);
}

TEST_F(EnemyDeathTest, AnInstantKillShowsItsWordAndKills) {
    Enemy* e = Spawn();
    e->SecKill();
    EXPECT_TRUE(e->isDie);
    EXPECT_EQ(SetInfo::Experience(), e->Exp);
    bool shown = false;
    for (Crit* c : bars->gameObject().GetComponentsInChildren<Crit>())
        shown = shown || c->Label()->text == "Seckill";
    EXPECT_TRUE(shown);
}

TEST_F(EnemyDeathTest, AMonsterTakenBackAliveIgnoresWhatStillReachesIt) {
    Enemy* e = Spawn();
    // The slow and the poison both last 10 s, so they are still running when the pool takes the
    // monster back. The life is read before a frame has passed and so before a tick.
    e->MinusSpeed(0.5f, 10);
    e->PoisonMinus(10, 0.2f, 10);
    const int life = e->curryHP;
    pool->CollectObject(e->gameObject(), 0);  // the hero left the room
    Frames(2);
    ASSERT_FALSE(e->gameObject().activeSelf());
    const Handed before = Now(*e);
    HitInEveryWay(*e);
    Seconds(1);
    ExpectSame(Now(*e), before);
    EXPECT_FALSE(e->isDie);
    EXPECT_EQ(e->curryHP, life);
    EXPECT_FALSE(e->bar);

    // Handed out again, it is a fresh monster: no slow, no poison, hits count again.
    Enemy* again = Spawn();
    // The pool must hand out the same object, or the checks below would say nothing about
    // leftovers from its earlier life.
    ASSERT_EQ(again, e);
    EXPECT_FLOAT_EQ(again->MoveSpeed, again->MaxSpeed);
    Seconds(1);
    EXPECT_EQ(again->curryHP, again->hp);
    again->TakeDamage(again->hp, false);
    // Just the death of the new life is reported; the blows that struck it in the pool left no
    // report.
    EXPECT_EQ(point->deaths.size(), 1u);
}

TEST_F(EnemyDeathTest, ADeadMonsterReusedWithinItsThreeSecondsKeepsItsNewLife) {
    Enemy* e = Spawn();
    e->TakeDamage(e->hp, false);
    Seconds(0.5);
    // The room emptied and filled again before the death's collect came due.
    pool->CollectObject(e->gameObject(), 0);
    Frames(2);
    Enemy* again = Spawn();
    ASSERT_EQ(again, e);
    EXPECT_FALSE(again->isDie);
    // The first death was due to be collected 3 s after it happened, and only about 0.5 s of that
    // had passed at the reuse. Three more seconds go past that moment, so a stale collect would
    // have switched the monster off.
    Seconds(3);
    EXPECT_TRUE(again->gameObject().activeSelf());
    EXPECT_EQ(again->gameObject().tag(), kEnemyTag);
    EXPECT_EQ(again->transform().position().y, 0);
}

TEST_F(EnemyDeathTest, PoisonTicksHurtThroughTheDamageContractUntilDeath) {
    Enemy* e = Spawn();
    // From 25, the ticks at 0.2 s and 0.4 s leave 5 by the first check. The tick at 0.6 s kills,
    // and the later ones must not bring a second report.
    e->curryHP = 25;
    e->PoisonMinus(10, 0.2f, 5);
    Seconds(0.5);
    EXPECT_EQ(e->curryHP, 5);
    Seconds(0.5);
    EXPECT_TRUE(e->isDie);
    EXPECT_EQ(point->deaths.size(), 1u);
    EXPECT_EQ(SetInfo::Experience(), e->Exp);
}

TEST_F(EnemyDeathTest, IceSlowsTheWalkAndABossFeelsHalfOfIt) {
    struct Case {
        EnemyType type;
        // A slow of 0.4 leaves an ordinary monster 1 - 0.4 = 0.6 of its speed. A boss takes half
        // the slow, 0.2, and keeps 0.8.
        float speedShare;  // of MaxSpeed while iced
    };
    for (const Case& c : {Case{EnemyType::def, 0.6f}, Case{EnemyType::boss, 0.8f}}) {
        SCOPED_TRACE(int(c.type));
        PlaceHero({0, 0, 0});
        SpawnSpec spec;
        spec.type = c.type;
        spec.at = {0, 0, 5};  // noticed at once
        // The short reach keeps the monster walking through the whole measurement instead of
        // stopping to attack.
        spec.msg.attack_Distance = 0.5f;
        Enemy* e = Spawn(spec);
        e->MinusSpeed(0.4f, 1);
        EXPECT_FLOAT_EQ(e->MoveSpeed, e->MaxSpeed * c.speedShare);
        EXPECT_FLOAT_EQ(AnimatorOf(*e)->speed(), kIcedAnimatorSpeed);
        Frames(2);  // notices and starts to run
        const float startZ = e->transform().position().z;
        Seconds(0.5);
        // At the default speed of 3, half a second covers 0.9 for the ordinary monster and 1.2 for
        // the boss. The tolerance leaves room for whole frames.
        EXPECT_NEAR(startZ - e->transform().position().z, 3 * c.speedShare * 0.5f, 0.08f);
        // This takes the time past the slow's single second, so both speeds must be back to
        // normal.
        Seconds(0.6);
        EXPECT_FLOAT_EQ(e->MoveSpeed, e->MaxSpeed);
        EXPECT_FLOAT_EQ(AnimatorOf(*e)->speed(), 1);
        pool->CollectObject(e->gameObject(), 0);
        Frames(2);
    }
}

TEST_F(EnemyDeathTest, TheLifeListenerHearsSpawnAndDeath) {
    // The monster is set up by hand because its listener has to be in place before InitEnemy, or
    // the report of its coming to life would be missed.
    platform::GameObject* go =
        pool->CreateObject("enemy", "Enemy/enemy", {0, 0, 10}, platform::kIdentityRotation);
    Enemy* e = go->GetComponent<Enemy>();
    std::vector<std::pair<bool, bool>> heard;
    e->OnLifeChanged = [&](bool alive, bool boss) { heard.emplace_back(alive, boss); };
    e->SetModel(kTestModel);
    e->InitEnemy(SpawnSpec{}.msg);
    e->InitEnemy(1, point, 0, 0, 0, false);
    e->TakeDamage(e->hp, false);
    EXPECT_EQ(heard, (std::vector<std::pair<bool, bool>>{{true, false}, {false, false}}));
}

}  // namespace
}  // namespace kaltor::enemy_tests
