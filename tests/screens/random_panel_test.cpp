// The talent screen in the game's own scene: what it shows, draws refused with the toast saying why,
// the marker hopping to the drawn talent, a screen closed while it hops, and the keys reaching its
// buttons and talents.

#include "screens/random_panel.h"

#include "core/language_key.h"
#include "core/language_manager.h"
#include "progress/equipment_manager.h"
#include "progress/set_info.h"
#include "progress/skill_data.h"
#include "progress/skill_message.h"
#include "progress/talent_rules.h"
#include "reward_screen_rig.h"
#include "screens/skill_msg_ui.h"

#include "platform/input/input_system.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace kaltor {
namespace {

using T = Skilltype;

// Tests the talent screen against the saved levels and the stones in the bag. A draw costs stones,
// raises one talent by a level and sends a marker hopping to it, so the tests compare stones, the
// sum of levels and the marker's path before and after.
class RandomPanelTest : public testing::RewardScreenTest {
protected:
    // Gives null when the panel is missing or of another type, so callers assert it first.
    RandomPanel* Enter() {
        UIManager::Instance().PushPanel(UIPanelType::RandomPanel);
        rig.Seconds(0.5);  // grown in
        return dynamic_cast<RandomPanel*>(UIManager::Instance().PanelOf(UIPanelType::RandomPanel));
    }
    void Leave() {
        UIManager::Instance().PopPanel();
        rig.Seconds(0.5);
    }
    // Adds to the stones already held and does not set their number. A failed assertion here
    // leaves only this helper, not the test that called it.
    static void GiveStones(int count) {
        ASSERT_TRUE(EquipmentManager::AddItem(TalentRules::kStoneItemId, count));
    }
    // One draw raises one talent by one level, so the sum alone shows whether a win was lost,
    // applied twice or applied where none was due.
    static int LevelSum() {
        int sum = 0;
        for (Skilltype type : TalentRules::kTypes) sum += SetInfo::GetRandomSkill_Level(type);
        return sum;
    }
    // Every message the toast has taken: the one on its line and those queued.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> all;
        if (SkillMsgUI* toast = SkillMsgUI::_instance) {
            // The line is empty while nothing is on show, and an empty text is not a message.
            if (!toast->current().empty()) all.push_back(toast->current());
            all.insert(all.end(), toast->msgs().begin(), toast->msgs().end());
        }
        return all;
    }
    static bool Toasted(const std::string& message) {
        const std::vector<std::string> all = Toasts();
        return std::find(all.begin(), all.end(), message) != all.end();
    }
    // Press and release each get their own frame, so every call counts as one key press.
    void Key(const char* name) {
        rig.systems.input->InjectKey(name, true);
        rig.Frames(1);
        rig.systems.input->InjectKey(name, false);
        rig.Frames(1);
    }
    std::string Focused() {
        const platform::Selectable* focus = rig.ui().keyboardFocus();
        return focus ? focus->gameObject().name() : std::string("(none)");
    }
    // The marker is compared with this anchored position directly, so both have to be placed in
    // the same terms. The reference points into the slot's own component and lasts no longer than
    // it does.
    static const platform::Vec2& Where(const platform::Ref<RandomItems>& slot) {
        return slot->gameObject().GetComponent<platform::RectTransform>()->anchoredPosition;
    }
};

TEST_F(RandomPanelTest, TheSlotsAreTheNineTalentsWithTheirRecordsAndPictures) {
    RandomPanel* panel = Enter();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->points().size(), TalentRules::kTypes.size());
    for (std::size_t i = 0; i < panel->points().size(); ++i) {
        const RandomItems& slot = *panel->points()[i];
        // Slots and talent types share one order. Other tests here rely on it when they take a
        // slot by its index.
        EXPECT_EQ(slot.skilltype, TalentRules::kTypes[i]) << "slot " << i;
        EXPECT_GT(slot.addtion, 0.0f) << "slot " << i;
        const SkillData* record = SkillMessage::GetSkillByID(slot.msgID);
        ASSERT_NE(record, nullptr) << "slot " << i << " names skill record " << slot.msgID;
        EXPECT_EQ(record->type, slot.skilltype) << "slot " << i;
        EXPECT_EQ(slot.sprite, "Skill/List/" + record->iconName) << "slot " << i;
        EXPECT_EQ(slot.image->sprite, slot.sprite) << "slot " << i;
        // Each description has to hold exactly one '&'. The call to at throws for a record without
        // any description, so that case fails the test as well.
        EXPECT_EQ(std::count(record->describe.at(0).begin(), record->describe.at(0).end(), '&'), 1)
            << "slot " << i;
    }
}

