#include "combat/debuff.h"

#include "core/debuff_target.h"
#include "core/i_take_damage.h"

#include "platform/log.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "support/captured_log.h"
#include "support/scene_rig.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace kaltor {
namespace {

using platform::GameObject;

// A monster reduced to what its effects touch: it walks along x at its move speed, counts the hits
// it takes and passes slows (halved for a boss) and poison to its two effect objects.
class FakeMonster : public platform::Component, public ITakeDamage, public DebuffTarget {
public:
    // The time is the engine's exact clock at the moment of the hit, so tests can check when a
    // tick landed as well as how many there were.
    struct Hit {
        double time;
        int hit;
        bool crit;
    };
    bool isBoss = false;
    // The base that slows are computed from. Effects overwrite moveSpeed but not this, so the full
    // speed can be restored afterwards.
    float maxSpeed = 4;
    float moveSpeed = 4;
    float animatorSpeed = 1;
    std::vector<Hit> hits;
    // Not owned: the fixture points these at components on the monster's children. They must be
    // set before a slow, a poison or a reset, all of which use them unchecked.
    Debuff* ice = nullptr;
    Debuff* poison = nullptr;

    EnemyType GetEnemyType() const override { return isBoss ? EnemyType::boss : EnemyType::def; }
    EnemyAttackType GetAttackType() const override { return EnemyAttackType::combat; }
    EnemyMoveType GetMoveType() const override { return EnemyMoveType::ground; }
    void MinusSpeed(float minus, float timer) override {
        ice->InitIce(gameObject(), isBoss ? minus / 2 : minus, timer);
    }
    void PoisonMinus(float hurt, float rate, float timer) override {
        poison->InitPoison(gameObject(), hurt, rate, timer);
    }
    // Hits are recorded without taking health, so the monster cannot die partway through a poison.
    void TakeDamage(int hit, bool crit) override { hits.push_back({time().timeExact(), hit, crit}); }
    void SecKill() override {}
    void HitBack(const platform::Vec3&) override {}

    float DebuffMaxSpeed() const override { return maxSpeed; }
    void SetDebuffMoveSpeed(float speed) override { moveSpeed = speed; }
    void SetDebuffAnimatorSpeed(float speed) override { animatorSpeed = speed; }
    // Asks about the hierarchy, so an inactive parent counts as well as the monster's own switch.
    bool IsDebuffTargetActive() const override { return gameObject().activeInHierarchy(); }

    // As the pool does when it hands the monster out again.
    void OnReset() {
        ice->ReSetStatus();
        poison->ReSetStatus();
        // Set after the effects are reset, so the monster ends at full speed whether or not ice
        // was running.
        moveSpeed = maxSpeed;
        hits.clear();
    }

protected:
    // Moving by the current speed lets tests measure a slow as distance covered, beyond reading
    // the stored number.
    void Update() override { transform().Translate({moveSpeed * time().deltaTime(), 0, 0}); }
};

struct DebuffTest : ::testing::Test, testing::SceneRig {
    FakeMonster* monster = nullptr;
    platform::ParticleSystem* poisonFX = nullptr;

