// The speech bubble: one step a press, however it comes (a tap, the next button, Return, the back
// key); nothing while paused or closed; the game frozen while it is open and given back before the
// scene's callback runs, also for a dialogue without lines; line listeners gone with the dialogue.

#include "dialog_box_rig.h"

#include "ui/bars/overlay_placement.h"

#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kaltor {
namespace {

using testing::HeroLine;
using testing::NpcLine;

class DialogBoxTest : public ::testing::Test, public testing::DialogBoxRig {
protected:
    void SetUp() override { ASSERT_NE(box, nullptr); }

    std::vector<DialogMsg> ThreeLines() const { return {NpcLine("one"), HeroLine("two"), NpcLine("three")}; }
    // Opens `msgs`, counting the callback's runs and recording every line change.
    void Open(std::vector<DialogMsg> msgs) {
        changed = box->ListenDialogChanged([this](int index) { changes.push_back(index); });
        box->ShowDialog(std::move(msgs), npc, [this] { ++calls; });
        Frames(1);
    }
    std::string Shown() const { return box->text_Msg ? box->text_Msg->text : std::string("<no text>"); }

    int calls = 0;
    std::vector<int> changes;
    platform::Connection changed;
};

TEST_F(DialogBoxTest, ThreeLinesTellTheSecondAndThirdThenCloseOnTheThirdTapAndCallBackOnce) {
    Open(ThreeLines());
    EXPECT_TRUE(RootShown());
    EXPECT_EQ(Shown(), "one");
    EXPECT_TRUE(Loading());
    EXPECT_EQ(stickShown, false);
    EXPECT_TRUE(changes.empty());  // the first line is not a change

    EXPECT_TRUE(Tap().reached());
    EXPECT_EQ(Shown(), "two");
    EXPECT_TRUE(Tap().reached());
    EXPECT_EQ(Shown(), "three");
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(Loading());

    Tap();
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(box->IsOpen());
    EXPECT_FALSE(RootShown());
    EXPECT_TRUE(Playing());
    EXPECT_EQ(stickShown, true);

    Tap();
    EXPECT_EQ(calls, 1);
}

TEST_F(DialogBoxTest, EveryWayOfSteppingMovesOneLineAPress) {
    Open({NpcLine("0"), NpcLine("1"), NpcLine("2"), NpcLine("3"), NpcLine("4"), NpcLine("5")});
    int held = 0;
    platform::Connection hold = box->ListenPressWhilePaused([&] { ++held; });
    struct Way {
        const char* name;
        std::function<void()> press;
    };
    const Way ways[] = {
        // The next button sits on the tap area: its click must not count as a tap too.
        {"next button",
         [this] {
             ASSERT_TRUE(ui().ClickNode("rect_Box/button_Skip").reached());
             Frames(1);
         }},
        {"tap", [this] { ASSERT_TRUE(Tap().reached()); }},
        {"Return", [this] { Key("Return"); }},
        {"Space", [this] { Key("Space"); }},
        {"back key", [this] { Back(); }},
    };
    int expected = 0;
    for (const Way& w : ways) {
        w.press();
        ++expected;
        EXPECT_EQ(box->index, expected) << w.name;
        EXPECT_EQ(Shown(), std::to_string(expected)) << w.name;
    }
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(held, 0);  // not paused: every press was a step
    // The back key steps like any press, so it can never leave the game stuck in a dialogue.
    Back();
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Playing());
}

TEST_F(DialogBoxTest, APausedDialogueHoldsItsLineAndStopEndsItAnyway) {
    Open(ThreeLines());
    box->Pause(true);
    int held = 0;
    platform::Connection hold = box->ListenPressWhilePaused([&] { ++held; });
    Tap();
    ASSERT_TRUE(ui().ClickNode("rect_Box/button_Skip").reached());
    Frames(1);
    Key("Return");
    Back();
    box->Next();
    EXPECT_TRUE(AdvanceDialogLine());
    EXPECT_EQ(box->index, 0);
    // Each press told the waiting scene once; the scene's own Next call is no press.
    EXPECT_EQ(held, 5);
    EXPECT_EQ(Shown(), "one");
    EXPECT_TRUE(Loading());

    box->Stop();
    EXPECT_FALSE(box->IsOpen());
    EXPECT_FALSE(box->pause);
    EXPECT_EQ(calls, 1);
    // The lines left are not shown on the way out.
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(Playing());
    EXPECT_EQ(stickShown, true);

    box->Stop();
    Tap();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(held, 5);
}

