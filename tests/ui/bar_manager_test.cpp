/*
 * Exercises the BarManager as the maker and pool of the life bars, name labels, hit numbers and
 * offline panel. Each test gets a fresh rig, asks the manager for an object, feeds it values
 * through Init or UpdateBar, and reads back the texts, fills, colours and active flags. Giving an
 * object back hides it and makes it a spare, so a later request may return the same one with its
 * old contents. Much of what is checked here follows from that: a reused object must be shown
 * again and reset, and must never have two owners.
 */
#include "ui/bars/bar_manager.h"

#include "ui/bar_rig.h"
#include "ui/bars/boss_bar.h"
#include "ui/bars/enemy_bar.h"
#include "ui/bars/enemy_bar_three_d.h"
#include "ui/bars/hero_bar.h"
#include "ui/bars/offline_bar.h"
#include "ui/hit_number.h"

#include "platform/render/material.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kaltor {
namespace {

using platform::GameObject;
using testing::BarRig;

// The reference is taken from the rig's manager, so rig has to stay declared before bars: members
// are initialised in the order of their declaration.
struct BarManagerTest : ::testing::Test {
    BarRig rig;
    BarManager& bars = *rig.manager;
};

// A null component counts as not shown, so a false result does not prove that the part exists.
bool Shown(const platform::Component* c) {
    return c && c->gameObject().activeSelf();
}

// A spare monster bar is handed out again only if two others stay in the list. Below that the
// manager makes a new one, numbered by how many were made so far rather than by how many are in
// use.
TEST_F(BarManagerTest, MonsterBarsReuseTheOldestSpareOnlyWhileTwoStayBehind) {
    std::vector<LifeBar*> first;
    for (int level : {3, 4, 5}) first.push_back(bars.GetEnemyBar(false, level));
    ASSERT_NE(first[0], nullptr);
    EXPECT_NE(first[0], first[1]);
    EXPECT_NE(first[1], first[2]);
    EXPECT_EQ(first[0]->gameObject().name(), "Enemy_0");
    EXPECT_EQ(first[2]->gameObject().name(), "Enemy_2");
    EXPECT_EQ(first[2]->transform().parent(), &bars.transform());
    auto* bar = dynamic_cast<EnemyBar*>(first[1]);
    ASSERT_NE(bar, nullptr) << "the monster bar template makes overlay bars";
    EXPECT_EQ(bar->level->text, "4");
    EXPECT_TRUE(Shown(bar));

    // Delete both hides a bar and puts it among the spares, in the order of the calls, which is
    // why the first one deleted counts as the oldest.
    for (LifeBar* b : first) b->Delete();
    for (LifeBar* b : first) EXPECT_FALSE(b->gameObject().activeSelf());

    LifeBar* fourth = bars.GetEnemyBar(false, 7);
    EXPECT_EQ(fourth, first[0]) << "the oldest spare, since three were spare";
    EXPECT_TRUE(Shown(fourth));
    EXPECT_EQ(dynamic_cast<EnemyBar*>(fourth)->level->text, "7");
    // Taking the fourth left two spares, so this request must make a new bar. It is named Enemy_3
    // because three were made before it; the reuse in between did not count.
    LifeBar* fifth = bars.GetEnemyBar(false, 8);
    for (LifeBar* b : first) EXPECT_NE(fifth, b) << "two spares always stay in the list";
    EXPECT_EQ(fifth->gameObject().name(), "Enemy_3");
}

// Calls Init again on a bar in use to stand for its next owner: the fill must return to 1 and the
// icon must go, whatever was left behind.
TEST_F(BarManagerTest, AReusedBarStartsFullWithoutItsOldIcon) {
    auto* bar = dynamic_cast<EnemyBar*>(bars.GetEnemyBar(false, 1));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->image->fill.amount, 1);
    bar->UpdateBar(0.25f);
    EXPECT_FLOAT_EQ(bar->image->fill.amount, 0.25f);
    // Fractions below zero are clamped, so damage beyond the last hit point leaves an empty bar
    // rather than a negative fill.
    bar->UpdateBar(-3.0f);
    EXPECT_FLOAT_EQ(bar->image->fill.amount, 0);
    bar->icon->gameObject().SetActive(true);
    bar->Init(2);
    EXPECT_FALSE(bar->icon->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(bar->image->fill.amount, 1);
}

// One call of UpdateBar with the given fraction, and the percentage text and image fill it must
// lead to.
struct ShareCase {
    float fraction;
    const char* text;
    float fill;
};

// The text and the fill come from the same fraction but differ in precision: 0.004 reads "0%"
// while the image still keeps its sliver of 0.004. A negative share gives zero in both.
TEST_F(BarManagerTest, BossBarShowsItsShareAsAWholePercentage) {
    BossBar* boss = bars.GetBossBar(true, 30);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->gameObject().name(), "Boss_0");
    EXPECT_EQ(boss->text->text, "100%");
    EXPECT_FLOAT_EQ(boss->image->fill.amount, 1);
    for (ShareCase c : {ShareCase{0.37f, "37%", 0.37f}, ShareCase{1, "100%", 1},
                        ShareCase{0.004f, "0%", 0.004f}, ShareCase{0, "0%", 0}, ShareCase{-0.2f, "0%", 0}}) {
        boss->UpdateBar(c.fraction);
        EXPECT_EQ(boss->text->text, c.text) << c.fraction;
        EXPECT_FLOAT_EQ(boss->image->fill.amount, c.fill) << c.fraction;
    }
}

