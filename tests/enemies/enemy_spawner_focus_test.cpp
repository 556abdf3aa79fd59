// A boss point when the game comes back to the front: its countdown, which ticks in game time, jumps
// to what the wall clock says since the saved kill.
#include "enemies/enemy_spawner_rig.h"

#include "platform/render/text_mesh.h"

#include <gtest/gtest.h>

#include <string>

namespace kaltor::enemy_tests {
namespace {

class SpawnerFocusTest : public SpawnerTest {
protected:
    void SetUp() override {
        PlaceRooms({.points = {{.level = 12, .type = EnemyType::boss}, {.level = 3}}, .relifeBoss = 300});
        ASSERT_NE(Point(), nullptr);
        Point()->SpwanEnemy();
        ASSERT_NE(Point()->enemy.get(), nullptr);
    }
    std::string Label() {
        platform::TextMesh* label = Point()->meshText.get();
        return label && label->gameObject().activeInHierarchy() ? label->text : "(hidden)";
    }
    // The game sits in the background while the wall clock moves on by `seconds`, without a frame.
    void Away(double seconds) {
        engine->NotifyApplicationFocus(false);
        clock->Advance(seconds);
        engine->NotifyApplicationFocus(true);
    }
};

TEST_F(SpawnerFocusTest, CountdownCatchesUpWhenTheGameComesBack) {
    EnemySpwaner* p = Point();
    Kill(*p);
    Seconds(1.05);  // game time only: the test's wall clock stands still
    ASSERT_EQ(p->timer, 299);
    Away(100);
    EXPECT_EQ(p->timer, 200) << "300 less the 100 wall-clock seconds since the kill";
    EXPECT_EQ(Label(), BossCountdownLabel(200));
    EXPECT_EQ(p->enemy.get(), nullptr);
    Seconds(3.05);
    EXPECT_EQ(p->timer, 197) << "it goes on ticking from there, once a second";
    Away(250);
    EXPECT_NE(p->enemy.get(), nullptr) << "past the countdown the boss is back at once";
    EXPECT_EQ(Label(), "(hidden)");
    Seconds(2);
    EXPECT_NE(p->enemy.get(), nullptr);
}

TEST_F(SpawnerFocusTest, LosingFocusAloneAndALiveBossChangeNothing) {
    EnemySpwaner* p = Point();
    Enemy* boss = p->enemy.get();
    Away(5000);
    EXPECT_EQ(p->enemy.get(), boss) << "a live boss stays as it is";
    Kill(*p);
    engine->NotifyApplicationFocus(false);
    clock->Advance(100);
    EXPECT_EQ(p->timer, 300) << "nothing catches up while the game is in the background";
    engine->NotifyApplicationFocus(true);
    EXPECT_EQ(p->timer, 200);
}

// Coming back within a second of the kill: the countdown is whole, the boss does not return at once.
TEST_F(SpawnerFocusTest, BossKilledJustBeforeTheGameCameBackKeepsCounting) {
    EnemySpwaner* p = Point();
    Kill(*p);
    Away(0.4);
    EXPECT_EQ(p->enemy.get(), nullptr);
    EXPECT_EQ(p->timer, 300);
    EXPECT_EQ(Label(), BossCountdownLabel(300));
}

TEST_F(SpawnerFocusTest, SleepingPointCatchesUpAndItsBossAwaitsTheHero) {
    EnemySpwaner* p = Point();
    Kill(*p);
    p->DestoryEnemy();  // the hero left the room: the point sleeps, its countdown runs on
    Away(120);
    EXPECT_EQ(p->timer, 180);
    Away(400);
    EXPECT_EQ(p->enemy.get(), nullptr) << "a sleeping point makes no monster";
    EXPECT_TRUE(p->canCreat);
    p->SpwanEnemy();
    EXPECT_NE(p->enemy.get(), nullptr) << "the boss is there when the hero comes back";
}

TEST_F(SpawnerFocusTest, NormalPointsIgnoreTheFocus) {
    EnemySpwaner* normal = Point(1);
    ASSERT_NE(normal, nullptr);
    normal->SpwanEnemy();
    ASSERT_NE(normal->enemy.get(), nullptr);
    Kill(*normal);
    Away(5000);
    EXPECT_EQ(normal->enemy.get(), nullptr) << "a normal monster comes back on its game-time delay";
}

}  // namespace
}  // namespace kaltor::enemy_tests
