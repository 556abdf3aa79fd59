// The message line in the game's own scene: messages queue and show one after another, each rising
// and fading; the doors and pickups reach it; a coin paid at a point in the world flies there and
// is gone after half a second.

#include "screens/skill_msg_ui.h"

#include "game/game_screens_rig.h"
#include "loot/coin_ui_drop.h"
#include "loot/drop_item.h"
#include "ui/bars/overlay_placement.h"
#include "world/room_hooks.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

#include <string>

namespace kaltor {
namespace {

using testing::GameScreensRig;

// Works on the message line that the booted scene itself created, reached through
// SkillMsgUI::_instance, so a test covers the scene's wiring as well as the class.
class SkillMsgUITest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.PlayAtOnce();
        rig.Boot();
        ASSERT_TRUE(rig.RunUntilPlaying());
        toast = SkillMsgUI::_instance;
        ASSERT_NE(toast, nullptr) << "the game has no message line";
        ASSERT_TRUE(toast->item_trans && toast->item && toast->item_text && toast->startRect);
    }

    // Asks for activity in the hierarchy, so a line under a hidden parent counts as not shown.
    bool LineShown() const { return toast->item_trans->gameObject().activeInHierarchy(); }
    float LineY() const { return toast->item_trans->anchoredPosition.y; }
    // Flying coins are children of the message line, next to two permanent ones. Adding another
    // permanent child to that object means changing the 2, or every count here is off by one.
    int FlyingCoins() const { return static_cast<int>(toast->transform().children().size()) - 2; }

    GameScreensRig rig;
    SkillMsgUI* toast = nullptr;
};

// The checks fall 0.4, 1.4 and 2.4 s after the two calls: during the first message, early in the
// second, and after both.
TEST_F(SkillMsgUITest, MessagesOfOneFrameShowInOrderEachRisingAndFading) {
    EXPECT_FALSE(LineShown()) << "nothing to say at the start";
    SkillMsgUI::ShowSkill("first");
    SkillMsgUI::ShowSkill("second");

    rig.Seconds(0.4);
    ASSERT_EQ(toast->current(), "first");
    EXPECT_TRUE(LineShown());
    EXPECT_EQ(toast->item_text->text, "first");
    // Strict bounds on both sides show the line is under way, neither waiting at its start nor
    // already at its end. The alpha checks below do the same for the fade.
    EXPECT_GT(LineY(), SkillMsgUI::kRiseFrom);
    EXPECT_LT(LineY(), SkillMsgUI::kRiseTo);
    EXPECT_LT(toast->item_text->color.a, toast->textA.a) << "the text fades as it rises";
    EXPECT_GT(toast->item_text->color.a, toast->textB.a);

    rig.Seconds(1.0);
    EXPECT_EQ(toast->current(), "second") << "the next message follows at once";
    EXPECT_LT(LineY(), (SkillMsgUI::kRiseFrom + SkillMsgUI::kRiseTo) / 2) << "and starts low again";

    rig.Seconds(1.0);
    EXPECT_FALSE(toast->showing());
    EXPECT_TRUE(toast->msgs().empty());
    EXPECT_FALSE(LineShown()) << "the line goes once the queue is empty";
}

TEST_F(SkillMsgUITest, ShowsInFrontOfScreensOpenedBeforeTheMessage) {
    platform::GameObject& later = rig.engine.scene().CreateObject("LaterPanel");
    // The new child lands after the message line among its siblings, and later siblings are drawn
    // in front. The assert below makes sure the line really starts out behind.
    later.transform().SetParent(toast->transform().parent(), false);
    ASSERT_LT(toast->transform().GetSiblingIndex(), later.transform().GetSiblingIndex());
    SkillMsgUI::ShowSkill("in front");
    // No frame runs between the call and this check, so ShowSkill has to move the line forward
    // itself, not on a later update.
    EXPECT_GT(toast->transform().GetSiblingIndex(), later.transform().GetSiblingIndex());
}

TEST_F(SkillMsgUITest, DoorsAndPickupsSpeakThroughTheLine) {
    // Both hooks are checked before they are called, so a missing connection fails here with a
    // clear cause.
    ASSERT_TRUE(roomHooks().showToast && DropItem::hooks.showToast);
    roomHooks().showToast("a door speaks");
    DropItem::hooks.showToast("a pickup speaks");
    rig.Seconds(0.3);
    EXPECT_EQ(toast->current(), "a door speaks");
    // The message being shown has already left the queue, so only the waiting one is counted.
    ASSERT_EQ(toast->msgs().size(), 1u);
    EXPECT_EQ(toast->msgs().front(), "a pickup speaks");
}

TEST_F(SkillMsgUITest, APaidCoinFliesToTheWorldPointShrinkingAndIsGone) {
    ASSERT_TRUE(roomHooks().showCoin);
    platform::GameObject& door = rig.engine.scene().CreateObject("DoorBarrier");
    door.transform().SetPosition({0, 1, 0});
    roomHooks().showCoin(door.transform());
    ASSERT_EQ(FlyingCoins(), 1);
    // The coin is created within the showCoin call and is the newest child, hence the last one.
    platform::Transform* coin = toast->transform().children().back();
    auto* rect = coin->gameObject().GetComponent<platform::RectTransform>();
    ASSERT_NE(rect, nullptr);

    // The door's world point is converted to canvas coordinates through the coin's own rect, so
    // both ends of the measured gap are in the same space.
    const auto target = CanvasPointOf(*rect, door.transform().position());
    ASSERT_TRUE(target.has_value());
    const float startGap = glm::length(CanvasCentre(*rect) - *target);
    rig.Seconds(0.25);
    // Half of the half-second flight has passed. Asking only that a quarter of the gap is gone
    // leaves room for easing and frame steps.
    EXPECT_LT(glm::length(CanvasCentre(*rect) - *target), startGap * 0.75f) << "on its way to the door";
    const float halfway = coin->localScale().x;
    EXPECT_LT(halfway, 1.0f);
    EXPECT_GT(halfway, SkillMsgUI::kCoinEndScale);

    // This brings the flight to 0.55 s. The coin is destroyed on arrival, so coin and rect must
    // not be used from here on.
    rig.Seconds(0.3);
    EXPECT_EQ(FlyingCoins(), 0) << "the coin is destroyed when it arrives";
}

}  // namespace
}  // namespace kaltor