TEST_F(RandomPanelTest, ItShowsLevelsPriceAndStonesInBothLanguages) {
    SetInfo::SetRandomSkill_Level(T::攻击力, 3);
    SetInfo::SetRandomSkill_Level(T::生命上限, 10);
    GiveStones(800);
    struct Case {
        int column;
        const char* top;
    };
    for (const Case& c : {Case{0, "Max"}, Case{1, "满级"}}) {
        // Changed before the screen is opened, so the texts are checked as entering writes them in
        // that language.
        LanguageManager::OnLanguageChanged(c.column);
        RandomPanel* panel = Enter();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->points()[0]->text_Level->text, "Lv.3") << c.column;
        EXPECT_EQ(panel->points()[1]->text_Level->text, c.top) << c.column;
        EXPECT_EQ(panel->points()[2]->text_Level->text, "Lv.0") << c.column;
        // A draw costs 100 stones and 50 more for each level already won: 100 + 50 x 13 = 750.
        EXPECT_EQ(panel->text_Price->text, "750") << "levels 3, 0 and 10 and six at 0";
        EXPECT_EQ(panel->text_Size->text, "800");
        EXPECT_EQ(panel->allLevel(), 13);
        // The talent at level 10 is no longer a candidate, which leaves eight of nine. The one at
        // level 3 stays in.
        EXPECT_EQ(panel->idexs().size(), 8u);
        // The sentence is cut at its '&', and this label takes the part before it.
        EXPECT_EQ(panel->text_Help_0->text,
                  rig.InColumn(LanguageKey::主页_49, c.column)
                      .substr(0, rig.InColumn(LanguageKey::主页_49, c.column).find('&')));
        EXPECT_NE(panel->text_Help_2->text.find("<color=#00FDFF>"), std::string::npos);
        EXPECT_TRUE(panel->button_Start->interactable);
        // The dot is lit because 800 stones cover the price of 750.
        EXPECT_TRUE(panel->buttonPoint->gameObject().activeSelf());
        Leave();
    }
    // The language outlives this test, so it is put back to column 0, whose texts the other tests
    // compare with.
    LanguageManager::OnLanguageChanged(0);
}

TEST_F(RandomPanelTest, ADrawRefusedForStonesOrForTalentsChangesNothingAndTheToastSaysWhy) {
    struct Case {
        const char* what;
        int stones;
        bool everyAtTop;
        std::string toast;
        bool buttonShown;
    };
    const Case cases[] = {
        {"one stone short", 99, false, "Not enough talent stones: this draw needs 100", true},
        {"every talent at its top", 100000, true, "All talents are at max level", false},
    };
    for (const Case& c : cases) {
        // Levels are not put back between the rows, so the row with every talent at the top has to
        // come last.
        if (c.everyAtTop)
            for (Skilltype type : TalentRules::kTypes) SetInfo::SetRandomSkill_Level(type, 10);
        // The stones of the first row are still held and these come on top, which does no harm as
        // a refused draw must leave the number as it was.
        GiveStones(c.stones);
        const int stones = TalentRules::StonesHeld();
        const int levels = LevelSum();
        RandomPanel* panel = Enter();
        ASSERT_NE(panel, nullptr);
        // With nothing left to draw the button gives way to a line of text. When only stones are
        // missing it stays in sight but takes no click.
        EXPECT_EQ(panel->button_Start->gameObject().activeSelf(), c.buttonShown) << c.what;
        EXPECT_EQ(panel->text_AllMax->gameObject().activeSelf(), !c.buttonShown) << c.what;
        EXPECT_FALSE(Click("RandomPanel/Window/button_Start"))
            << c.what << ": the draw button took the click";
        panel->Run();  // as a key press on a stale screen would
        rig.Frames(1);
        EXPECT_FALSE(panel->runing()) << c.what;
        // The toast names the price, 100 at level sum 0, so a wrong price fails here too.
        EXPECT_TRUE(Toasted(c.toast)) << c.what;
        EXPECT_EQ(TalentRules::StonesHeld(), stones) << c.what;
        EXPECT_EQ(LevelSum(), levels) << c.what;
        Leave();
    }
}