// One class serves both ranks: the flag passed to GetBossBar chooses which of the two icons is
// shown and whether the scale is 1 or kEliteBarScale. Because a spare may go to either rank, these
// have to be set on each request and not just when the bar is made.
TEST_F(BarManagerTest, ElitesAndBossesDifferInIconAndSizeAndSpareBarsComeBackShown) {
    BossBar* boss = bars.GetBossBar(true, 1);
    BossBar* elite = bars.GetBossBar(false, 1);
    ASSERT_TRUE(boss && elite);
    EXPECT_TRUE(Shown(boss->iconBoss.get()));
    EXPECT_FALSE(Shown(boss->iconElite.get()));
    EXPECT_FLOAT_EQ(boss->transform().localScale().x, 1);
    EXPECT_TRUE(Shown(elite->iconElite.get()));
    EXPECT_FALSE(Shown(elite->iconBoss.get()));
    EXPECT_FLOAT_EQ(elite->transform().localScale().x, kEliteBarScale);
    EXPECT_FALSE(Shown(elite->icon.get()));

    // Three bars are drained to a tenth and given back in the order boss, elite, third. The next
    // request must return the first of them, with its text and fill back at full.
    BossBar* third = bars.GetBossBar(true, 1);
    for (BossBar* b : {boss, elite, third}) {
        b->UpdateBar(0.1f);
        b->Delete();
    }
    BossBar* again = bars.GetBossBar(true, 1);
    EXPECT_EQ(again, boss);
    EXPECT_TRUE(again->gameObject().activeSelf()) << "a spare boss bar must be shown again when handed out";
    EXPECT_EQ(again->text->text, "100%");
    EXPECT_FLOAT_EQ(again->image->fill.amount, 1);
    EXPECT_FLOAT_EQ(again->transform().localScale().x, 1) << "it was an elite's size before";
}

// The amounts a monster carries and its id, with the loot text and id text expected from them.
struct LootCase {
    int coin, gem, ston, id;
    const char* loot;
    const char* idText;
};

// Each amount above zero adds its letter and number, in the order coins, gems, stones: 10, 0, 3
// gives "c10s3". Zero and negative amounts add nothing, and an id of 0 or -1 leaves the id text
// empty.
TEST_F(BarManagerTest, LootTextNamesOnlyWhatTheMonsterCarries) {
    EnemyBar* normal = dynamic_cast<EnemyBar*>(bars.GetEnemyBar(false, 1));
    BossBar* boss = bars.GetBossBar(true, 1);
    ASSERT_TRUE(normal && boss);
    const LootCase cases[] = {
        {10, 0, 3, 0, "c10s3", ""}, {0, 0, 0, 0, "", ""},     {5, 2, 1, 601019, "c5g2s1", "601019"},
        {0, 4, 0, -1, "g4", ""},    {-3, -1, -2, 7, "", "7"},
    };
    // The same two bars go through the whole table, so each Init must also replace what the row
    // before it wrote, including with an empty text.
    for (const LootCase& c : cases) {
        EXPECT_EQ(LootText(c.coin, c.gem, c.ston), c.loot);
        normal->Init(1, c.coin, c.gem, c.ston, c.id);
        boss->Init(1, c.coin, c.gem, c.ston, c.id);
        EXPECT_EQ(normal->coinText->text, c.loot);
        EXPECT_EQ(boss->coinText->text, c.loot);
        EXPECT_EQ(normal->text_ID->text, c.idText);
        EXPECT_EQ(boss->text_ID->text, c.idText);
    }
    // The last row left the id 7 on the bar. Init without an id must clear it, or a reused bar
    // would show the id of another monster.
    normal->Init(1, 10, 0, 0);
    EXPECT_EQ(normal->text_ID->text, "") << "a bar shown without the id keeps no old one";
}

