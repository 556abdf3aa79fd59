/*
 * Puts spawn points through spawning, kills, timed returns, leaving a room and restarting the
 * game, with rooms built from small tables by the real enemy manager. A test places its room
 * first, then fetches a point, wakes it with SpwanEnemy and reads the state left behind. Two
 * clocks matter: Seconds() runs game time, which drives delays and countdown ticks, while the
 * manual wall clock moves only when a test advances it or restarts. Restart() replaces the engine
 * and its points but keeps the preference store, so a boss's saved kill time and the newest room
 * carry over.
 */
#include "enemies/enemy_spawner_rig.h"
#include "enemies/enemy_spawner_room.h"

#include "core/time_manager.h"
#include "progress/save_keys.h"

#include "platform/render/text_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kaltor::enemy_tests {
namespace {

// One spawn to check: the point's table values, then the monster scale and coin drop that should
// come out of them.
struct SpawnCase {
    const char* name;
    EnemyType type;
    int level;
    bool dropStone;
    float scale;
    int coin;
};

class SpawnerSpawnTest : public SpawnerTest, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(SpawnerSpawnTest, PointSpawnsItsMonsterAtItsLevelAndType) {
    const SpawnCase& c = GetParam();
    PlaceRooms({.points = {{.level = c.level, .type = c.type, .dropStone = c.dropStone}}});
    EnemySpwaner* p = Point();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gameObject().name(), "Spwaner_0");
    // Monster 1007 and room 3 are the rig's defaults, so the id is 301007: the room takes the
    // digits above the monster's.
    EXPECT_EQ(p->dropID, 1007 + 3 * 100000);
    EXPECT_EQ(p->drop_Coin, c.coin);

    p->SpwanEnemy();
    Enemy* e = p->enemy.get();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->level, c.level);
    EXPECT_EQ(e->GetEnemyType(), c.type);
    EXPECT_EQ(e->coin, c.coin);
    EXPECT_EQ(e->dropid, p->dropID);
    EXPECT_NEAR(e->transform().localScale().x, c.scale, 1e-5f);
    EXPECT_NE(e->model(), nullptr);
    EXPECT_NE(dynamic_cast<RecordingWeapon*>(e->weapon.get()), nullptr);
    // No frame has run since the spawn, so the monster cannot have walked off and must still stand
    // on the point's start position.
    EXPECT_LT(platform::Distance(e->transform().position(), p->startPos), 1e-4f);

    // A second approach while the monster lives makes no second one.
    p->SpwanEnemy();
    EXPECT_EQ(p->enemy.get(), e);
}

// The two def25 rows differ only in dropStone: without stones the coins go from 270 to 675, which
// is 2.5 times as many.
INSTANTIATE_TEST_SUITE_P(Types, SpawnerSpawnTest,
                         ::testing::Values(SpawnCase{"def25", EnemyType::def, 25, true, 1.0f, 270},
                                           SpawnCase{"def25NoStone", EnemyType::def, 25, false, 1.0f, 675},
                                           SpawnCase{"elite7", EnemyType::elite, 7, true, 1.35f, 350},
                                           SpawnCase{"boss12", EnemyType::boss, 12, true, 1.85f, 18100}),
                         [](const auto& info) { return std::string(info.param.name); });

// One catalogue record serves both points; each monster keeps its own point's level and type.
TEST_F(SpawnerTest, PointsSharingARecordKeepTheirOwnLevelAndType) {
    // Neither point names a monster, so both fall back to record 1007. Both monsters are alive
    // before anything is checked, so a level or type written into the shared record by the second
    // spawn would show up on the first.
    PlaceRooms({.points = {{.level = 4, .type = EnemyType::def}, {.level = 9, .type = EnemyType::elite}}});
    ASSERT_NE(Point(0), nullptr);
    ASSERT_NE(Point(1), nullptr);
    Point(0)->SpwanEnemy();
    Point(1)->SpwanEnemy();
    ASSERT_NE(Point(0)->enemy.get(), nullptr);
    ASSERT_NE(Point(1)->enemy.get(), nullptr);
    EXPECT_EQ(Point(0)->enemy->level, 4);
    EXPECT_EQ(Point(0)->enemy->GetEnemyType(), EnemyType::def);
    EXPECT_EQ(Point(1)->enemy->level, 9);
    EXPECT_EQ(Point(1)->enemy->GetEnemyType(), EnemyType::elite);
}

// The delay is the expected wait in game seconds; roomLevel is the room's unlock level, against
// which the hero's level is weighed.
struct RespawnCase {
    const char* name;
    EnemyType type;
    int heroLevel;
    int roomLevel;
    double delay;
};

class SpawnerRespawnTest : public SpawnerTest, public ::testing::WithParamInterface<RespawnCase> {};

