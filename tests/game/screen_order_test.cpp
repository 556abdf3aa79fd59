// The overlays bound to the world (the hero's and the monsters' bars, hit numbers) draw below every
// dialog: the consent dialog, the exit confirm and the fallen hero's banner come after every bar in
// the draw list, with a hero in the world, and the bars keep to the bottom of the canvas whatever is
// put in front of them. And no dialog lets what is behind it show through.

#include "game/game_screens_rig.h"

#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kaltor {
namespace {

using testing::GameScreensRig;

constexpr std::string_view kBars = "/BarManager/";

struct DrawSpan {
    int first = -1, last = -1;  // indices into the draw list; -1 for none
};

DrawSpan Span(const std::vector<platform::UiDrawItem>& items, std::string_view part) {
    DrawSpan span;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (items[static_cast<std::size_t>(i)].path.find(part) != std::string::npos) {
            if (span.first < 0) span.first = i;
            span.last = i;
        }
    return span;
}

// Every item of `dialog` is drawn after every bar, and the hero's bar is among those drawn.
void ExpectOverTheBars(GameScreensRig& rig, std::string_view dialog) {
    const std::vector<platform::UiDrawItem> items = rig.ui().CollectDrawList();
    ASSERT_GE(Span(items, "/BarManager/HeroBar").first, 0) << "the hero's bar is not drawn";
    const DrawSpan bars = Span(items, kBars);
    const DrawSpan shown = Span(items, dialog);
    ASSERT_GE(shown.first, 0) << dialog << " is not drawn";
    EXPECT_GT(shown.first, bars.last) << dialog << " starts under a bar: " << items[bars.last].path;
}

TEST(WorldOverlays, TheConsentDialogDrawsOverTheHerosBar) {
    GameScreensRig rig;
    rig.Boot();
    ASSERT_TRUE(rig.RunUntil([&] { return rig.root->privacy() != nullptr; }, 1));
    rig.Frames(1);
    ExpectOverTheBars(rig, "/PrivacyPanel/");
    ASSERT_TRUE(rig.ui().ClickNode("hyperlink/link_User").reached());
    ExpectOverTheBars(rig, "/PrivacyPanel/panel_User/");
}

TEST(WorldOverlays, TheExitConfirmDrawsOverTheBarsInPlay) {
    GameScreensRig rig;
    rig.PlayAtOnce();
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilPlaying());
    ShowExitConfirm(rig.engine.scene(), [](bool) {});
    rig.Frames(1);
    ExpectOverTheBars(rig, "/ExitConfirm/");
}

TEST(WorldOverlays, TheFallenHerosBannerDrawsOverTheBars) {
    GameScreensRig rig;
    rig.PlayAtOnce();
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilPlaying());
    ASSERT_TRUE(rig.FellTheHero());
    ASSERT_TRUE(rig.RunUntil([&] { return rig.ui().FindNode("DefeatBanner/band") != nullptr; }, 3));
    ExpectOverTheBars(rig, "/DefeatBanner/");
}

TEST(WorldOverlays, TheBarsGoBackUnderAnythingPutInFrontOfThem) {
    GameScreensRig rig;
    rig.PlayAtOnce();
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilPlaying());
    platform::GameObject& canvas = *rig.engine.scene().Find("Canvas");
    platform::GameObject& cover = rig.engine.scene().CreateObject("Cover", &canvas.transform());
    cover.AddComponent<platform::RectTransform>().SetStretch();
    cover.AddComponent<platform::Image>(platform::Color{0, 0, 0, 0.5f});
    cover.transform().SetAsFirstSibling();
    rig.Frames(1);
    EXPECT_EQ(canvas.transform().GetChild(0)->gameObject().name(), "BarManager");
    ExpectOverTheBars(rig, "/Cover");
}

// The alpha a node's own image is drawn with; -1 when it is not drawn.
float DrawnAlpha(GameScreensRig& rig, std::string_view pathEnd) {
    for (const platform::UiDrawItem& item : rig.ui().CollectDrawList())
        if (item.kind == platform::UiDrawItem::Kind::Image && item.path.ends_with(pathEnd))
            return item.color.a;
    return -1;
}

// A card or an agreement page lets nothing behind it through: not the world, not a bar, not the
// dialog under the page.
TEST(Dialogs, CardsAndPagesAreOpaque) {
    GameScreensRig rig;
    rig.store->mode = testing::FakeStore::Mode::Fail;
    rig.Boot();
    ASSERT_TRUE(rig.RunUntil([&] { return rig.root->privacy() != nullptr; }, 1));
    EXPECT_EQ(DrawnAlpha(rig, "/PrivacyPanel/card"), 1);
    for (auto [link, page] : {std::pair{"hyperlink/link_User", "/PrivacyPanel/panel_User"},
                              std::pair{"hyperlink/link_Privacy", "/PrivacyPanel/panel_Privacy"}}) {
        ASSERT_TRUE(rig.ui().ClickNode(link).reached());
        EXPECT_EQ(DrawnAlpha(rig, page), 1) << page;
        rig.root->privacy()->panel_User->SetActive(false);
        rig.root->privacy()->panel_Privacy->SetActive(false);
    }
    ASSERT_TRUE(rig.ui().ClickNode("PrivacyPanel/button_Clam").reached());
    ASSERT_TRUE(rig.RunUntil([&] { return rig.root->errorPanel()->activeInHierarchy(); }, 3));
    EXPECT_EQ(DrawnAlpha(rig, "/ErrorPanel/card"), 1);
    ShowExitConfirm(rig.engine.scene(), [](bool) {});
    EXPECT_EQ(DrawnAlpha(rig, "/ExitConfirm/card"), 1);
}

}  // namespace
}  // namespace kaltor