TEST_F(RandomPanelTest, TheMarkerHopsOverEveryCandidateSlowingDownAndLandsOnTheDrawnOne) {
    // One talent at its top leaves eight candidates and makes the draw cost 100 + 50 x 10 = 600.
    // Of the 650 stones 50 are left.
    SetInfo::SetRandomSkill_Level(T::暴击率, 10);
    GiveStones(650);
    RandomPanel* panel = Enter();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Click("RandomPanel/Window/button_Start"));
    ASSERT_TRUE(panel->runing());
    EXPECT_EQ(TalentRules::StonesHeld(), 50) << "paid when pressed";
    EXPECT_FALSE(panel->button_Start->gameObject().activeSelf());
    // The order in which the marker visits the slots, fixed when the draw starts. Its last entry
    // is the talent won.
    const std::vector<int> ids = panel->ids();
    ASSERT_EQ(ids.size(), 8u);

    // The marker's place each frame until it lands.
    std::vector<platform::Vec2> seen;
    // Ten seconds at 60 frames a second, after which a marker that never lands fails the test
    // instead of holding it up.
    for (int frame = 0; frame < 600 && panel->runing(); ++frame) {
        EXPECT_TRUE(panel->point->gameObject().activeSelf());
        seen.push_back(panel->point->anchoredPosition);
        rig.Frames(1);
    }
    ASSERT_FALSE(panel->runing()) << "the marker never landed";
    std::vector<int> framesOn;  // frames spent on each visit, in order
    std::vector<platform::Vec2> visits;
    for (const platform::Vec2& p : seen) {
        // Gathers equal places that follow each other into one visit: A A B B B becomes the visits
        // A, B with 2 and 3 frames. This holds because two hops in a row never share a slot.
        if (visits.empty() || visits.back() != p) {
            visits.push_back(p);
            framesOn.push_back(0);
        }
        ++framesOn.back();
    }
    // As many visits as candidates, so none is left out and none is visited twice.
    ASSERT_EQ(visits.size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(visits[i], Where(panel->points()[static_cast<std::size_t>(ids[i])])) << "hop " << i;
    // Only the first and last stay are compared, since neighbouring hops may round to the same
    // number of frames. The exact rule for every pair is tested on HopSeconds below.
    EXPECT_LT(framesOn.front(), framesOn.back()) << "the hops do not slow down";

    const RandomItems& won = *panel->points()[static_cast<std::size_t>(ids.back())];
    EXPECT_NE(won.skilltype, T::暴击率);
    EXPECT_EQ(won.level(), 1);
    // The 10 levels set at the start and the one just won.
    EXPECT_EQ(LevelSum(), 11);
    EXPECT_TRUE(panel->showPanel->gameObject().activeSelf());
    // The name and the description of a talent are found by its number, at keys 300 and 400 plus
    // the type.
    EXPECT_EQ(panel->title->text, LanguageManager::GetTextByKey(300 + static_cast<int>(won.skilltype)));
    EXPECT_EQ(panel->msg_0->text, LanguageManager::GetTextByKey(400 + static_cast<int>(won.skilltype)));
    EXPECT_NE(panel->msg_1->text.find(" -> <color=#29AE22>"), std::string::npos) << panel->msg_1->text;
    EXPECT_EQ(panel->icon->sprite, won.sprite);
    // The sum is now 11, so the next draw costs 100 + 50 x 11 = 650.
    EXPECT_EQ(panel->text_Price->text, "650");
    EXPECT_EQ(Focused(), "button_Show") << "the result view takes the keys";
    ASSERT_TRUE(Click("RandomPanel/showPanel/Box/button_Show"));
    EXPECT_FALSE(panel->showPanel->gameObject().activeSelf());
    EXPECT_FALSE(panel->point->gameObject().activeSelf());
}