TEST_F(DialogBoxTest, WithNoDialogueShowingPressesChangeNothingAndTheBoxBlocksNothing) {
    gm->Loading(true);  // a story scene froze play itself
    const platform::UiClickResult tap = Tap();
    EXPECT_EQ(tap.status, platform::UiClickResult::Status::NothingThere) << tap.Describe();
    Key("Return");
    box->Next();
    EXPECT_FALSE(AdvanceDialogLine());
    EXPECT_FALSE(DialogIsShowing());
    EXPECT_FALSE(stickShown.has_value());
    EXPECT_TRUE(Loading());
    EXPECT_EQ(box->index, 0);
}

TEST_F(DialogBoxTest, ADialogueWithoutLinesClosesAsAnyOtherWithTheGameGivenBackBeforeTheCallback) {
    struct Case {
        const char* name;
        std::function<void(std::function<void()>)> open;
    };
    const Case cases[] = {
        {"no lines", [this](std::function<void()> done) { box->ShowDialog({}, npc, std::move(done)); }},
        {"an id the table lacks",
         [this](std::function<void()> done) { box->ShowDialog(4242, npc, std::move(done)); }},
    };
    for (const Case& c : cases) {
        stickShown.reset();
        int ran = 0;
        bool playingInCallback = false;
        std::optional<bool> stickInCallback;
        c.open([&] {
            ++ran;
            playingInCallback = Playing();
            stickInCallback = stickShown;
        });
        EXPECT_EQ(ran, 1) << c.name;
        EXPECT_TRUE(playingInCallback) << c.name;
        EXPECT_EQ(stickInCallback, true) << c.name;
        EXPECT_FALSE(box->IsOpen()) << c.name;
        EXPECT_FALSE(RootShown()) << c.name;
        EXPECT_TRUE(Playing()) << c.name;
        EXPECT_EQ(stickShown, true) << c.name;
    }
}

TEST_F(DialogBoxTest, ACallbackThatOpensTheNextDialogueKeepsTheGameFrozen) {
    box->ShowDialog({NpcLine("first")}, npc, [this] { box->ShowDialog({HeroLine("second")}, npc, nullptr); });
    Tap();
    EXPECT_TRUE(box->IsOpen());
    EXPECT_EQ(Shown(), "second");
    EXPECT_TRUE(Loading());
    EXPECT_EQ(stickShown, false);
}

TEST_F(DialogBoxTest, LineListenersEndWithTheDialogueOrWithTheirHandle) {
    // Subscribed before the dialogue opens, as a scene does before it shows its lines.
    int kept = 0;
    int dropped = 0;
    platform::Connection keep = box->ListenDialogChanged([&](int) { ++kept; });
    auto drop = std::make_unique<platform::Connection>(box->ListenDialogChanged([&](int) { ++dropped; }));
    box->ShowDialog(ThreeLines(), npc, nullptr);
    Tap();
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(dropped, 1);

    drop.reset();  // the listening scene went away mid-dialogue
    Tap();
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(dropped, 1);

    Tap();  // closes
    EXPECT_EQ(box->dialogChangedListeners(), 0u);
    box->ShowDialog(ThreeLines(), npc, nullptr);
    Tap();
    Tap();
    EXPECT_EQ(kept, 2) << "a listener of the last dialogue heard the next one";
}