// The hero has a single bar held in playerBar, which GetHeroBar shows and returns. Its UpdateBar
// takes hit points and maximum instead of a fraction: 30 of 120 fills 0.25, while the text gives
// the current points.
TEST_F(BarManagerTest, TheLongHeroBarIsHiddenUntilAskedForThenFollowsTheHitPoints) {
    HeroBar* hero = bars.playerBar.get();
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE(hero->gameObject().activeSelf()) << "hidden when the manager is made";
    ASSERT_EQ(bars.GetHeroBar(), hero);
    EXPECT_TRUE(hero->gameObject().activeSelf());
    EXPECT_TRUE(hero->isLong);
    EXPECT_TRUE(Shown(hero->longBar.get()));
    EXPECT_TRUE(Shown(hero->longBack.get()));
    for (const auto& point : hero->points) EXPECT_FALSE(point->activeSelf());
    EXPECT_FLOAT_EQ(hero->longBar->fill.amount, 1);
    hero->UpdateBar(30, 120);
    EXPECT_FLOAT_EQ(hero->longBar->fill.amount, 0.25f);
    EXPECT_EQ(hero->text->text, "30");
    hero->UpdateBar(-5, 100);
    EXPECT_FLOAT_EQ(hero->longBar->fill.amount, 0);
    EXPECT_EQ(hero->text->text, "0");
    // A maximum of 0 must not be divided by; the bar is simply empty.
    hero->UpdateBar(10, 0);
    EXPECT_FLOAT_EQ(hero->longBar->fill.amount, 0) << "no maximum yet";

    // The hero bar is a LifeBar too and goes back through the same ReBack as the monster bars, so
    // it must not turn up as a monster's bar afterwards.
    bars.ReBack(*hero);
    EXPECT_FALSE(hero->gameObject().activeSelf());
    for (int i = 0; i < 4; ++i) EXPECT_NE(bars.GetEnemyBar(false, 1), static_cast<LifeBar*>(hero));
}

// Builds its own template as JSON text, with five images in each of the rows Points and Backs, and
// loads it through the rig. Points stand for the lives left and backs for the maximum.
TEST_F(BarManagerTest, ASegmentedHeroBarShowsOneSegmentALife) {
    std::string row;
    for (const char* name : {"Back", "Point"}) {
        std::string children;
        for (int i = 0; i < 5; ++i)
            children += std::string(i ? "," : "") + "{\"name\": \"" + name + std::to_string(i) +
                        "\", \"rect\": {\"size\": [20, 16]}, \"components\": [{\"type\": \"Image\"}]}";
        // Each row starts with a comma because it is appended after the Long child in the
        // template's list of children.
        row += ", {\"name\": \"" + std::string(name) + "s\", \"rect\": {}, \"children\": [" + children + "]}";
    }
    std::string text = R"({"name": "Segments", "rect": {"size": [120, 16]},
        "components": [{"type": "HeroBar", "isLong": false, "points": "Points", "backs": "Backs",
                        "longBar": "Long", "longBack": "LongBack"}],
        "children": [{"name": "LongBack", "components": [{"type": "Image"}]},
                     {"name": "Long", "components": [{"type": "Image"}]})" +
                       row + "]}";
    // The template has to be loaded under its path before Instantiate can find it; a mistake in
    // the JSON above shows up here as a reported problem.
    auto report = rig.templates->LoadTexts({{"Test/Segments", "Segments.json", text}});
    ASSERT_TRUE(report.ok()) << report.problems.front();
    GameObject* object = rig.engine.scene().Instantiate("Test/Segments", &bars.transform());
    ASSERT_NE(object, nullptr);
    HeroBar& hero = *object->GetComponent<HeroBar>();
    ASSERT_EQ(hero.points.size(), 5u);
    ASSERT_EQ(hero.backs.size(), 5u);
    // With isLong false the two long images are hidden as soon as the object is made, before Init
    // is called.
    EXPECT_FALSE(Shown(hero.longBar.get()));
    EXPECT_FALSE(Shown(hero.longBack.get()));

    // Draws a row as one character a segment, # for shown and . for hidden, so a wrong segment can
    // be seen from the failure message.
    auto shownOf = [](const std::vector<platform::ObjectRef>& row) {
        std::string s;
        for (const auto& o : row) s += o->activeSelf() ? '#' : '.';
        return s;
    };
    hero.Init(1);
    EXPECT_EQ(shownOf(hero.points), "#....");
    EXPECT_EQ(shownOf(hero.backs), "#....");
    // Two lives of four: points 0 and 1 are lit, and backs 0 to 3 mark the maximum.
    hero.UpdateBar(2, 4);
    EXPECT_EQ(shownOf(hero.points), "##...");
    EXPECT_EQ(shownOf(hero.backs), "####.");
    // A maximum of 9 exceeds the five segments, so the row stops at its end with all five backs
    // shown. No life left hides each point.
    hero.UpdateBar(0, 9);
    EXPECT_EQ(shownOf(hero.points), ".....");
    EXPECT_EQ(shownOf(hero.backs), "#####");
}