TEST_P(SpawnerRespawnTest, KillDropsAndRespawnsAfterTheRoomsDelay) {
    const RespawnCase& c = GetParam();
    SetInfo::PlayerLevel.Set(c.heroLevel);
    PlaceRooms({.unlockLevel = c.roomLevel,
                .points = {{.level = 12, .type = c.type}},
                .relifeDef = 30,
                .relifeElite = 60});
    EnemySpwaner* p = Point();
    ASSERT_NE(p, nullptr);
    p->SpwanEnemy();
    Kill(*p);
    EXPECT_EQ(p->enemy.get(), nullptr);
    // Coins are summed over the dropped entries, so the check holds however many pickups the
    // amount is split into.
    EXPECT_EQ(CoinsDropped(), p->drop_Coin);
    EXPECT_GT(p->drop_Coin, 0);

    // The two waits bracket the delay: still empty half a second before it, back by half a second
    // after. The slack also absorbs the frame that Kill() runs.
    Seconds(c.delay - 0.5);
    EXPECT_EQ(p->enemy.get(), nullptr) << "back too early";
    Seconds(1.0);
    ASSERT_NE(p->enemy.get(), nullptr) << "not back after " << c.delay << " s";
    EXPECT_EQ(p->enemy->level, 12);
    EXPECT_FALSE(p->enemy->isDie);
}