TEST_F(DialogBoxTest, ACharacterSpeaksAboveItsAnchorAndTheHeroAboveHimself) {
    const std::string longLine(45, 'a');
    // The second line names another head, the third marks the hero by its head alone.
    Open({NpcLine(longLine), HeroLine("me", "Princess"), NpcLine("also me", "Hero", "")});
    platform::RectTransform& bubble = *box->rect_Box;
    auto canvasY = [&](platform::GameObject& o, float raise) {
        std::optional<platform::Vec2> p =
            CanvasPointOf(bubble, o.transform().position() + platform::Vec3(0, raise, 0));
        EXPECT_TRUE(p.has_value());
        return p ? p->y : -1.0f;
    };
    const float npcY = canvasY(*npc, DialogBox::kNpcRaise);
    const float heroY = canvasY(*hero, DialogBox::kHeroRaise);
    // Both inside the screen, and apart, so the placement tells them apart.
    ASSERT_GT(npcY, 100);
    ASSERT_LT(npcY, 1000);
    ASSERT_GT(heroY, 100);
    ASSERT_LT(heroY, 1000);
    ASSERT_GT(std::abs(npcY - heroY), 40);

    auto head = [&](const platform::Ref<platform::RectTransform>& r) {
        return r && r->gameObject().activeSelf();
    };
    auto headY = [&](const platform::RectTransform& r, int line) {
        return r.sizeDelta.y * 0.5f + bubble.anchoredPosition.y + (line + 1) * DialogBox::kLineHeight +
               DialogBox::kHeadLift;
    };

    // The character's line: at its anchor, its head and name, the pointer to the left.
    EXPECT_EQ(box->line, 2);
    EXPECT_NEAR(bubble.anchoredPosition.x, 360, 1e-3);
    EXPECT_NEAR(bubble.anchoredPosition.y, npcY, 1e-3);
    EXPECT_EQ(box->rect_Point->anchoredPosition.x, DialogBox::kNpcPointerX);
    EXPECT_TRUE(head(box->rect_Head_Npc));
    EXPECT_FALSE(head(box->rect_Head_Player));
    EXPECT_EQ(box->image_Head_Npc->sprite, "Dialog/Blacksmith");
    EXPECT_EQ(box->text_NpcName->text, "Smith");
    EXPECT_NEAR(box->rect_Head_Npc->anchoredPosition.y, headY(*box->rect_Head_Npc, 2), 1e-3);
    EXPECT_EQ(box->box->color, box->npc_Color);
    EXPECT_EQ(box->targetTrans.get(), npc);

    // isplayer: at the hero, whatever head it names.
    Tap();
    EXPECT_EQ(box->line, 0);
    EXPECT_NEAR(bubble.anchoredPosition.y, heroY, 1e-3);
    EXPECT_EQ(box->rect_Point->anchoredPosition.x, DialogBox::kHeroPointerX);
    EXPECT_FALSE(head(box->rect_Head_Npc));
    EXPECT_TRUE(head(box->rect_Head_Player));
    EXPECT_TRUE(box->image_Head_Player->enabled());
    EXPECT_EQ(box->image_Head_Player->sprite, "Dialog/Princess");
    EXPECT_EQ(box->text_NpcName->text, "");
    EXPECT_NEAR(box->rect_Head_Player->anchoredPosition.y, headY(*box->rect_Head_Player, 0), 1e-3);
    EXPECT_EQ(box->box->color, box->player_Color);
    EXPECT_EQ(box->targetTrans.get(), hero);

    // The hero's head without isplayer: drawn at the hero, spoken for the anchor.
    Tap();
    EXPECT_NEAR(bubble.anchoredPosition.y, heroY, 1e-3);
    EXPECT_TRUE(head(box->rect_Head_Player));
    EXPECT_EQ(box->targetTrans.get(), npc);
}

TEST_F(DialogBoxTest, TheStateNamesTheDialogueAndItsLineForTheConsoleAndThePlayer) {
    EXPECT_EQ(DialogStateJson(), "null");
    ASSERT_TRUE(TasksManager::HasDialog(7));
    box->ShowDialog(7, npc, nullptr);
    EXPECT_TRUE(DialogIsShowing());
    EXPECT_EQ(DialogStateJson(), R"({"id":7,"line":0})");
    EXPECT_TRUE(AdvanceDialogLine());
    EXPECT_EQ(DialogStateJson(), R"({"id":7,"line":1})");
    ASSERT_TRUE(ShowingDialog().has_value());
    EXPECT_EQ(ShowingDialog()->id, 7);
    EXPECT_EQ(ShowingDialog()->line, 1);
    box->Stop();
    EXPECT_EQ(DialogStateJson(), "null");
    EXPECT_FALSE(ShowingDialog().has_value());
    // Lines handed in directly have no id of the table.
    box->ShowDialog(ThreeLines(), npc, nullptr);
    EXPECT_EQ(DialogStateJson(), R"({"id":-1,"line":0})");
    while (AdvanceDialogLine()) {
    }
    EXPECT_FALSE(DialogIsShowing());
}

}  // namespace
}  // namespace kaltor
