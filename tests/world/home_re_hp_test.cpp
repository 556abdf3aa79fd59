/*
 * Drives the heal zone through simulated time and checks its growth, the size and rhythm of its
 * heals, and who sets them off. Start builds the zone and the hero and must run before In or Out,
 * which move the hero across its edge. Heals reach the tests through the controller's showHeal
 * callback, which appends each amount to a shared list, so both amounts and beats can be counted.
 */
#include "world/home_re_hp.h"

#include <gtest/gtest.h>

#include <vector>

#include "combat/player_controller.h"
#include "core/game_manager_fixture.h"

#include "platform/physics/shape_colliders.h"
#include "platform/scene/transform.h"

namespace kaltor::testing {
namespace {

using platform::Vec3;

const Vec3 kZoneAt{10, 0, 0};

// The heal zone from its content template, and a hero with a solid body whose heals are noted.
class HomeReHpTest : public GameManagerTest {
protected:
    void Start(int hpMax) {
        SetInfo::HP_Max.Set(hpMax);
        const platform::ContentLoadReport report = LoadTemplates({ContentTemplate("World/HealZone")});
        ASSERT_TRUE(report.ok()) << report.problems.front();

        hero->AddComponent<platform::SphereCollider>().radius = 0.5f;
        player = &hero->AddComponent<PlayerController>();
        player->feedback.showHeal = [this](int add) { heals.push_back(add); };
        player->feedback.updateBar = [](int, int) {};
        zoneObject = engine.scene().Instantiate("World/HealZone", kZoneAt, platform::kIdentityRotation);
        ASSERT_NE(zoneObject, nullptr);
        zone = zoneObject->GetComponent<HomeReHp>();
        ASSERT_NE(zone, nullptr);
        Seconds(1.1);  // grown in
        heals.clear();
    }
    void In() {
        // Setting the position only moves the transform; the wait lets a fixed step report the
        // contact.
        hero->transform().SetPosition(kZoneAt);
        Seconds(0.03);
    }
    void Out() {
        hero->transform().SetPosition({-10, 0, 0});
        Seconds(0.03);
    }

    PlayerController* player = nullptr;
    platform::GameObject* zoneObject = nullptr;
    HomeReHp* zone = nullptr;
    std::vector<int> heals;
};

TEST_F(HomeReHpTest, GrowsFromNothingToFifteenInASecond) {
    Start(600);
    // Start has already let the zone grow, so switching it off and on restarts the growth from
    // zero.
    zoneObject->SetActive(false);
    zoneObject->SetActive(true);
    EXPECT_EQ(zoneObject->transform().localScale(), Vec3(0.0f));
    Seconds(0.5);
    const float half = zoneObject->transform().localScale().x;
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, kHealZoneScale);
    Seconds(0.6);
    EXPECT_EQ(zoneObject->transform().localScale(), Vec3(kHealZoneScale));
}

TEST_F(HomeReHpTest, HealsThirtyPercentOfTheMaximumCutToWholePointsEverySecond) {
    struct Case {
        int hpMax;
        int beat;
    };
    // The fraction is dropped: 30% of 1001 is 300.3 and gives 300, 30% of 7 is 2.1 and gives 2.
    for (Case c : {Case{600, 180}, Case{1001, 300}, Case{7, 2}}) {
        SCOPED_TRACE(c.hpMax);
        SetInfo::HP_Max.Set(c.hpMax);
        EXPECT_EQ(HomeReHp::HealAmount(), c.beat);
    }
    Start(1001);
    player->curryHp = 1;
    In();
    // The first beat falls on entry and the next two about one and two seconds later, so 1 + 3 *
    // 300 = 901.
    Seconds(2.5);
    EXPECT_EQ(heals, (std::vector<int>{300, 300, 300}));
    EXPECT_EQ(player->curryHp, 901);
    Out();
    Seconds(3);
    EXPECT_EQ(heals.size(), 3u);
    EXPECT_FALSE(zone->healing());
}

TEST_F(HomeReHpTest, AFullHeroIsNotHealed) {
    Start(600);
    ASSERT_EQ(player->curryHp, player->maxHP);
    In();
    Seconds(2.5);
    EXPECT_TRUE(heals.empty());
    EXPECT_TRUE(zone->healing());  // the zone keeps beating; the hero takes nothing
}

TEST_F(HomeReHpTest, SteppingOutAndBackInDuringABeatKeepsOneHealing) {
    Start(600);
    player->curryHp = 10;
    In();
    ASSERT_EQ(heals.size(), 1u);
    Out();
    In();
    // About 0.56 s after the first heal the next beat is not yet due; a second healing started by
    // the return would already have added one.
    Seconds(0.5);
    EXPECT_EQ(heals.size(), 1u);
    Seconds(0.6);
    EXPECT_EQ(heals.size(), 2u);
}

TEST_F(HomeReHpTest, OnlyTheHeroCounts) {
    Start(600);
    // A wounded hero, because at full health a wrongly triggered heal would leave the list empty
    // too.
    player->curryHp = 10;
    platform::GameObject& other = engine.scene().CreateObject("Monster");
    other.SetTag("Enemy");
    other.AddComponent<platform::SphereCollider>();
    other.transform().SetPosition(kZoneAt);
    Seconds(1.5);
    EXPECT_TRUE(heals.empty());
    EXPECT_FALSE(zone->relife);
}

}  // namespace
}  // namespace kaltor::testing