// The room's delay doubles while the hero is below its unlock level plus 3. With room level 20, a
// hero at 22 waits 2 * 30 = 60 s and one at 23 waits 30 s; for elites the base is 60 s, so 120 or
// 60.
INSTANTIATE_TEST_SUITE_P(Delays, SpawnerRespawnTest,
                         ::testing::Values(RespawnCase{"heroBelowRoomPlus3", EnemyType::def, 22, 20, 60},
                                           RespawnCase{"heroAtRoomPlus3", EnemyType::def, 23, 20, 30},
                                           RespawnCase{"eliteSlow", EnemyType::elite, 0, 5, 120},
                                           RespawnCase{"eliteFast", EnemyType::elite, 30, 5, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

// A room the hero left holds no monster, and one that respawns while he is away waits for him.
TEST_F(SpawnerTest, LeftRoomHoldsNoMonsterAndRespawnWaitsForTheHero) {
    // Level 50 is well past the default unlock level of 1 plus 3, so the 5 s delay is not doubled
    // and the 10 s wait below clearly outlasts it.
    SetInfo::PlayerLevel.Set(50);
    PlaceRooms({.points = {{.level = 3}}, .relifeDef = 5});
    EnemySpwaner* p = Point();
    ASSERT_NE(p, nullptr);
    p->SpwanEnemy();
    Kill(*p);
    p->DestoryEnemy();
    EXPECT_FALSE(p->gameObject().activeSelf());
    Seconds(10);
    EXPECT_EQ(p->enemy.get(), nullptr);
    p->SpwanEnemy();
    EXPECT_NE(p->enemy.get(), nullptr);

    // Keep the monster's pointer now, because DestoryEnemy clears the point's own reference; the
    // pooled object is still there to be inspected after the frame.
    Enemy* e = p->enemy.get();
    p->DestoryEnemy();
    EXPECT_EQ(p->enemy.get(), nullptr);
    engine->Frame();
    EXPECT_FALSE(e->gameObject().activeSelf()) << "the monster went back to the pool";

    p->SpwanEnemy();
    p->PauseSpwan(true);
    p->DestoryEnemy();
    EXPECT_NE(p->enemy.get(), nullptr) << "a held point keeps its monster";
}

// Each test starts with a living level 12 boss on the room's single point and a 300 s countdown
// ahead of its return.
class SpawnerBossTest : public SpawnerTest {
protected:
    void SetUp() override {
        PlaceRooms({.points = {{.level = 12, .type = EnemyType::boss}}, .relifeBoss = 300});
        ASSERT_NE(Point(), nullptr);
        Point()->SpwanEnemy();
        ASSERT_NE(Point()->enemy.get(), nullptr);
    }
    // A missing label and one switched off anywhere up its hierarchy both read as "(hidden)", so
    // the text is compared only when it would show.
    std::string Label() {
        platform::TextMesh* label = Point()->meshText.get();
        return label && label->gameObject().activeInHierarchy() ? label->text : "(hidden)";
    }
};

TEST_F(SpawnerBossTest, KillSavesTheMomentAndCountsDown) {
    EnemySpwaner* p = Point();
    Kill(*p);
    EXPECT_TRUE(store->HasKey(save_keys::BossTimer(p->dropID)));
    EXPECT_EQ(save_keys::BossTimer(p->dropID), "Kaltor_RecordTimer_LastTime_301007");
    EXPECT_EQ(Label(), "Next Boss\r\n05:00");
    EXPECT_EQ(chests, std::vector<bool>{true});
    // The extra 0.05 s carries the run past the tick at one second. With the 299 s that follow,
    // 300.05 s of game time have gone by, just beyond the whole countdown.
    Seconds(1.05);
    EXPECT_EQ(Label(), "Next Boss\r\n04:59");
    Seconds(299);
    EXPECT_NE(p->enemy.get(), nullptr) << "the boss is back when the countdown ends";
    EXPECT_EQ(Label(), "(hidden)");
}

// Leaving and coming back while the countdown runs keeps one countdown at one tick a second.
TEST_F(SpawnerBossTest, ComingBackDuringTheCountdownKeepsOneCountdown) {
    EnemySpwaner* p = Point();
    Kill(*p);
    // Both clocks move together, so the timer should be 298 whether it was ticked down or worked
    // out again from the saved kill.
    clock->Advance(2);
    Seconds(2.05);
    EXPECT_EQ(p->timer, 298);
    p->DestoryEnemy();
    p->SpwanEnemy();
    p->DestoryEnemy();
    p->SpwanEnemy();
    EXPECT_EQ(p->timer, 298);
    clock->Advance(10);
    // If each return had started a further countdown, these ten seconds would take more than 10
    // off the timer.
    Seconds(10);
    EXPECT_EQ(p->timer, 288) << "one tick a second";
    EXPECT_EQ(p->enemy.get(), nullptr);
}

// A boss killed within the last second is still counting down, in this run and after a restart.
TEST_F(SpawnerBossTest, KillLessThanASecondOldStillCounts) {
    EnemySpwaner* p = Point();
    Kill(*p);
    p->DestoryEnemy();
    p->SpwanEnemy();
    EXPECT_EQ(p->enemy.get(), nullptr);
    EXPECT_EQ(p->timer, 300);

    // After 0.4 s there are 299.6 s left, which must show as 300: the remainder is rounded up to
    // whole seconds.
    Restart(0.4);
    Point()->SpwanEnemy();
    EXPECT_EQ(Point()->enemy.get(), nullptr);
    EXPECT_EQ(Point()->timer, 300);
}

// The remaining seconds are checked only when the boss is not back yet.
struct ClosedCase {
    const char* name;
    double closedSeconds;
    bool bossBack;
    int remaining;
};

class SpawnerClosedGameTest : public SpawnerBossTest, public ::testing::WithParamInterface<ClosedCase> {};

TEST_P(SpawnerClosedGameTest, CountdownRunsWhileTheGameIsClosed) {
    const ClosedCase& c = GetParam();
    Kill(*Point());
    Restart(c.closedSeconds);
    // Fetch the point after Restart(), since the earlier one went away with the old engine.
    EnemySpwaner* p = Point();
    p->SpwanEnemy();
    if (c.bossBack) {
        EXPECT_NE(p->enemy.get(), nullptr);
        EXPECT_EQ(Label(), "(hidden)");
        return;
    }
    EXPECT_EQ(p->enemy.get(), nullptr);
    EXPECT_EQ(p->timer, c.remaining);
    EXPECT_EQ(Label(), BossCountdownLabel(c.remaining));
    Seconds(c.remaining - 0.5);
    EXPECT_EQ(p->enemy.get(), nullptr);
    Seconds(1.0);
    EXPECT_NE(p->enemy.get(), nullptr);
}

// At 299.5 s closed, half a second is left and rounds up to 1, so the boss still waits; at exactly
// 300 nothing is left and it is back.
INSTANTIATE_TEST_SUITE_P(Closed, SpawnerClosedGameTest,
                         ::testing::Values(ClosedCase{"partOfTheCountdown", 120, false, 180},
                                           ClosedCase{"justShort", 299.5, false, 1},
                                           ClosedCase{"exactly", 300, true, 0},
                                           ClosedCase{"longPast", 5000, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The game coming back to the front after a while: the countdown jumps to the clock.
TEST_F(SpawnerBossTest, CatchingUpWithTheClock) {
    EnemySpwaner* p = Point();
    Kill(*p);
    // Only the wall clock moves here and no frame runs, so the change comes from CatchUpWithClock
    // alone: 300 - 100 = 200, then 350 s in total is past the end.
    clock->Advance(100);
    p->CatchUpWithClock();
    EXPECT_EQ(p->timer, 200);
    clock->Advance(250);
    p->CatchUpWithClock();
    EXPECT_NE(p->enemy.get(), nullptr);
}

// 3725 s is 62 minutes and 5 seconds; the hour is dropped, leaving 02:05. Negative input shows as
// zero.
TEST(BossCountdownLabelTest, MinutesAreShownModulo60) {
    EXPECT_EQ(BossCountdownLabel(300), "Next Boss\r\n05:00");
    EXPECT_EQ(BossCountdownLabel(3725), "Next Boss\r\n02:05");
    EXPECT_EQ(BossCountdownLabel(-4), "Next Boss\r\n00:00");
}

struct BrokenCase {
    const char* name;
    int monsterID;
    const char* named;  // what the report names
};

class SpawnerBrokenPointTest : public SpawnerTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(SpawnerBrokenPointTest, PointThatCannotBuildIsSkippedWithOneReport) {
    const BrokenCase& c = GetParam();
    // Drop what the rig's set-up logged, so that the count covers placement and the attempts
    // below.
    logged.clear();
    PlaceRooms({.points = {{.monsterID = c.monsterID, .level = 3}, {.level = 3}}});
    ASSERT_NE(Point(0), nullptr);
    EXPECT_FALSE(Point(0)->usable());
    // Repeated attempts to spawn and build must stay silent after the first report, or a broken
    // point would fill the log on each approach.
    for (int i = 0; i < 3; ++i) {
        Point(0)->SpwanEnemy();
        Point(0)->BuildTemp();
        engine->Frame();
    }
    EXPECT_EQ(Point(0)->enemy.get(), nullptr);
    const auto reports = std::count_if(logged.begin(), logged.end(), [&](const std::string& line) {
        return line.find("Spwaner_0") != std::string::npos;
    });
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [&](const std::string& line) {
        return line.find(c.named) != std::string::npos;
    }));

    Point(1)->SpwanEnemy();
    EXPECT_NE(Point(1)->enemy.get(), nullptr) << "the room's other points still work";
}

// 4242 has no record in the rig's catalogue. Record 1009 lists a weapon that exists before the
// missing one, so a single missing weapon is enough to rule the point out.
INSTANTIATE_TEST_SUITE_P(Missing, SpawnerBrokenPointTest,
                         ::testing::Values(BrokenCase{"record", 4242, "not in the catalogue"},
                                           BrokenCase{"model", 1008, "Enemy/Models/NoSuchModel"},
                                           BrokenCase{"weapon", 1009, "Enemy/Weapon/NoSuchWeapon"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NewRoomCase {
    const char* name;
    int saved;
    int unlocked;
    int expected;
};

class SpawnerNewRoomTest : public SpawnerTest, public ::testing::WithParamInterface<NewRoomCase> {};

// The expected value is the larger of the saved room and the unlocked count: saved 5 with 3 open
// stays 5, saved 2 with 4 open becomes 4. Restart() places the same room and unlock list again,
// which must leave the result as it was.
TEST_P(SpawnerNewRoomTest, RestartNeverLowersTheNewestRoom) {
    const NewRoomCase& c = GetParam();
    SetInfo::NewRoomID.Set(c.saved);
    PlaceRooms({}, c.unlocked);
    EXPECT_EQ(SetInfo::NewRoomID(), c.expected);
    Restart(1);
    EXPECT_EQ(SetInfo::NewRoomID(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rooms, SpawnerNewRoomTest,
                         ::testing::Values(NewRoomCase{"fresh", 1, 1, 1}, NewRoomCase{"threeOpen", 1, 3, 3},
                                           NewRoomCase{"doorsCountedMore", 5, 3, 5},
                                           NewRoomCase{"listShowsMore", 2, 4, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// The hero turns back while the room is still waking its points: the rest stay empty.
TEST_F(SpawnerTest, SpawnRoutineStopsWhenTheRoomBecomesFar) {
    PlaceRooms({.points = {{.level = 2}, {.level = 2}, {.level = 2}}});
    bool near = true;
    std::vector<platform::Ref<EnemySpwaner>> points = manager->placed.front().points;
    // The routine holds near by reference, so changing it later reaches the run in progress. The
    // first point is filled before StartRoutine returns, with no frame in between.
    manager->StartRoutine(SpawnPointsInTurn(points, [&] { return near; }));
    EXPECT_NE(Point(0)->enemy.get(), nullptr);
    near = false;
    // Empty the first point too, so that any monster found after the wait must have come from the
    // routine carrying on.
    for (size_t i = 0; i < points.size(); ++i) points[i]->DestoryEnemy();
    Seconds(1);
    for (size_t i = 0; i < points.size(); ++i) EXPECT_EQ(Point(i)->enemy.get(), nullptr) << "point " << i;

    near = true;
    // DestoryEnemy left the point objects inactive, so switch them on before the second run, where
    // one second is enough to wake all three in turn.
    for (size_t i = 0; i < points.size(); ++i) Point(i)->gameObject().SetActive(true);
    manager->StartRoutine(SpawnPointsInTurn(points, [&] { return near; }));
    Seconds(1);
    for (size_t i = 0; i < points.size(); ++i) EXPECT_NE(Point(i)->enemy.get(), nullptr) << "point " << i;
}

}  // namespace
}  // namespace kaltor::enemy_tests
