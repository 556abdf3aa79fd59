/*
 * Drives a GameManager through a saved game, scripted random draws and injected keys, then checks
 * what it saved, announced and asked of its hooks. Progress tests write the save first and call
 * AddExp, which works from the saved level and experience and writes the new pair back. Status
 * tests change the state with one call and then let frames run, because panels and guides are
 * opened on a later frame. The first frame also runs the manager's start-up, so several tests run
 * it and clear the journal before they act. A hero search fills the list that random picks draw
 * from, so it has to come before a pick.
 */
#include "core/game_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/game_manager_fixture.h"
#include "platform/numbers/saturating.h"
#include "platform/render/camera.h"
#include "platform/render/render_world.h"
#include "platform/ui/rect_transform.h"

namespace kaltor {
namespace {

using platform::kIntMax;
using platform::Vec3;
using testing::GameManagerTest;

// Writes all three values each time, so no case inherits a level, a remainder or a running double
// from the one before. A doubleTimer of 30 makes AddExp count the amount twice, 0 makes it count
// once.
void SaveProgress(int level, int experience, bool doubleExperience) {
    SetInfo::PlayerLevel.Set(level);
    SetInfo::Experience.Set(experience);
    SetInfo::doubleTimer.Set(doubleExperience ? 30 : 0);
}

// ---------------------------------------------------------------------------------------------------
// Experience

TEST(ExperienceCurve, FollowsSinglePrecisionFourthPowerAndStopsAtTheIntMaximum) {
    struct Case {
        int level;
        int need;
    };
    // The expected needs follow 100 + 2 * level^4 with the power in single precision. For 65 the
    // exact power 17,850,625 does not fit a float and becomes 17,850,624, which gives 35,701,348
    // instead of 35,701,350. For 181 the doubled power rounds to 2,146,566,272, and the result
    // ends in 372 because the 100 is added after that rounding. Level 182 would need about 2,194
    // million and stops at the int maximum.
    for (Case c : {Case{0, 100}, Case{1, 102}, Case{2, 132}, Case{3, 262}, Case{4, 612}, Case{5, 1'350},
                   Case{10, 20'100}, Case{20, 320'100}, Case{50, 12'500'100}, Case{100, 200'000'100},
                   Case{65, 35'701'348}, Case{181, 2'146'566'372}, Case{182, kIntMax}, Case{5'000, kIntMax},
                   Case{kIntMax, kIntMax}})
        EXPECT_EQ(GameManager::MaxExpOfLevel(c.level), c.need) << "level " << c.level;
}

// A level of 0 or below asks for the need of the level the hero has now, here 3.
TEST_F(GameManagerTest, MaxExpOfNoLevelIsThatOfTheCurrentLevel) {
    SaveProgress(3, 0, false);
    // Adding nothing still takes the saved level over into the manager, so GetMaxExp(0) has level
    // 3 to answer for.
    gm->AddExp(0);
    EXPECT_EQ(gm->GetMaxExp(0), 262);
    EXPECT_EQ(gm->GetMaxExp(-4), 262);
    EXPECT_EQ(gm->GetMaxExp(5), 1'350);
}

// One call pays for one level at most, even when the remainder covers the next need: 1,000 at
// level 0 leaves 900, though level 1 asks only 102. Doubling applies to the added amount alone, so
// 90 + 2 * 20 - 100 leaves 30.
TEST_F(GameManagerTest, AddExpGainsAtMostOneLevelAndKeepsTheRest) {
    struct Case {
        const char* name;
        int level, experience;
        bool doubled;
        int add;
        int wantLevel, wantExperience;
    };
    for (Case c : {
             // 500 + 111 is one short of level 4's 612. Doubling 1,500,000,000 stops at kIntMax
             // instead of wrapping, and that is exactly the need of level 200, so nothing is left
             // over.
             Case{"level-up with change", 0, 90, false, 20, 1, 10},
             Case{"double experience", 0, 90, true, 20, 1, 30},
             Case{"far past the need", 0, 0, false, 1'000, 1, 900},
             Case{"short of the need", 4, 500, false, 111, 4, 611},
             Case{"huge amount saturates", 0, 10, false, kIntMax, 1, kIntMax - 100},
             Case{"huge doubled amount saturates", 200, 0, true, 1'500'000'000, 201, 0},
         }) {
        SCOPED_TRACE(c.name);
        SaveProgress(c.level, c.experience, c.doubled);
        gm->AddExp(c.add);
        EXPECT_EQ(SetInfo::PlayerLevel(), c.wantLevel);
        EXPECT_EQ(SetInfo::Experience(), c.wantExperience);
        // The manager's public fields mirror the save after the call; a change that reaches only
        // one of the two fails here.
        EXPECT_EQ(gm->PlayerLevel, c.wantLevel);
        EXPECT_EQ(gm->Experience, c.wantExperience);
    }
}

// ExperienceToReach sums the needs of the levels below the one given, so level 3 costs 334 and a
// negative level costs nothing. The total is a long long because two levels near the curve's end
// together already pass the int range.
TEST_F(GameManagerTest, TheExperienceToReachALevelIsBoundedAndAnAbsurdSavedLevelIsRefused) {
    struct Case {
        int level;
        long long total;
    } cases[] = {
        {0, 0},
        {1, 100},
        {3, 100 + 102 + 132},
        {-5, 0},
        // Past the curve's end every level costs the int end; no walk of every level.
        {kIntMax, GameManager::ExperienceToReach(GameManager::FirstLevelAtTheIntEnd()) +
                      static_cast<long long>(kIntMax - GameManager::FirstLevelAtTheIntEnd()) * kIntMax},
    };
    for (const Case& c : cases) EXPECT_EQ(GameManager::ExperienceToReach(c.level), c.total) << c.level;
    // Both sides of the boundary are checked: the level returned costs the int maximum and the one
    // below it costs less. By the curve these are 182 and 181.
    EXPECT_EQ(GameManager::MaxExpOfLevel(GameManager::FirstLevelAtTheIntEnd()), kIntMax);
    EXPECT_LT(GameManager::MaxExpOfLevel(GameManager::FirstLevelAtTheIntEnd() - 1), kIntMax);

    logged.clear();
    // A saved level past the highest is taken as kHighestLevel and a negative one as 0. The four
    // AddExp calls over two bad values log one line in total, so a bad save does not fill the log.
    for (int saved : {kIntMax, -3}) {
        SCOPED_TRACE(saved);
        SaveProgress(0, 0, false);
        SetInfo::PlayerLevel.Set(saved);
        gm->AddExp(0);
        gm->AddExp(0);
        EXPECT_EQ(gm->PlayerLevel, saved < 0 ? 0 : GameManager::kHighestLevel);
    }
    EXPECT_EQ(logged.size(), 1u) << "said once in a run, however often the level is read";
}

// After the first call 900 remain at level 1. Each further call with 0 pays for one more level
// while the remainder covers it: 900 - 102 = 798, then 798 - 132 = 666.
TEST_F(GameManagerTest, LeftOverExperienceLevelsAgainOnTheNextCall) {
    SaveProgress(0, 0, false);
    gm->AddExp(1'000);
    gm->AddExp(0);
    EXPECT_EQ(SetInfo::PlayerLevel(), 2);
    EXPECT_EQ(SetInfo::Experience(), 798);
    gm->AddExp(0);
    EXPECT_EQ(SetInfo::PlayerLevel(), 3) << "798 still covers level 2's 132";
}

// At level 182 the need is kIntMax itself, so a remainder five short of it must stay put however
// often AddExp(0) runs. A need that overflowed to a negative number would gain a level on every
// call.
TEST_F(GameManagerTest, SaturatedCurveNeverLevelsByItself) {
    SaveProgress(182, kIntMax - 5, false);
    for (int i = 0; i < 20; ++i) gm->AddExp(0);
    EXPECT_EQ(SetInfo::PlayerLevel(), 182);
    EXPECT_EQ(SetInfo::Experience(), kIntMax - 5);
    gm->AddExp(kIntMax);  // stops at the maximum, which is exactly the need
    EXPECT_EQ(SetInfo::PlayerLevel(), 183);
    EXPECT_EQ(SetInfo::Experience(), 0);
    for (int i = 0; i < 20; ++i) gm->AddExp(0);
    EXPECT_EQ(SetInfo::PlayerLevel(), 183);
}

// Listeners may read the save while they are being told, so the pair must be written first: the
// level listener finds level 2 with 4. 100 + 1 stays below the need of 102 and raises the
// experience event alone, while 101 + 5 passes it and leaves 4.
TEST_F(GameManagerTest, LevelUpTellsEveryoneAfterTheNewPairIsSaved) {
    SaveProgress(1, 100, false);
    std::vector<int> expSeen;
    std::vector<std::pair<int, int>> savedAtLevelUp;
    gm->OnExpChanged.Add([&](int exp) { expSeen.push_back(exp); });
    gm->OnLevelChanged.Add(
        [&] { savedAtLevelUp.emplace_back(SetInfo::PlayerLevel(), SetInfo::Experience()); });
    gm->AddExp(1);
    gm->AddExp(5);
    EXPECT_EQ(expSeen, (std::vector<int>{101, 4}));
    EXPECT_EQ(savedAtLevelUp, (std::vector<std::pair<int, int>>{{2, 4}}));
    // The uploaded number is the level counted from one, so the saved level 2 is sent as 3.
    EXPECT_EQ(journal, (std::vector<std::string>{"hero level up", "lv_up_ 3"}));
}

// 90 + 50 would pass the need of 100, so a missing check for death would show in the save, the
// event count and the journal alike.
TEST_F(GameManagerTest, DeadHeroGainsNothing) {
    SaveProgress(0, 90, false);
    int raised = 0;
    gm->OnExpChanged.Add([&](int) { ++raised; });
    heroDead = true;
    gm->AddExp(50);
    EXPECT_EQ(SetInfo::Experience(), 90);
    EXPECT_EQ(SetInfo::PlayerLevel(), 0);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(journal.empty());
}

// AddExp starts from the saved experience and not from the value it left behind last time: 50 + 10
// gives 60, where the older value would give 20.
TEST_F(GameManagerTest, ExperienceWrittenByAnotherHandIsAddedTo) {
    SaveProgress(0, 0, false);
    gm->AddExp(10);
    SetInfo::Experience.Set(50);  // the console, a tool
    gm->AddExp(10);
    EXPECT_EQ(SetInfo::Experience(), 60);
}

// A save can hold more experience than its level needs, because AddExp pays for one level per
// call. Start-up settles one such level: 250 - 100 leaves 150 at level 1.
TEST_F(GameManagerTest, StartFinishesAPendingLevelUpAndListensForVideos) {
    SaveProgress(0, 250, false);
    int announced = -1;
    gm->OnExpChanged.Add([&](int exp) { announced = exp; });
    // Set before the first frame, since start-up is what carries the colour into the render
    // settings.
    gm->fogColor_Play = platform::Color{0.1f, 0.2f, 0.3f, 1};
    Frames(1);
    EXPECT_EQ(SetInfo::PlayerLevel(), 1);
    EXPECT_EQ(announced, 150);
    EXPECT_EQ(systems.render->settings().fogColor, (platform::Color{0.1f, 0.2f, 0.3f, 1}));
    ASSERT_EQ(videoComplete.Count(), 1u);
    journal.clear();
    SetInfo::NewRoomID.Set(4);
    gm->SetCurrentRoom(3);
    // The 17 carried by the event appears nowhere in the journal. The three numbers are the
    // current room 3, level 1 counted from one, and the saved NewRoomID 4.
    videoComplete.Raise(17);
    EXPECT_EQ(journal, (std::vector<std::string>{"video_gq_s_ 3", "video_lv_s_ 2", "video_unlock_gq_ 4"}));
    // The hook returns a scoped subscription, which has to end with the manager; otherwise the
    // event would call into a destroyed component.
    engine.scene().Destroy(gm->gameObject());
    Frames(1);
    EXPECT_EQ(videoComplete.Count(), 0u) << "a destroyed game manager hears no more videos";
    EXPECT_EQ(GameManager::_instance, nullptr);
}

// The press made before isGM is set must change nothing. The later one takes the hero from level 0
// with 0 to level 1 with 90 left, a gain of 190.
TEST_F(GameManagerTest, DeveloperKeyGivesExperienceOnlyInDeveloperMode) {
    SaveProgress(0, 0, false);
    Frames(1);
    Press("I");
    EXPECT_EQ(SetInfo::Experience(), 0);
    gm->isGM = true;
    Press("I");
    EXPECT_EQ(SetInfo::PlayerLevel(), 1);
    EXPECT_EQ(SetInfo::Experience(), 90);
}

// ---------------------------------------------------------------------------------------------------
// Monster queries

TEST_F(GameManagerTest, HeroSearchKeepsMonstersWithinRangeNearestFirst) {
    // The monsters that count are not made in order of distance, so the list can only come out as
    // 2, 5, 5, 8 if the search sorts it. The dead and the inactive one stand 1 away and would be
    // first if they counted.
    platform::GameObject& far = Enemy({5, 0, 0});
    platform::GameObject& near = Enemy({0, 0, 2});
    platform::GameObject& mid = Enemy({-3, 0, -4});  // 5 away, as far as `far`: either order
    platform::GameObject& edge = Enemy({8, 0, 0});   // exactly at the attack range of 8
    Enemy({9, 0, 0});
    Enemy({0, 0, 1}, "Finish");  // dead
    Enemy({0, 0, 1}).SetActive(false);
    EXPECT_EQ(gm->GetEnemy(Vec3(0), true), &near);
    ASSERT_EQ(gm->enemis().size(), 4u);
    EXPECT_EQ(gm->enemis()[0].get(), &near);
    EXPECT_TRUE((gm->enemis()[1].get() == &far && gm->enemis()[2].get() == &mid) ||
                (gm->enemis()[1].get() == &mid && gm->enemis()[2].get() == &far));
    EXPECT_EQ(gm->enemis()[3].get(), &edge);

    // The attack range is asked through the hook at the search, and the list is replaced rather
    // than added to: with a range of 4 only the monster 2 away is left.
    gm->hooks.heroAttackDistance = [] { return 4.0f; };
    gm->GetEnemy(Vec3(0), true);
    EXPECT_EQ(gm->enemis().size(), 1u);
    // A pet looks 15 around the point it is given, 15 included.
    platform::GameObject& petTarget = Enemy({0, 0, 30});
    // From z = 45 the target at z = 30 is exactly 15 away and still counts; a hundredth further it
    // does not. The other monsters are more than 40 away.
    EXPECT_EQ(gm->GetEnemy(Vec3(0, 0, 45), false), &petTarget);
    EXPECT_EQ(gm->GetEnemy(Vec3(0, 0, 45.01f), false), nullptr);
}

// Unlike the hero search, this one leaves out a monster exactly at the range and does not sort by
// distance: a at 7 comes before b at 3. The one at 8 joins only when the range grows to 8.5.
TEST_F(GameManagerTest, RangeSearchWantsStrictlyCloserInSceneOrder) {
    platform::GameObject& a = Enemy({7, 0, 0});
    platform::GameObject& edge = Enemy({8, 0, 0});
    platform::GameObject& b = Enemy({0, 0, 3});
    EXPECT_EQ(gm->GetEnemy(Vec3(0), 8.0f), (std::vector<platform::GameObject*>{&a, &b}));
    EXPECT_EQ(gm->GetEnemy(Vec3(0), 8.5f), (std::vector<platform::GameObject*>{&a, &edge, &b}));
    Enemy({10, 0, 0});
    EXPECT_EQ(gm->GetEnemys(Vec3(0)).size(), 3u) << "10 away is not closer than 10";
    EXPECT_TRUE(gm->GetEnemy(Vec3(100), 5.0f).empty());
    EXPECT_TRUE(gm->enemis().empty()) << "the range search leaves the hero's list alone";
}

TEST_F(GameManagerTest, NoMonsterInRangeEmptiesTheListSoNoRandomPick) {
    platform::GameObject& m = Enemy({1, 0, 0});
    ASSERT_EQ(gm->GetEnemy(Vec3(0), true), &m);
    m.transform().SetPosition({20, 0, 0});
    EXPECT_EQ(gm->GetEnemy(Vec3(0), true), nullptr);
    EXPECT_TRUE(gm->enemis().empty());
    // The draws are there for a pick to use if anything were left in the list. A list kept from
    // the first search would hand out m, which now stands 20 away.
    random().Script({9, 0});
    EXPECT_EQ(gm->GetRandomEnemy(5), nullptr);
}

// The first draw decides between the nearest monster and a random one, and the second gives the
// index. A first draw of 2 takes the nearest and uses one number, 3 goes on to the second.
// drawsUsed catches a changed number of draws that the picked monster alone would not show.
TEST_F(GameManagerTest, RandomPickComesFromTheNearestFew) {
    std::vector<platform::GameObject*> byDistance;
    for (int i = 1; i <= 5; ++i) byDistance.push_back(&Enemy({float(i), 0, 0}));
    gm->GetEnemy(Vec3(0), true);
    struct Case {
        const char* name;
        int size;
        std::vector<int> draws;
        int wantIndex;
        size_t drawsUsed;
    };
    for (Case c :
         {Case{"two or fewer: the nearest, no draw", 2, {9, 4}, 0, 0},
          Case{"3 in 10: the nearest", 5, {2, 4}, 0, 1}, Case{"7 in 10: one of the first", 5, {3, 4}, 4, 2},
          Case{"no further than size", 3, {9, 9}, 2, 2},
          Case{"no further than the list", 50, {9, 99}, 4, 2}}) {
        SCOPED_TRACE(c.name);
        // The first case leaves both its draws unused, so the script is emptied before the next
        // one is loaded.
        random().ClearScript();
        random().ScriptInts(c.draws);
        EXPECT_EQ(gm->GetRandomEnemy(c.size), byDistance[size_t(c.wantIndex)]);
        EXPECT_EQ(random().ScriptedIntsLeft(), c.draws.size() - c.drawsUsed);
    }
    // The list holds references that turn empty when their object is destroyed. GetRandomEnemy
    // neither searches again nor moves on to the next living monster, so callers must expect
    // nullptr even after a search that found some.
    engine.scene().Destroy(*byDistance[0]);
    EXPECT_EQ(gm->GetRandomEnemy(1), nullptr) << "a monster gone since the search is no target";
}

TEST_F(GameManagerTest, InViewMeansInFrontOfTheMainCameraAndOnScreen) {
    EXPECT_FALSE(gm->IsInView(Vec3(0, 0, 10))) << "no camera";
    platform::GameObject& eye = engine.scene().CreateObject("Main Camera");
    eye.SetTag(platform::kMainCameraTag);
    eye.AddComponent<platform::Camera>();
    EXPECT_TRUE(gm->IsInView(Vec3(0, 0, 10)));
    EXPECT_TRUE(gm->IsInView(Vec3(3, -2, 10)));
    // A point behind a camera can project onto the middle of the screen, so its depth has to be
    // tested beside its screen position.
    EXPECT_FALSE(gm->IsInView(Vec3(0, 0, -10))) << "behind";
    EXPECT_FALSE(gm->IsInView(Vec3(40, 0, 10))) << "off to the right";
    EXPECT_FALSE(gm->IsInView(Vec3(0, 20, 10))) << "above";
    // Half a turn about the vertical axis brings the point that was behind into view, so the
    // camera's rotation has to count and not just its position.
    eye.transform().SetRotation(platform::YawRotation(180));
    EXPECT_TRUE(gm->IsInView(Vec3(0, 0, -10)));
}

// ---------------------------------------------------------------------------------------------------
// Status, revive, back key, guides

TEST_F(GameManagerTest, DeathOpensTheRevivePanelOnceOnTheNextFrame) {
    SetInfo::PlayerLevel.Set(6);
    Frames(1);
    gm->SetCurrentRoom(12);
    journal.clear();
    gm->GameEnd();
    EXPECT_EQ(journal, (std::vector<std::string>{"death_gq_ 12", "death_lv_ 7", "joystick off"}));
    EXPECT_EQ(gm->mStatus, GameManager::GameStatus::relife);
    EXPECT_FALSE(gm->IsPlaying());
    // Three frames run so that a panel pushed again on each of them would be counted.
    Frames(3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "revive panel"), 1);
}

// With no hook to open a panel nobody would call ReLife, so the manager revives the hero at home
// itself. At 60 frames a second the status is checked two frames before the countdown ends and
// again two frames after it.
TEST_F(GameManagerTest, WithoutARevivePanelTheHeroGoesHomeAfterTheCountdown) {
    gm->hooks.pushRevivePanel = nullptr;
    Frames(1);
    hero->transform().SetPosition({30, 0, 4});
    gm->GameEnd();
    Frames(static_cast<int>(GameManager::kReviveCountdown * 60) - 2);
    EXPECT_EQ(gm->mStatus, GameManager::GameStatus::relife) << "not before the countdown ends";
    Frames(4);
    EXPECT_TRUE(gm->IsPlaying());
    EXPECT_EQ(hero->transform().position(), GameManager::kHomePosition);
    // A revive made meanwhile (a later screen) is not followed by a second one.
    hero->transform().SetPosition({30, 0, 4});
    gm->GameEnd();
    Frames(1);
    // This revive leaves the hero at (30, 0, 4). A countdown still in force would later move him
    // to kHomePosition, which the last check would notice.
    gm->ReLife(true);
    Frames(static_cast<int>(GameManager::kReviveCountdown * 60) + 2);
    EXPECT_EQ(hero->transform().position(), Vec3(30, 0, 4));
}

// Both kinds of revive turn the hero back to no rotation and ask for the same calls. They differ
// in the place and in the invincibility, which is granted before the hero's init.
TEST_F(GameManagerTest, ReviveAtHomeOrOnTheSpot) {
    Frames(1);
    std::vector<GameManager::GameStatus> announced;
    gm->OnStatusChanged.Add([&](GameManager::GameStatus s) { announced.push_back(s); });
    for (bool onTheSpot : {false, true}) {
        SCOPED_TRACE(onTheSpot ? "on the spot" : "at home");
        hero->transform().SetPosition({30, 0, 4});
        hero->transform().SetRotation(platform::YawRotation(90));
        gm->GameEnd();
        Frames(1);
        journal.clear();
        gm->ReLife(onTheSpot);
        EXPECT_EQ(hero->transform().position(), onTheSpot ? Vec3(30, 0, 4) : Vec3(0, 0, 9.7f));
        EXPECT_LT(platform::AngleDegrees(hero->transform().rotation(), platform::kIdentityRotation), 0.01f);
        Frames(1);
        std::vector<std::string> want = {"hero init", "joystick on", "camera play"};
        if (onTheSpot) want.insert(want.begin(), "hero invincible");
        EXPECT_EQ(journal, want);
        EXPECT_TRUE(gm->IsPlaying());
    }
    // Two deaths and two revives give two announcements: GameEnd changes the status to relife
    // without telling OnStatusChanged listeners.
    EXPECT_EQ(announced, (std::vector<GameManager::GameStatus>(2, GameManager::GameStatus::playing)));
}

TEST_F(GameManagerTest, LoadingFreezesAndReleasesPlay) {
    Frames(1);
    journal.clear();
    gm->Loading(true);
    EXPECT_TRUE(gm->IsAniming());
    Frames(2);
    EXPECT_TRUE(journal.empty()) << "loading asks nothing of anyone";
    gm->Loading(false);
    EXPECT_FALSE(gm->IsAniming());
    Frames(2);
    // Releasing play sends the camera back to its play state, though entering the load did not
    // move it.
    EXPECT_EQ(journal, (std::vector<std::string>{"camera play"}));
}

// GamePanel lies at the bottom of the stack with SetPanel on top. The back key takes SetPanel
// away; Escape then finds GamePanel alone and must leave it, or no screen would remain.
TEST_F(GameManagerTest, BackKeyClosesTheTopPanelButNeverTheMainScreen) {
    for (const char* path : {"UIPanel/GamePanel", "UIPanel/SetPanel"})
        engine.scene().RegisterTemplate(path, [](platform::GameObject& root) {
            root.AddComponent<platform::RectTransform>();
            root.AddComponent<BasePanel>();
        });
    UIManager& ui = UIManager::Instance();
    ui.PushPanel(UIPanelType::GamePanel);
    ui.PushPanel(UIPanelType::SetPanel);
    Frames(1);
    systems.input->InjectBack();
    Frames(1);
    EXPECT_EQ(ui.OpenPanels(), std::vector<UIPanelType>{UIPanelType::GamePanel});
    systems.input->InjectKey("Escape", true);
    Frames(1);
    EXPECT_EQ(ui.StackCount(), 1);
}

TEST_F(GameManagerTest, ComposeGuideFreezesPlayWhileItIsShown) {
    Frames(1);
    SetInfo::CanGuideCompose.Set(false);
    gm->SetNeedGuide_Compose(true);
    EXPECT_FALSE(gm->needGuide_Compose()) << "the guide was already finished";
    SetInfo::CanGuideCompose.Set(true);
    gm->SetNeedGuide_Compose(true);
    ASSERT_TRUE(gm->needGuide_Compose());
    journal.clear();
    // Three frames give one request, so the page must not be asked for again while play stays
    // frozen behind it.
    Frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"compose guide"}));
    EXPECT_TRUE(gm->IsAniming());
    // Without a page to show, the guide waits rather than freezing play for good.
    gm->hooks.showComposeGuide = nullptr;
    // Ends the freeze of the first guide; without this, IsPlaying would be false whether or not
    // the manager froze play again.
    gm->Loading(false);
    Frames(2);
    EXPECT_TRUE(gm->IsPlaying());
    gm->SetNeedGuide_Compose(false);
    EXPECT_FALSE(gm->needGuide_Compose());
}

TEST_F(GameManagerTest, SkillGuideIsRequestedOnlyWhileItMayStillBeShown) {
    gm->SetNeedGuide_Skill(true);
    EXPECT_TRUE(gm->needGuide_Skill());
    SetInfo::CanGuideSkill.Set(false);
    // Withdraws the standing request first, otherwise a refused second request could not be told
    // from the first one still being there.
    gm->SetNeedGuide_Skill(false);
    gm->SetNeedGuide_Skill(true);
    EXPECT_FALSE(gm->needGuide_Skill());
}

// ---------------------------------------------------------------------------------------------------
// Device, rooms, frames

TEST_F(GameManagerTest, VibrationSwitchedOffTakesAndCallsNothing) {
    // javaObject stays null until a vibration is really wanted, so with the setting off the device
    // service is not even fetched. Once on, each call asks for 80 milliseconds.
    SetInfo::GameVibration.Set(false);
    gm->VibratorOnce();
    EXPECT_EQ(gm->javaObject(), nullptr);
    EXPECT_TRUE(vibration->buzzes.empty());
    SetInfo::GameVibration.Set(true);
    gm->VibratorOnce();
    gm->VibratorOnce();
    EXPECT_EQ(gm->javaObject(), vibration);
    EXPECT_EQ(vibration->buzzes, (std::vector<int>{80, 80}));
}

// Room 0 is home and the only one of the two rooms entered here that asks for the offer.
TEST_F(GameManagerTest, EnteringHomeOffersTheCoinGift) {
    gm->SetCurrentRoom(5);
    EXPECT_TRUE(journal.empty());
    gm->SetCurrentRoom(0);
    EXPECT_EQ(gm->currentRoom(), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"home coin offer"}));
}

TEST_F(GameManagerTest, QualityFrameOutsideTheSetIsEmptyAndReported) {
    gm->iconBks = {"Bag/frame_white", "Bag/frame_green"};
    EXPECT_EQ(gm->GetBack(1), "Bag/frame_green");
    // Index 7 lies outside the two frames, so the answer is an empty name and one logged line
    // instead of a read past the end.
    EXPECT_EQ(gm->GetBack(7), "");
    EXPECT_EQ(logged.size(), 1u);
}

TEST_F(GameManagerTest, InstanceIsTheSceneGameManager) {
    // Start-up has not run yet here, so _instance has to be set by the time the component is added
    // and not on the first frame.
    EXPECT_EQ(GameManager::_instance, gm);
}

}  // namespace
}  // namespace kaltor