TEST_F(RandomPanelTest, ClosingTheScreenMidHopKeepsTheStonesForLevelExchangeWhole) {
    struct Case {
        const char* how;
        bool backKey;
    };
    for (const Case& c : {Case{"the back key", true}, Case{"the close button", false}}) {
        // Takes back the level won in the round before, so both rounds start at a price of 100.
        for (Skilltype type : TalentRules::kTypes) SetInfo::SetRandomSkill_Level(type, 0);
        // Tops the stones up to exactly 100, whatever is still held. The draw then has to leave
        // none.
        GiveStones(100 - TalentRules::StonesHeld());
        RandomPanel* panel = Enter();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(Click("RandomPanel/Window/button_Start")) << c.how;
        ASSERT_TRUE(panel->runing()) << c.how;
        // The winner is known as soon as the draw starts, so it is read here while the marker is
        // still on its way.
        const int won = panel->ids().back();
        const Skilltype wonType = panel->points()[static_cast<std::size_t>(won)]->skilltype;
        rig.Frames(5);
        if (c.backKey) {
            rig.systems.input->InjectBack();
            rig.Frames(1);
        } else {
            ASSERT_TRUE(Click("RandomPanel/Window/button_Close")) << c.how;
        }
        rig.Seconds(3);  // longer than the whole hop would have taken
        EXPECT_FALSE(Open(UIPanelType::RandomPanel)) << c.how;
        // Stones and level belong together: closing early may neither give the stones back nor
        // lose the level they paid for.
        EXPECT_EQ(TalentRules::StonesHeld(), 0) << c.how;
        EXPECT_EQ(LevelSum(), 1) << c.how;
        EXPECT_EQ(SetInfo::GetRandomSkill_Level(wonType), 1) << c.how;

        // The same screen opened again must show the new level and nothing of the broken-off hop,
        // neither its marker nor its result view.
        panel = Enter();
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->runing()) << c.how;
        EXPECT_FALSE(panel->showPanel->gameObject().activeSelf()) << c.how;
        EXPECT_FALSE(panel->point->gameObject().activeSelf()) << c.how;
        EXPECT_EQ(panel->points()[static_cast<std::size_t>(won)]->text_Level->text, "Lv.1") << c.how;
        // Time enough for a hop that was only paused to finish and add its level a second time.
        rig.Seconds(3);
        EXPECT_EQ(LevelSum(), 1) << c.how << ": the win was applied again";
        Leave();
    }
}

TEST_F(RandomPanelTest, KeysReachTheDrawButtonTheTalentsAndTheTipBubble) {
    // Exactly the price of the first draw, so the draw button can be pressed.
    GiveStones(100);
    RandomPanel* panel = Enter();
    ASSERT_NE(panel, nullptr);
    rig.Frames(2);
    EXPECT_EQ(Focused(), "button_Start");
    Key("Up");
    // Checks only that the name begins with "Item_", so it is left open which talent the focus
    // reaches first.
    EXPECT_EQ(Focused().rfind("Item_", 0), 0u) << Focused();
    Key("Return");
    RandomSkillMsg* bubble = panel->msgbox.get();
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->shown()) << "Return on a talent opens its tip";
    const platform::Selectable* focus = rig.ui().keyboardFocus();
    ASSERT_NE(focus, nullptr);
    // The expected text comes from the slot that has the focus, so the test holds for whichever
    // talent that is.
    const RandomItems* slot = focus->gameObject().GetComponent<RandomItems>();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(bubble->text->text, slot->GetMsg());
    Key("Left");
    EXPECT_FALSE(bubble->shown()) << "moving the focus puts the tip away";

    ASSERT_TRUE(Click("RandomPanel/Window/Slots/Item_0"));
    EXPECT_TRUE(bubble->shown()) << "a click on a talent opens its tip";
    // The point lies near the corner of the screen, away from the talent just clicked. Press and
    // release again get a frame each.
    rig.systems.input->InjectPointerDown(platform::Vec2(5.0f, 5.0f));
    rig.Frames(1);
    rig.systems.input->InjectPointerUp(platform::Vec2(5.0f, 5.0f));
    rig.Frames(1);
    EXPECT_FALSE(bubble->shown()) << "a press anywhere puts the tip away";

    // The tip is already away, so this one press is meant for the screen itself.
    rig.systems.input->InjectBack();
    rig.Frames(1);
    rig.Seconds(0.5);
    EXPECT_FALSE(Open(UIPanelType::RandomPanel)) << "the back key closes the screen";
}

// HopSeconds is called without a panel, so this needs no scene and no fixture.
TEST(RandomPanelHops, EveryHopRestsLongerThanTheOneBefore) {
    // From the smallest number of candidates that has two hops to compare, up to all nine talents.
    for (int count : {2, 5, 9}) {
        for (int i = 1; i < count; ++i)
            EXPECT_GT(RandomPanel::HopSeconds(i, count), RandomPanel::HopSeconds(i - 1, count))
                << i << " of " << count;
        // However many hops there are, the last one rests for the same time, so the landing feels
        // alike with two candidates and with nine.
        EXPECT_FLOAT_EQ(RandomPanel::HopSeconds(count - 1, count), RandomPanel::kLastHopSeconds);
    }
}

}  // namespace
}  // namespace kaltor