// 3723 seconds are 1 x 3600 + 2 x 60 + 3, hence "01:02:03". Hours do not wrap into days and grow
// past two digits when needed, as 360000 seconds show with "100:00:00". A negative time reads as
// zero.
TEST(OfflineTimerText, TwoDigitsEachForHoursMinutesAndSeconds) {
    struct Case {
        int seconds;
        const char* text;
    };
    for (Case c : {Case{0, "00:00:00"}, Case{59, "00:00:59"}, Case{61, "00:01:01"}, Case{3723, "01:02:03"},
                   Case{14400, "04:00:00"}, Case{360000, "100:00:00"}, Case{-65, "00:00:00"}})
        EXPECT_EQ(OfflineTimerText(c.seconds), c.text) << c.seconds;
}

TEST_F(BarManagerTest, OfflineBarShowsTheEarningsAndTheirTime) {
    OfflineBar* panel = bars.GetOffLineBar();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    // Called through the base class, so the text and seconds form of UpdateBar must reach the
    // offline panel's own version.
    LifeBar& asBar = *panel;
    asBar.UpdateBar("c3600", 3600);
    EXPECT_EQ(panel->text_Earnings->text, "c3600");
    EXPECT_EQ(panel->text_Timer->text, "01:00:00");
    // Delete keeps the panel for reuse: the next request returns the same object, shown again.
    panel->Delete();
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(bars.GetOffLineBar(), panel);
    EXPECT_TRUE(panel->gameObject().activeSelf());
}

// The colour follows from the name's text alone: "Lvl" is grey too, so neither a dot nor a level
// number is needed after the "Lv".
TEST_F(BarManagerTest, NameLabelsAreGreyForLockedCharacters) {
    struct Case {
        const char* name;
        platform::Color colour;
    };
    for (Case c :
         {Case{"Lv.12 Smith", kLockedNameColor}, Case{"Smith", kNameColor}, Case{"Lvl", kLockedNameColor}}) {
        platform::RectTransform* label = bars.getNpcName(c.name);
        ASSERT_NE(label, nullptr);
        auto* text = label->gameObject().GetComponent<platform::Text>();
        EXPECT_EQ(text->text, c.name);
        EXPECT_EQ(text->color, c.colour) << c.name;
        EXPECT_TRUE(label->gameObject().activeSelf());
        // Each label goes back before the next name is asked for, so a reused one may still carry
        // the last colour. The rows run grey, normal, grey to cover a change in both directions.
        bars.NPCNameReBack(*text);
    }
}

// One way of showing a number and what it must look like. The colour is a function because the two
// plain hits take theirs from the manager, which exists only once a test runs.
struct NumberCase {
    const char* what;
    std::function<Crit*(BarManager&, const platform::Transform&)> show;
    std::string text;
    float fontSize;
    std::function<platform::Color(const BarManager&)> colour;
    bool crit;
    float height;  // above the point given
};