    DebuffTest() : SceneRig({.content = false}) {
        engine.scene().Build("Monster", [&](GameObject& root) {
            monster = &root.AddComponent<FakeMonster>();
            for (DebuffType type : {DebuffType::Ice, DebuffType::Poison}) {
                GameObject& effect = engine.scene().CreateObject(type == DebuffType::Ice ? "Ice" : "Poison",
                                                                 &root.transform());
                Debuff& debuff = effect.AddComponent<Debuff>();
                debuff.type = type;
                if (type == DebuffType::Poison) {
                    poisonFX = &effect.AddComponent<platform::ParticleSystem>();
                    // With automatic play and looping off, a playing system is evidence that a
                    // poison tick started it.
                    poisonFX->settings.playOnAwake = false;
                    poisonFX->settings.loop = false;
                    debuff.poisonFX = poisonFX;
                    monster->poison = &debuff;
                } else {
                    monster->ice = &debuff;
                }
                // Switched off once fully wired. InitIce and InitPoison turn the object on, which
                // the tests check through activeSelf.
                effect.SetActive(false);
            }
        });
        engine.Frame();
    }
    float X() const { return monster->transform().position().x; }
};

TEST_F(DebuffTest, IceSlowsMovementAndAnimationsForItsDuration) {
    struct Case {
        bool boss;
        float minus;
        float slowedSpeed;  // of the base 4
    };
    // The slowed speed is 4 * (1 - minus), with minus halved for a boss. A full slow stops a
    // normal monster, leaves a boss at 4 * 0.5 = 2, and a slow of 0.25 leaves 3.
    for (Case c : {Case{false, 1, 0}, Case{true, 1, 2}, Case{false, 0.25f, 3}}) {
        monster->OnReset();
        monster->isBoss = c.boss;
        monster->MinusSpeed(c.minus, 1);
        EXPECT_TRUE(monster->ice->iceing);
        EXPECT_TRUE(monster->ice->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(monster->moveSpeed, c.slowedSpeed) << "boss " << c.boss;
        // The animation speed under ice is one constant, whatever the strength of the slow.
        EXPECT_FLOAT_EQ(monster->animatorSpeed, kIcedAnimatorSpeed);
        float start = X();
        engine.RunSeconds(0.9);
        EXPECT_NEAR(X() - start, c.slowedSpeed * 0.9f, 1e-3f) << "boss " << c.boss;
        EXPECT_TRUE(monster->ice->iceing);
        // Brings the total to 1.05 s, just past the one-second duration, with room for frame
        // rounding.
        engine.RunSeconds(0.15);
        EXPECT_FALSE(monster->ice->iceing);
        EXPECT_FLOAT_EQ(monster->moveSpeed, 4);
        EXPECT_FLOAT_EQ(monster->animatorSpeed, 1);
        EXPECT_FALSE(monster->ice->gameObject().activeSelf()) << "the effect shows only while it runs";
    }
}

TEST_F(DebuffTest, IceAgainDuringIceExtendsItWithoutChangingTheSpeed) {
    monster->MinusSpeed(0.5f, 1);
    engine.RunSeconds(0.5);
    // On its own this would slow the monster to 0.4. Only the time is taken over: the ice now ends
    // 1 s from here, at 1.5 s, so it still holds at 1.3 s and is gone at 1.6 s.
    monster->MinusSpeed(0.9f, 1);
    EXPECT_FLOAT_EQ(monster->moveSpeed, 2) << "the strength of the first ice stays";
    engine.RunSeconds(0.8);  // past the end of the first ice
    EXPECT_TRUE(monster->ice->iceing);
    EXPECT_FLOAT_EQ(monster->moveSpeed, 2);
    engine.RunSeconds(0.3);
    EXPECT_FALSE(monster->ice->iceing);
    EXPECT_FLOAT_EQ(monster->moveSpeed, 4);
}

TEST_F(DebuffTest, PoisonHitsAtItsRateUntilItsTimeRunsOut) {
    double start = engine.time().timeExact();
    // The rate is the number of seconds between ticks, and the first tick waits one full interval
    // instead of landing at once.
    monster->PoisonMinus(4.9f, 1, 3);
    EXPECT_TRUE(monster->poison->poisoning);
    engine.RunSeconds(0.95);
    EXPECT_TRUE(monster->hits.empty());
    engine.RunSeconds(0.1);
    ASSERT_EQ(monster->hits.size(), 1u);
    EXPECT_TRUE(poisonFX->isPlaying()) << "each tick shows the effect";
    engine.RunSeconds(3);
    ASSERT_GE(monster->hits.size(), 2u);
    // Rate 1 and duration 3 put the third tick right at the end, where frame rounding decides
    // whether it lands, so both counts are accepted.
    ASSERT_LE(monster->hits.size(), 3u) << "a third tick only when the last frame reaches it";
    for (std::size_t i = 0; i < monster->hits.size(); ++i) {
        // Each tick restarts the clock on the frame it lands, so ticks may drift a frame each.
        EXPECT_NEAR(monster->hits[i].time - start, 1.0 + static_cast<double>(i), 0.06) << "tick " << i;
        EXPECT_EQ(monster->hits[i].hit, 4) << "the damage is cut to a whole number";
        EXPECT_FALSE(monster->hits[i].crit);
    }
    EXPECT_FALSE(monster->poison->poisoning);
    EXPECT_FALSE(monster->poison->gameObject().activeSelf());
}

TEST_F(DebuffTest, PoisonAgainReplacesDamageRateAndTimeLeft) {
    monster->PoisonMinus(10, 1, 3);
    engine.RunSeconds(0.5);
    // Half a second of the old poison's clock has run, so the new one ticks at once, then every 0.2 s
    // until its half second is over.
    monster->PoisonMinus(2, 0.2f, 0.5f);
    engine.RunSeconds(1);
    std::vector<int> damage;
    for (const auto& h : monster->hits) damage.push_back(h.hit);
    // The first poison would have needed a full second for its 10 damage, so none of it lands. The
    // second hits at about 0, 0.2 and 0.4 s after it is applied; the next would come at 0.6 s,
    // past its 0.5 s.
    EXPECT_EQ(damage, (std::vector<int>{2, 2, 2}));
    EXPECT_FALSE(monster->poison->poisoning);
}

TEST_F(DebuffTest, AMonsterTakenAgainFromThePoolCanBeFrozenAndPoisonedAgain) {
    monster->MinusSpeed(1, 5);
    monster->PoisonMinus(3, 0.5f, 5);
    engine.RunSeconds(1.1);
    size_t hitsBefore = monster->hits.size();
    // Ticks at about 0.5 and 1.0 s. Both effects have almost four seconds left when the monster is
    // switched off, so the quiet that follows is not due to them running out.
    EXPECT_EQ(hitsBefore, 2u);
    monster->gameObject().SetActive(false);  // the pool collects the dead monster
    engine.RunSeconds(2);
    EXPECT_EQ(monster->hits.size(), hitsBefore) << "no poison while out of play";

    monster->gameObject().SetActive(true);
    // Clears the recorded hits too, which is why the new poison's first hit is found at index 0
    // below.
    monster->OnReset();
    EXPECT_FALSE(monster->ice->iceing);
    EXPECT_FALSE(monster->poison->poisoning);
    EXPECT_FALSE(monster->ice->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(monster->animatorSpeed, 1);

    monster->MinusSpeed(0.5f, 1);
    monster->PoisonMinus(7, 0.5f, 1);
    EXPECT_FLOAT_EQ(monster->moveSpeed, 2);
    EXPECT_FLOAT_EQ(monster->animatorSpeed, kIcedAnimatorSpeed);
    engine.RunSeconds(0.55);
    ASSERT_EQ(monster->hits.size(), 1u);
    EXPECT_EQ(monster->hits[0].hit, 7);
    // Now 1.15 s after the new ice began, so its one second is over and the base speed is back.
    engine.RunSeconds(0.6);
    EXPECT_FLOAT_EQ(monster->moveSpeed, 4);
}

TEST_F(DebuffTest, ResetDuringIceLiftsTheSlowAtOnce) {
    monster->MinusSpeed(0.75f, 10);
    EXPECT_FLOAT_EQ(monster->moveSpeed, 1);
    // Nearly the whole ten seconds remain, so the speed returns through the reset and not through
    // the timer. The half second that follows shows that nothing applies the slow again.
    monster->ice->ReSetStatus();
    EXPECT_FLOAT_EQ(monster->moveSpeed, 4);
    EXPECT_FLOAT_EQ(monster->animatorSpeed, 1);
    EXPECT_FALSE(monster->ice->iceing);
    engine.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(monster->moveSpeed, 4);
}

TEST_F(DebuffTest, AnObjectThatIsNoMonsterIsLeftAlone) {
    GameObject& rock = engine.scene().CreateObject("Rock");
    // Created after the rock, so the two lines counted below come from the two refused calls, one
    // each.
    platform::testing::CapturedLog log;
    // The rock has no component that could take a slow or damage. The effect must refuse it, leave
    // its flag down and name the object in the log.
    monster->ice->InitIce(rock, 1, 1);
    monster->poison->InitPoison(rock, 1, 1, 1);
    EXPECT_FALSE(monster->ice->iceing);
    EXPECT_FALSE(monster->poison->poisoning);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].text.find("Rock"), std::string::npos);
}

}  // namespace
}  // namespace kaltor
