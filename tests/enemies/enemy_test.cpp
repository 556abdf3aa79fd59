// The monster's set-up from the tables and its chase machine, run over real fixed steps.
#include "enemies/enemy_rig.h"

#include <gtest/gtest.h>

namespace kaltor::enemy_tests {
namespace {

using Status = Enemy::enemyStatus;
using platform::Vec3;

TEST_F(EnemyTest, SetUpTakesTheTableStatsAtItsLevelAndTheRecordsNumbers) {
    struct Case {
        EnemyType type;
        int level;
        float attackTimeFactor;  // of the record's attackRate
    };
    // The levels sit on both sides of each step: the cycle shortens between 9 and 10 and again
    // between 18 and 19. With an attackRate of 2 it lasts 2, 1.6 or 1.4 s. Bosses and elites
    // follow the same steps.
    const Case cases[] = {{EnemyType::def, 1, 1},      {EnemyType::def, 9, 1},
                          {EnemyType::def, 10, 0.8f},  {EnemyType::def, 18, 0.8f},
                          {EnemyType::def, 19, 0.7f},  {EnemyType::boss, 12, 0.8f},
                          {EnemyType::elite, 25, 0.7f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << int(c.type) << " level " << c.level);
        SpawnSpec spec;
        spec.type = c.type;
        spec.level = c.level;
        spec.msg.attackRate = 2;
        Enemy* e = Spawn(spec);
        ASSERT_NE(e, nullptr);
        // An elite counts as big too: it has isBoss set, the boss monster's id, a full first cycle
        // and a Boss_ bar.
        const bool big = c.type != EnemyType::def;
        EXPECT_EQ(e->isBoss, big);
        EXPECT_EQ(e->id, big ? kBossMonsterID : kNormalMonsterID);
        // The table entry is copied before SetLevel, because levelling it in place would change
        // the stats that later cases read from the table.
        Monster expected = *MonsterInfo::GetMonsterByID(e->id);
        expected.SetLevel(c.level);
        EXPECT_EQ(e->hp, expected.Hp);
        EXPECT_EQ(e->curryHP, expected.Hp);
        EXPECT_EQ(e->Exp, expected.Exp);
        EXPECT_EQ(e->Attack, expected.Attack);
        EXPECT_EQ(e->level, c.level);
        EXPECT_FLOAT_EQ(e->AttackTime, 2 * c.attackTimeFactor);
        // A boss's first cycle is a full one.
        EXPECT_FLOAT_EQ(e->timer, big ? e->AttackTime : 0);
        EXPECT_FLOAT_EQ(e->track_Distance, 6);
        EXPECT_FLOAT_EQ(e->curry_Track_Distance, 6);
        EXPECT_FLOAT_EQ(e->MoveSpeed, 3);
        EXPECT_FLOAT_EQ(e->MaxSpeed, 3);
        EXPECT_EQ(e->startpos, spec.at);
        EXPECT_EQ(e->gameObject().tag(), kEnemyTag);
        EXPECT_EQ(e->mStatus, Status::idle);
        EXPECT_EQ(e->dropid, 1007 + 3 * 100000);
        EXPECT_EQ(e->GetEnemyType(), c.type);
        ASSERT_NE(AnimatorOf(*e), nullptr);
        EXPECT_FALSE(AnimatorOf(*e)->GetBool("Run"));
        // The weapon got the record's projectile and plays the melee sound.
        RecordingWeapon* w = WeaponOf(*e);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->inits, 1);
        EXPECT_EQ(w->path, "Enemy/Bullet/TestShell");
        EXPECT_FLOAT_EQ(w->h, 1.5f);
        EXPECT_FLOAT_EQ(w->d, 12);
        // The bar fits the monster's class, and it is handed back with the monster.
        ASSERT_TRUE(e->bar);
        // rfind with start position 0 can match only at the beginning of the name, so a result of
        // 0 means the name has this prefix.
        EXPECT_EQ(e->bar->gameObject().name().rfind(big ? "Boss_" : "Enemy_", 0), 0u)
            << e->bar->gameObject().name();
        // Handing the monster back ends the case. The two frames let its bar and weapon go before
        // the next case spawns its own.
        pool->CollectObject(e->gameObject(), 0);
        Frames(2);
        EXPECT_FALSE(e->bar);
        EXPECT_FALSE(e->weapon);
    }
}

TEST_F(EnemyTest, OnlyTheLastWeaponOfTheRecordStaysAndPicksTheAttackSound) {
    SpawnSpec spec;
    // Both weapons are set in turn and the later one replaces the earlier. The count includes
    // inactive children, so an old weapon that was merely switched off would be noticed.
    spec.weapons = {"Near_1", "Remote_1"};
    Enemy* e = Spawn(spec);
    Frames(1);
    EXPECT_EQ(e->gameObject().GetComponentsInChildren<RecordingWeapon>(true).size(), 1u);
    EXPECT_EQ(e->weapon->gameObject().name(), "Remote_1");
    EXPECT_EQ(e->clip_attack, e->clip_attack_Far);
    // The sound follows the weapon on every change, not just at set-up: a Near_ weapon brings the
    // near clip back.
    e->SetWeapon("Enemy/Weapon/Near_1");
    EXPECT_EQ(e->clip_attack, e->clip_attack_Near);
}

TEST_F(EnemyTest, NoticesChasesAttacksAndWalksHomeWhenTheHeroLeaves) {
    PlaceHero({0, 0, 30});
    Enemy* e = Spawn();  // at z 10; notices at 6, attacks at 2
    Seconds(0.5);
    EXPECT_EQ(e->mStatus, Status::idle);
    EXPECT_EQ(e->transform().position(), Vec3(0, 0, 10));

    // Now 5 away, inside the notice distance of 6. The chase then covers 3 * 0.5 = 1.5 units in
    // half a second, from z 10 to about 11.5.
    PlaceHero({0, 0, 15});
    Frames(2);
    EXPECT_EQ(e->mStatus, Status::run);
    EXPECT_TRUE(AnimatorOf(*e)->GetBool("Run"));
    // 3 units a second toward the hero, facing him.
    Seconds(0.5);
    EXPECT_NEAR(e->transform().position().z, 11.5f, 0.1f);
    EXPECT_GT(platform::Forward(e->transform().rotation()).z, 0.99f);
    ASSERT_TRUE(RunUntil([&] { return e->mStatus == Status::attack; }, 2));
    // The two bounds show that the monster stops as soon as it is in range and does not run on
    // toward the hero.
    EXPECT_LE(e->distance, 2.0f);
    EXPECT_GT(e->distance, 1.9f);

    // The hero runs off before the cycle ends: the monster gives up and goes home.
    PlaceHero({0, 0, 35});
    ASSERT_TRUE(RunUntil([&] { return e->mStatus == Status::back; }, 0.1));
    ASSERT_TRUE(RunUntil([&] { return e->mStatus == Status::idle; }, 3));
    EXPECT_LE(platform::Distance(e->transform().position(), e->startpos), kEnemyHomeReach);
    EXPECT_FALSE(AnimatorOf(*e)->GetBool("Run"));
    EXPECT_EQ(e->gameObject().tag(), kEnemyTag);
}

TEST_F(EnemyTest, ADeadHeroIsNotChased) {
    hero->dead = true;
    // The hero is 4 away, well inside the notice distance, so only his death keeps the monster
    // idle. The same spot starts a chase once he is alive.
    PlaceHero({0, 0, 14});
    Enemy* e = Spawn();
    Seconds(0.5);
    EXPECT_EQ(e->mStatus, Status::idle);
    hero->dead = false;
    Frames(2);
    EXPECT_EQ(e->mStatus, Status::run);
}

TEST_F(EnemyTest, NothingMovesWhileTheGameIsFrozen) {
    PlaceHero({0, 0, 14});
    Enemy* e = Spawn();
    // The hero is already within notice distance, so the monster would run in this second if it
    // were not frozen.
    gm->Loading(true);
    Seconds(1);
    EXPECT_EQ(e->mStatus, Status::idle);
    gm->Loading(false);
    Frames(2);
    EXPECT_EQ(e->mStatus, Status::run);
}

TEST_F(EnemyTest, AStruckMonsterChasesToItsLeashAndGetsItsNoticeDistanceBackAtHome) {
    // 31 away is too far to be noticed at the normal distance of 6, so it is the blow that starts
    // the chase. It also keeps the hero out of attack range when the monster reaches its leash, so
    // the leash ends the chase.
    PlaceHero({0, 0, 31});
    SpawnSpec spec;
    spec.at = {0, 0, 0};
    Enemy* e = Spawn(spec);
    Frames(2);
    // The status and the raised distance are checked without a frame in between: the blow changes
    // both at once.
    e->TakeDamage(1, false);
    EXPECT_EQ(e->mStatus, Status::run);
    EXPECT_FLOAT_EQ(e->curry_Track_Distance, kStruckTrackDistance);

    ASSERT_TRUE(RunUntil([&] { return e->mStatus == Status::back; }, 12));
    EXPECT_NEAR(e->transform().position().z, kEnemyLeashRange, 0.1f);
    // Home again with the hero still inside the raised distance (31 < 50): it stays home.
    ASSERT_TRUE(RunUntil([&] { return e->mStatus == Status::idle; }, 12));
    // The distance must be back at 6 on arrival. Left at its raised value, it would still cover
    // the hero and send the monster out again, over and over.
    EXPECT_FLOAT_EQ(e->curry_Track_Distance, 6);
    Seconds(2);
    EXPECT_EQ(e->mStatus, Status::idle);
    EXPECT_LE(platform::Distance(e->transform().position(), e->startpos), kEnemyHomeReach);
}

TEST_F(EnemyTest, FarFromTheHeroAMonsterIsParkedAndComesBackWithANewBar) {
    PlaceHero({0, 0, 0});
    Enemy* e = Spawn();
    ASSERT_TRUE(e->bar);
    // Health and position are disturbed first, so that the checks below prove parking restores
    // them. The hero then goes from 10 to 40 away.
    e->curryHP = e->hp / 2;
    e->transform().SetPosition({1, 0, 11});  // pushed off home
    PlaceHero({0, 0, -30});
    Frames(2);
    EXPECT_FALSE(e->bar);
    EXPECT_EQ(e->curryHP, e->hp);
    EXPECT_EQ(e->gameObject().tag(), kFinishTag);
    EXPECT_FALSE(e->model()->activeSelf());
    EXPECT_EQ(e->transform().position(), e->startpos);

    // The same monster is used again: it was hidden and retagged while parked, not returned to the
    // pool, so the pointer is still good.
    PlaceHero({0, 0, 0});
    Frames(2);
    EXPECT_TRUE(e->bar);
    EXPECT_EQ(e->gameObject().tag(), kEnemyTag);
    EXPECT_TRUE(e->model()->activeSelf());
}

TEST_F(EnemyTest, AMonsterSpawnedOutOfSightGetsItsBarWhenTheHeroComes) {
    // At 40 away the monster starts without a bar and is parked. At 20 away, with the hero at z
    // -10, it is shown again and must get its first bar then, as set-up gave it none.
    PlaceHero({0, 0, -30});
    Enemy* e = Spawn();
    EXPECT_FALSE(e->bar);
    Frames(2);
    EXPECT_EQ(e->gameObject().tag(), kFinishTag);
    PlaceHero({0, 0, -10});
    Frames(2);
    ASSERT_TRUE(e->bar);
    EXPECT_TRUE(e->bar->gameObject().activeSelf());
}

TEST_F(EnemyTest, TheBarFollowsItsMonsterOnScreen) {
    PlaceHero({0, 0, 0});
    Enemy* e = Spawn();
    Frames(1);
    auto* rect = e->bar->gameObject().GetComponent<platform::RectTransform>();
    ASSERT_NE(rect, nullptr);
    // The monster is moved sideways so that a bar left at its old place would fail. The expected
    // spot is worked out separately, from world to screen with the main camera and from screen to
    // canvas.
    e->transform().SetPosition({4, 0, 10});
    Frames(1);
    EXPECT_EQ(e->worldPosition, Vec3(4, e->barPoint, 10));
    platform::Vec2 shown = BarRig::PivotOf(e->bar->gameObject());
    platform::Vec3 screen = engine.scene()
                                .FindWithTag(platform::kMainCameraTag)
                                ->GetComponent<platform::Camera>()
                                ->WorldToScreenPoint(e->worldPosition);
    platform::Vec2 expected =
        engine.scene().Find("Canvas")->GetComponent<platform::UiCanvas>()->ScreenToCanvas(
            {screen.x, screen.y});
    EXPECT_NEAR(shown.x, expected.x, 0.5f);
    EXPECT_NEAR(shown.y, expected.y, 0.5f);
}

// The first blow after reaching attack range: a normal monster's clock starts 0.3 s short of a cycle,
// a boss's at 0 with its weapon started 0.8 s before the cycle ends and a wind-up 0.8 s longer.
TEST_F(EnemyTest, TheFirstAttackComesAfterTheWarningOrAfterAFullBossCycle) {
    struct Case {
        EnemyType type;
        double fireAfter;  // seconds from entering attack range
        float waitTime;
    };
    // With an attackRate of 2 the boss fires at 2 - 0.8 = 1.2 s with a wind-up of 0.3 + 0.8 = 1.1
    // s. Times are measured from entering attack range, not from the spawn, so the frames spent
    // noticing the hero do not count.
    for (const Case& c : {Case{EnemyType::def, 0.3, 0.3f}, Case{EnemyType::boss, 1.2, 1.1f}}) {
        SCOPED_TRACE(int(c.type));
        PlaceHero({0, 0, 0});
        SpawnSpec spec;
        spec.type = c.type;
        spec.at = {0, 0, 1.5f};  // already in attack range
        spec.msg.attackRate = 2;
        Enemy* e = Spawn(spec);
        ASSERT_TRUE(RunUntil([&] { return e->mStatus == Status::attack; }, 0.2));
        const double entered = engine.time().timeExact();
        RecordingWeapon* w = WeaponOf(*e);
        ASSERT_TRUE(RunUntil([&] { return !w->shots.empty(); }, 3));
        EXPECT_NEAR(w->shots[0].at - entered, c.fireAfter, 0.03);
        EXPECT_FLOAT_EQ(w->shots[0].waitTime, c.waitTime);
        EXPECT_EQ(w->shots[0].dam, e->Attack);
        // The first monster has to go, or it would keep attacking beside the second.
        pool->CollectObject(e->gameObject(), 0);
        Frames(2);
    }
}

TEST_F(EnemyTest, AnAttackingMonsterStrikesOncePerCycleAndFollowsAHeroWhoStepsBack) {
    PlaceHero({0, 0, 0});
    SpawnSpec spec;
    spec.at = {0, 0, 1.5f};
    Enemy* e = Spawn(spec);
    RecordingWeapon* w = WeaponOf(*e);
    Seconds(2.4);  // first blow at 0.3, then at 1.3 and 2.3
    EXPECT_EQ(w->shots.size(), 3u);
    PlaceHero({0, 0, -3});  // 4.5 away: out of attack range, inside notice range
    // Following a hero who is still within notice range may wait for the running cycle to end,
    // hence a limit just over the 1 s cycle. No further shot may leave in that time. Closing from
    // 4.5 to 2 then takes about 0.8 s at 3 units a second.
    ASSERT_TRUE(RunUntil([&] { return e->mStatus == Status::run; }, 1.1));
    EXPECT_EQ(w->shots.size(), 3u);
    ASSERT_TRUE(RunUntil([&] { return e->mStatus == Status::attack; }, 1));
}

TEST_F(EnemyTest, AMonsterWithoutAWeaponStillRunsItsAttackCycle) {
    PlaceHero({0, 0, 0});
    SpawnSpec spec;
    spec.at = {0, 0, 1.5f};
    // With no weapon named, the weapon reference stays empty, and the attack cycle and the death
    // below must both cope with that.
    spec.weapons.clear();
    Enemy* e = Spawn(spec);
    ASSERT_FALSE(e->weapon);
    // The attack animation plays each cycle though nothing is fired.
    ASSERT_TRUE(RunUntil([&] { return AnimatorOf(*e)->GetCurrentStateInfo().IsName("Attack"); }, 1));
    Seconds(1.5);
    EXPECT_EQ(e->mStatus, Status::attack);
    e->TakeDamage(e->hp, false);
    EXPECT_TRUE(e->isDie);
}

TEST_F(EnemyTest, AHeroStandingOnTheMonsterGivesNoNaN) {
    SpawnSpec spec;
    // Monster and hero share one point, so the direction between them has zero length and
    // normalizing it would divide zero by zero. One NaN would spread into the position and
    // rotation and stay there.
    spec.at = {0, 0, 1};
    PlaceHero(spec.at);
    Enemy* e = Spawn(spec);
    Seconds(1.5);  // notices, enters attack range at distance 0, faces and fires
    EXPECT_TRUE(Finite(e->transform().rotation()));
    EXPECT_TRUE(Finite(e->transform().position()));
    EXPECT_FALSE(WeaponOf(*e)->shots.empty());
    // A knock-back from where the monster stands has no direction either.
    e->HitBack(e->transform().position());
    Seconds(0.5);
    EXPECT_TRUE(Finite(e->transform().position()));
    EXPECT_EQ(e->transform().position(), spec.at);
}

TEST_F(EnemyTest, KnockBackPushesAwayFromTheHeroByTheCloseness) {
    PlaceHero({0, 0, 0});
    SpawnSpec spec;
    spec.at = {0, 0, 10};
    // The hero is 10 away, so a notice distance of 1 keeps the chase from adding to the measured
    // push.
    spec.msg.track_Distance = 1;  // so that it stays put
    Enemy* e = Spawn(spec);
    e->HitBack({0, 0, 0});
    Seconds(0.3);
    EXPECT_NEAR(e->transform().position().z, 11, 1e-4f);  // (20 - 10) / 10 further away
    // From beyond 20 it is not pulled in.
    e->transform().SetPosition({0, 0, 25});
    e->HitBack({0, 0, 0});
    Seconds(0.3);
    EXPECT_EQ(e->transform().position(), Vec3(0, 0, 25));
}

TEST_F(EnemyTest, TouchingTheHeroHurtsHimWhileTheMonsterLives) {
    auto& body = hero->gameObject().AddComponent<platform::CapsuleCollider>();
    body.center = {0, 1, 0};
    PlaceHero({0, 0, 20});
    Enemy* e = Spawn();
    Frames(3);
    PlaceHero({0, 0, 10.5f});
    Frames(3);
    // The overlap lasts several frames but hurts once, with the monster's Attack as the damage.
    EXPECT_EQ(hero->touches, std::vector<int>{e->Attack});
    // The hero steps away first so that the old contact ends; coming back would then count as a
    // new touch if the monster were alive. He returns to the monster's current z, as it may have
    // moved while he was near.
    PlaceHero({0, 0, 20});
    Frames(3);
    e->TakeDamage(e->hp, false);
    PlaceHero({0, 0, e->transform().position().z});
    Frames(3);
    EXPECT_EQ(hero->touches.size(), 1u);
}

}  // namespace
}  // namespace kaltor::enemy_tests
