// Walking into a hub character: its greeting the first time, its screen, its name over its head.

#include "story/npc.h"

#include <gtest/gtest.h>

#include "progress/set_info.h"
#include "story/npc_flags.h"
#include "story/npc_rig.h"

#include "platform/scene/scene.h"

namespace kaltor {
namespace {

using testing::NpcRun;
using testing::NpcTest;
using Panels = std::vector<UIPanelType>;

// Both the placing of a character and the walk into it use this point, so a walk that should touch
// the character needs no second set of coordinates.
const platform::Vec3 kStandsAt{3, 0, 3};

class NpcContactTest : public NpcTest {
protected:
    // Makes a character from a model and fills in its kind and greeting after AddComponent. The
    // tests run a frame afterwards, so a caller can still change fields such as unlockLevel before
    // that frame. T lets the level-gated NPCNormal be built the same way as a plain NPC.
    template <class T = NPC>
    T& Character(NpcRun& r, NPCType type, int talkID, const char* model = "Npc/Elder") {
        platform::GameObject* o = r.engine.scene().Instantiate(model, kStandsAt, platform::kIdentityRotation);
        EXPECT_NE(o, nullptr);
        auto& npc = o->AddComponent<T>();
        npc.mtype = type;
        npc.talkID = talkID;
        return npc;
    }
    // Puts the main screen at the bottom of the stack, which is why the expected panel lists start
    // with GamePanel.
    static void Main() { UIManager::Instance().PushPanel(UIPanelType::GamePanel); }
};

TEST_F(NpcContactTest, TheFirstContactGreetsThenOpensTheScreenAndLaterOnesOpenItAtOnce) {
    NpcRun& r = Open();
    Main();
    NPC& master = Character(r, NPCType::Skill_All, 100);
    r.Frames(1);

    r.WalkInto(kStandsAt);
    EXPECT_TRUE(r.Showing(100));
    EXPECT_EQ(r.box->target.get(), &master.gameObject()) << "the greeting is spoken by the character";
    EXPECT_EQ(r.Panels(), Panels{UIPanelType::GamePanel}) << "the screen waits for the greeting";
    r.TapThrough();
    EXPECT_EQ(r.Panels(), (Panels{UIPanelType::GamePanel, UIPanelType::SkillPanel}));
    EXPECT_TRUE(NpcTalkedTo(NPCType::Skill_All));
    // The talked-to flag is checked in the store as well, under its literal key: a renamed key
    // would make characters greet players again who have already met them.
    EXPECT_EQ(SetInfo::Store().GetInt("Kaltur_Npc_Tolk_Skill_All", 0), 1);

    // The skill screen has to be closed first; otherwise the second contact could not be told from
    // the screen the first one left open.
    UIManager::Instance().PopPanel();
    r.Frames(1);
    r.WalkInto(kStandsAt);
    EXPECT_FALSE(r.box->IsOpen()) << "greeted once is enough";
    EXPECT_EQ(r.Panels(), (Panels{UIPanelType::GamePanel, UIPanelType::SkillPanel}));
}

TEST_F(NpcContactTest, EachKindOpensItsOwnScreenAndAKindWithoutOneOpensNothing) {
    const struct {
        NPCType type;
        std::optional<UIPanelType> screen;
    } cases[] = {
        {NPCType::Skill_All, UIPanelType::SkillPanel},
        {NPCType::Random_Skill, UIPanelType::RandomPanel},
        {NPCType::Gift, UIPanelType::GiftPanel},
        {NPCType::Box, UIPanelType::BoxPanel},
        {NPCType::Compose, UIPanelType::ComposePanel},
        {NPCType::Skill_Range, std::nullopt},
        {NPCType::Shop, std::nullopt},
    };
    // A new run per kind starts with an empty screen stack. With talkID 0 there is no dialogue to
    // tap through, so the screen must be up right after the walk.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.type)));
        NpcRun& r = Open();
        Main();
        Character(r, c.type, 0);
        r.Frames(1);
        r.WalkInto(kStandsAt);
        EXPECT_FALSE(r.box->IsOpen()) << "talkID 0 greets with nothing";
        Panels expected{UIPanelType::GamePanel};
        if (c.screen) expected.push_back(*c.screen);
        EXPECT_EQ(r.Panels(), expected);
        // Contact counts as talked to even for kinds that have neither a greeting nor a screen,
        // such as Shop here.
        EXPECT_TRUE(NpcTalkedTo(c.type));
    }
}

// A greeting the table lacks closes at once; the screen still opens and play is not left frozen.
TEST_F(NpcContactTest, AGreetingWithNoLinesStillOpensTheScreen) {
    NpcRun& r = Open(testing::NpcDialogTable({104}));
    Main();
    Character(r, NPCType::Random_Skill, 104);
    r.Frames(1);
    r.WalkInto(kStandsAt);
    EXPECT_EQ(r.Panels(), (Panels{UIPanelType::GamePanel, UIPanelType::RandomPanel}));
    // With the screen popped, a freeze that is still on could only be one left behind by the
    // greeting or the panel.
    UIManager::Instance().PopPanel();
    r.Frames(1);
    EXPECT_FALSE(r.Frozen());
}

TEST_F(NpcContactTest, NothingOpensWhileADialogueShowsOrPlayIsFrozen) {
    NpcRun& r = Open();
    Main();
    // talkID 0 makes a contact that got through open GiftPanel at once, so a lone GamePanel below
    // means the contact was refused.
    Character(r, NPCType::Gift, 0);
    r.Frames(1);
    r.box->ShowDialog(9, nullptr, nullptr);
    r.WalkInto(kStandsAt);
    EXPECT_EQ(r.Panels(), Panels{UIPanelType::GamePanel});
    r.TapThrough();
    // The dialogue is tapped away before play is frozen, so the second walk tests the freeze alone
    // and not a dialogue that is still showing.
    r.gm->Loading(true);
    r.WalkInto(kStandsAt);
    EXPECT_EQ(r.Panels(), Panels{UIPanelType::GamePanel});
    // A refused contact must leave the flag unset, or the character would count as met without
    // having opened its screen.
    EXPECT_FALSE(NpcTalkedTo(NPCType::Gift));
}

TEST_F(NpcContactTest, TheNameFloatsOverTheCharacterAndGoesBackWithIt) {
    NpcRun& r = Open();
    NPC& sage = Character(r, NPCType::Random_Skill, 0, "Npc/Seer");
    r.Frames(2);
    ASSERT_NE(sage.nemaLabel.get(), nullptr);
    EXPECT_EQ(sage.LabelText(), "Talent Sage");
    // The label belongs where the point namePoint above the character's feet lands on the canvas;
    // one canvas unit of difference is allowed on each axis.
    const platform::Vec2 over = r.CanvasPointOfWorld(kStandsAt + platform::Vec3(0, sage.namePoint, 0));
    const platform::Vec2 at = testing::BarScene::PivotOf(sage.nemaLabel->gameObject());
    EXPECT_NEAR(at.x, over.x, 1);
    EXPECT_NEAR(at.y, over.y, 1);
    LanguageManager::OnLanguageChanged(1);
    EXPECT_EQ(sage.LabelText(), "天赋贤者") << "the name follows the language";
    LanguageManager::OnLanguageChanged(0);

    sage.gameObject().SetActive(false);
    EXPECT_FALSE(sage.nemaLabel->gameObject().activeSelf()) << "a hidden character hides its name";
    // The reference is taken while the character still exists, since sage and its nemaLabel must
    // not be used after the destroy. The label has to outlive its character as a hidden spare.
    const platform::ObjectRef label(&sage.nemaLabel->gameObject());
    r.engine.scene().Destroy(sage.gameObject());
    r.Frames(1);
    ASSERT_NE(label.get(), nullptr) << "the label is kept as a spare";
    EXPECT_FALSE(label->activeSelf()) << "the label went back to the bar manager";
}

TEST_F(NpcContactTest, ALevelGatedCharacterWaitsForItsLevel) {
    SetInfo::PlayerLevel.Set(9);
    NpcRun& r = Open();
    Main();
    auto& smith = Character<NPCNormal>(r, NPCType::Compose, 0, "Npc/Smith");
    // The gate compares the stored level with unlockLevel, while the label prints unlockLevel + 1:
    // at 10 the text reads Lv.11, stored level 9 is locked and stored level 10 opens it.
    smith.unlockLevel = 10;
    r.Frames(1);
    EXPECT_FALSE(smith.isUnlocked);
    EXPECT_EQ(smith.LabelText(), "Lv.11 to unlock");
    LanguageManager::OnLanguageChanged(1);
    EXPECT_EQ(smith.LabelText(), "Lv.11 解锁");
    LanguageManager::OnLanguageChanged(0);
    r.WalkInto(kStandsAt);
    EXPECT_EQ(r.Panels(), Panels{UIPanelType::GamePanel}) << "contact does nothing while locked";

    SetInfo::PlayerLevel.Set(10);
    // The character checks its level again inside this event: the unlock and the new label are
    // expected straight after it, with no frame in between.
    r.gm->OnLevelChanged.Raise();
    EXPECT_TRUE(smith.isUnlocked);
    EXPECT_EQ(smith.LabelText(), "Blacksmith");
    r.WalkInto(kStandsAt);
    EXPECT_EQ(r.Panels(), (Panels{UIPanelType::GamePanel, UIPanelType::ComposePanel}));
}

}  // namespace
}  // namespace kaltor