// Hits on monsters are placed at the point given, while numbers about the hero take his transform
// and appear 2 above it. A critical hit differs by its "Crit" prefix, larger font and colour. A
// miss keeps the normal size but is also flagged isCrit.
TEST_F(BarManagerTest, EachKindOfHitNumberHasItsTextSizeAndColour) {
    GameObject& hero = rig.engine.scene().CreateObject("Player");
    hero.transform().SetPosition({1, 0, 2});
    const platform::Vec3 at = hero.transform().position();
    const NumberCase cases[] = {
        {"hit", [&](BarManager& m, auto&) { return m.ShowHurt(at, 12, 0); }, "12", 20,
         [](const BarManager& m) { return m.def; }, false, 0},
        {"critical", [&](BarManager& m, auto&) { return m.ShowHurtCrit(at, 14, 0); }, "Crit 14", 28,
         [](const BarManager& m) { return m.cirt; }, true, 0},
        {"hero hurt", [](BarManager& m, auto& t) { return m.ShowPlayerHurt(t, 7); }, "-7", 20,
         [](const BarManager&) {
             return platform::Color{1, 0, 0, 1};
         },
         false, 2},
        {"miss", [](BarManager& m, auto& t) { return m.ShowPlayerHurt(t, "Miss"); }, "Miss", 20,
         [](const BarManager&) {
             return platform::Color{1, 0.9215686f, 0.0156863f, 1};
         },
         true, 2},
        {"heal", [](BarManager& m, auto& t) { return m.ShowRelHP(t, 5); }, "+5", 20,
         [](const BarManager&) {
             return platform::Color{0, 1, 0, 1};
         },
         false, 2},
    };
    // No number is given back during the loop, so each row makes a new object and the names run
    // from Hurt_0 to Hurt_4.
    int made = 0;
    for (const NumberCase& c : cases) {
        Crit* number = c.show(bars, hero.transform());
        ASSERT_NE(number, nullptr) << c.what;
        EXPECT_EQ(number->gameObject().name(), "Hurt_" + std::to_string(made++)) << c.what;
        const platform::Text& label = *number->text;
        EXPECT_EQ(label.text, c.text) << c.what;
        EXPECT_FLOAT_EQ(label.fontSize, c.fontSize) << c.what;
        EXPECT_EQ(label.color, c.colour(bars)) << c.what;
        EXPECT_EQ(number->isCrit, c.crit) << c.what;
        EXPECT_FLOAT_EQ(number->trans.y, at.y + c.height) << c.what;
        EXPECT_FLOAT_EQ(number->trans.x, at.x) << c.what;
        EXPECT_TRUE(number->gameObject().activeSelf()) << c.what;
    }
    // If both colours were equal, the rows above could not tell whether a hit used the right one.
    EXPECT_NE(bars.def, bars.cirt) << "the template gives the two hits their own colours";
}

// Each kind of pooled object, with its give-back and a way to ask for one.
struct PoolCase {
    const char* what;
    std::function<platform::Component*(BarManager&)> take;
    // The give-back casts the component down to its real type without a check, so it must be
    // paired with the take of the same kind.
    std::function<void(BarManager&, platform::Component&)> giveBack;
};

// A second give-back of an object that is already spare must change nothing. If it were listed
// twice, two owners would write to the same bar or label.
TEST_F(BarManagerTest, AnObjectGivenBackTwiceGoesToOneOwnerOnly) {
    // Name labels are handed out as a RectTransform but given back as a Text, so the text is
    // looked up on the same object.
    auto text = [](platform::Component& c) -> platform::Text& {
        return *c.gameObject().GetComponent<platform::Text>();
    };
    const PoolCase cases[] = {
        {"hit number",
         [](BarManager& m) {
             return m.ShowHurt({0, 0, 0}, 1, 0);
         },
         [](BarManager& m, platform::Component& c) { m.HurtBack(static_cast<Crit&>(c)); }},
        {"name label (RebackName)", [](BarManager& m) { return m.getNpcName("Smith"); },
         [&](BarManager& m, platform::Component& c) { m.RebackName(text(c)); }},
        {"name label (NPCNameReBack)", [](BarManager& m) { return m.getNpcName("Smith"); },
         [&](BarManager& m, platform::Component& c) { m.NPCNameReBack(text(c)); }},
        {"offline bar", [](BarManager& m) { return m.GetOffLineBar(); },
         [](BarManager& m, platform::Component& c) { m.OfflineReBack(static_cast<OfflineBar&>(c)); }},
        {"monster bar", [](BarManager& m) { return m.GetEnemyBar(false, 1); },
         [](BarManager& m, platform::Component& c) { m.ReBack(static_cast<LifeBar&>(c)); }},
        {"boss bar", [](BarManager& m) { return m.GetBossBar(true, 1); },
         [](BarManager& m, platform::Component& c) { m.BossReBack(static_cast<BossBar&>(c)); }},
    };
    for (const PoolCase& c : cases) {
        // The first is given back twice, then two more, so that even the monster bars (which keep two
        // spares back) hand the first one out and then still have spares to hand out.
        std::vector<platform::Component*> spares;
        for (int i = 0; i < 3; ++i) spares.push_back(c.take(bars));
        ASSERT_NE(spares[0], nullptr) << c.what;
        c.giveBack(bars, *spares[0]);
        for (platform::Component* o : spares) c.giveBack(bars, *o);
        std::vector<GameObject*> owners;
        // For monster bars, a double entry would make four spares: the first bar would go out at
        // four and again at three, both above the two kept back. Listed once, it goes out at
        // three, and the other two requests make new bars.
        for (int i = 0; i < 3; ++i) {
            platform::Component* taken = c.take(bars);
            ASSERT_NE(taken, nullptr) << c.what;
            owners.push_back(&taken->gameObject());
        }
        // Compares game objects, not components, since the object is what the pool shares out.
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 3; ++j)
                EXPECT_NE(owners[i], owners[j]) << c.what << ": owners " << i << ", " << j;
    }
}

