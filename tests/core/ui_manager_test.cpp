/*
 * Exercises the panel stack of UIManager with panels that count their own lifecycle calls. The
 * fixture builds a canvas and registers panel templates by name; a push then creates or reuses a
 * panel, and the tests read its counters, its raycast flag and the stack. The manager is reached
 * through one shared instance, and the tests expect its stack to be empty when they start.
 */
#include "core/ui_manager.h"

#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_canvas.h"
#include "support/scene_rig.h"

#include <gtest/gtest.h>

namespace kaltor {
namespace {

using platform::GameObject;

class CountingPanel : public BasePanel {
public:
    int enters = 0, pauses = 0, resumes = 0, exits = 0;
    void OnEnter() override {
        // The base handler runs as well, so the tests see the real effects on the panel, such as
        // its raycast flag, and not just the counts.
        BasePanel::OnEnter();
        ++enters;
    }
    void OnPause() override {
        BasePanel::OnPause();
        ++pauses;
    }
    void OnResume() override {
        BasePanel::OnResume();
        ++resumes;
    }
    void OnExit() override {
        BasePanel::OnExit();
        ++exits;
    }
};

struct PanelStackTest : ::testing::Test, testing::SceneRig {
    PanelStackTest() : SceneRig({.content = false}) {
        GameObject& canvas = engine.scene().CreateObject("Canvas");
        canvas.AddComponent<platform::UiCanvas>();
        // SetPanel is left out on purpose: the last test needs a kind without a template.
        for (auto type : {UIPanelType::GamePanel, UIPanelType::GiftPanel, UIPanelType::HomeGiftPanel,
                          UIPanelType::EquPanel})
            engine.scene().RegisterTemplate("UIPanel/" + std::string(NameOf(type)), [](GameObject& root) {
                root.AddComponent<platform::RectTransform>();
                root.AddComponent<CountingPanel>();
            });
    }
    CountingPanel& Panel(UIPanelType type) {
        // The cast holds because every template registered above adds a CountingPanel. Call this
        // only for a kind that has already been pushed, since the pointer is dereferenced
        // unchecked.
        return *static_cast<CountingPanel*>(UIManager::Instance().PanelOf(type));
    }
};

TEST_F(PanelStackTest, PushPauseResumeAndReuse) {
    UIManager& ui = UIManager::Instance();
    EXPECT_EQ(ui.StackCount(), 0);
    ui.PopPanel();  // nothing to pop
    ui.PushPanel(UIPanelType::GamePanel);
    ui.PushPanel(UIPanelType::GamePanel);  // already on top
    EXPECT_EQ(ui.StackCount(), 1);
    EXPECT_EQ(Panel(UIPanelType::GamePanel).enters, 1);
    ui.PushPanel(UIPanelType::EquPanel);
    CountingPanel& main = Panel(UIPanelType::GamePanel);
    EXPECT_EQ(main.pauses, 1);
    EXPECT_FALSE(main.canvasGroup()->blocksRaycasts) << "only the top panel takes touches";
    // Kept across the pop so the second push can be compared with it. Popping only deactivates the
    // panel, and the same object comes back.
    BasePanel* equ = ui.PanelOf(UIPanelType::EquPanel);
    ui.PopPanel();
    EXPECT_EQ(main.resumes, 1);
    EXPECT_TRUE(main.canvasGroup()->blocksRaycasts);
    EXPECT_FALSE(equ->gameObject().activeSelf());
    ui.PushPanel(UIPanelType::EquPanel);
    EXPECT_EQ(ui.PanelOf(UIPanelType::EquPanel), equ) << "a panel is made once and reused";
    EXPECT_EQ(equ->transform().parent(), ui.CanvasTransform());
}

TEST_F(PanelStackTest, KindsAreComparedExactlyAndNoPanelIsHeldTwice) {
    UIManager& ui = UIManager::Instance();
    ui.PushPanel(UIPanelType::GamePanel);
    ui.PushPanel(UIPanelType::HomeGiftPanel);
    ui.PushPanel(UIPanelType::GiftPanel);  // its name is part of "HomeGiftPanel", yet it is another panel
    // The list runs from the bottom of the stack to the top, in the order of the pushes.
    EXPECT_EQ(ui.OpenPanels(), (std::vector<UIPanelType>{UIPanelType::GamePanel, UIPanelType::HomeGiftPanel,
                                                         UIPanelType::GiftPanel}));
    ui.PushPanel(UIPanelType::GamePanel);  // lower in the stack already
    // The repeated push neither adds an entry nor moves the panel to the top, and its enter
    // handler does not run again.
    EXPECT_EQ(ui.StackCount(), 3);
    EXPECT_EQ(Panel(UIPanelType::GamePanel).enters, 1);
}

TEST_F(PanelStackTest, AMissingTemplateOpensNothing) {
    UIManager& ui = UIManager::Instance();
    ui.PushPanel(UIPanelType::SetPanel);  // no template registered in this fixture
    EXPECT_EQ(ui.StackCount(), 0);
}

}  // namespace
}  // namespace kaltor