// These bars stand in the scene instead of on the overlay: the fill is a material property, and
// the bar is turned to match the camera's rotation.
TEST_F(BarManagerTest, WorldBarsFillThroughTheirOwnMaterialAndFaceTheCamera) {
    // The manager makes monster bars from the template named here, so it must be set before the
    // first request.
    bars.enemyBar = "UI/Bars/EnemyBarThreeD";
    auto* first = dynamic_cast<EnemyBarThreeD*>(bars.GetEnemyBar(false, 6));
    auto* second = dynamic_cast<EnemyBarThreeD*>(bars.GetEnemyBar(false, 2));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->gameObject().name(), "Enemy_0");
    EXPECT_EQ(first->level->text, "6");
    first->Init(6, 10, 0, 3);
    EXPECT_EQ(first->coinText->text, "c10s3");
    first->UpdateBar(0.4f);
    second->UpdateBar(-1.0f);
    // With a shared material the second bar's -1, clamped to 0, would overwrite the 0.4 of the
    // first.
    ASSERT_NE(first->material(), second->material());
    EXPECT_FLOAT_EQ(first->material()->GetFloat(kHealthProperty), 0.4f);
    EXPECT_FLOAT_EQ(second->material()->GetFloat(kHealthProperty), 0);
    platform::Quat eye = rig.cameraObject->transform().rotation();
    EXPECT_LT(platform::AngleDegrees(first->transform().rotation(), eye), 0.01f);
    // A world bar moves to the point itself, with no projection onto the canvas.
    ASSERT_TRUE(first->FollowWorldPoint({1, 2, 3}));
    EXPECT_NEAR(platform::Distance(first->transform().position(), {1, 2, 3}), 0, 1e-4f);
    first->Delete();
    EXPECT_FALSE(first->gameObject().activeSelf());
    ASSERT_EQ(bars.oldBars.size(), 1u);
    EXPECT_EQ(bars.oldBars.front().get(), first);
}

// An overlay bar is placed by projection: its pivot must land on the canvas point where the camera
// sees the world point.
TEST_F(BarManagerTest, ABarFollowsItsWorldPointOnTheScreen) {
    LifeBar* bar = bars.GetEnemyBar(false, 1);
    ASSERT_NE(bar, nullptr);
    for (platform::Vec3 world :
         {platform::Vec3(0, 0, 0), platform::Vec3(2, 1, 3), platform::Vec3(-4, 2, 0)}) {
        ASSERT_TRUE(bar->FollowWorldPoint(world));
        platform::Vec2 expected = rig.CanvasPointOfWorld(world);
        platform::Vec2 pivot = BarRig::PivotOf(bar->gameObject());
        EXPECT_NEAR(pivot.x, expected.x, 1e-3f);
        EXPECT_NEAR(pivot.y, expected.y, 1e-3f);
    }
    // The bar is still at the loop's last point, x = -4. Its mirror image at x = 4 must lie
    // equally far on the other side of the canvas centre, x = 360.
    EXPECT_NEAR(BarRig::PivotOf(bar->gameObject()).x, 360 - (rig.CanvasPointOfWorld({4, 2, 0}).x - 360),
                1e-2f)
        << "left of the centre by as much as the mirrored point is right of it";
    rig.cameraObject->SetActive(false);
    EXPECT_FALSE(bar->FollowWorldPoint({0, 0, 0})) << "no camera, nothing to follow";
}

}  // namespace
}  // namespace kaltor
