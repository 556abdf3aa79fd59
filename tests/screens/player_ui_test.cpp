// The stage marker: placed a second after it starts, on the saved stage's node or the last node
// when the stage is past the row, and hidden while the row has no nodes at all.

#include "screens/player_ui.h"

#include "progress/set_info.h"
#include "support/fresh_save.h"
#include "support/scene_rig.h"

#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_canvas.h"

#include <gtest/gtest.h>

namespace kaltor {
namespace {

// Builds the smallest scene the marker needs, without the game's content: a canvas with an empty
// row of stages, and beside it the marker with its picture. Each test fills the row as it likes
// and then lets time run.
class PlayerUITest : public ::testing::Test {
protected:
    PlayerUITest() {
        platform::Scene& scene = rig.engine.scene();
        platform::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<platform::UiCanvas>();
        canvas.AddComponent<platform::RectTransform>().SetStretch();
        platform::GameObject& row = scene.CreateObject("Stages", &canvas.transform());
        content = &row.AddComponent<platform::RectTransform>();
        content->SetStretch();
        platform::GameObject& marker = scene.CreateObject("Marker", &canvas.transform());
        marker.AddComponent<platform::RectTransform>().SetFixed({0.5f, 0.5f}, {0, 0}, {20, 20});
        platform::GameObject& picture = scene.CreateObject("g0", &marker.transform());
        g0 = &picture.AddComponent<platform::RectTransform>();
        // The references are set by hand after the component is added, and before any frame runs.
        ui = &marker.AddComponent<PlayerUI>();
        ui->content = content;
        ui->g0 = g0;
    }

    // Nodes count in the order they are added, so the first call makes stage 0. Only x differs
    // between them, so each has a place of its own.
    platform::Transform& AddStage(float x) {
        platform::GameObject& node = rig.engine.scene().CreateObject("Stage", &content->transform());
        node.AddComponent<platform::RectTransform>().SetFixed({0, 0.5f}, {x, 0}, {10, 10});
        return node.transform();
    }

    // Declared before the rig, so the save is in place when the scene is built and outlasts it.
    testing::FreshSave save;
    testing::SceneRig rig{testing::SceneOptions{.content = false}};
    platform::RectTransform* content = nullptr;
    platform::RectTransform* g0 = nullptr;
    PlayerUI* ui = nullptr;
};

TEST_F(PlayerUITest, ARowWithoutStagesKeepsTheMarkerHidden) {
    // Past the one-second mark, so the picture is hidden for want of nodes and not because it is
    // too early.
    rig.Seconds(1.5);
    EXPECT_FALSE(g0->gameObject().activeSelf());
    EXPECT_FALSE(ui->Place());
}

TEST_F(PlayerUITest, TheMarkerSitsOnTheSavedStageOrTheLastOne) {
    AddStage(100);
    platform::Transform& second = AddStage(200);
    platform::Transform& last = AddStage(300);
    // The saved level counts from 0, so 1 is the second node.
    SetInfo::Game_Level.Set(1);
    rig.Seconds(0.5);
    EXPECT_FALSE(g0->gameObject().activeSelf()) << "shown before its first second";
    rig.Seconds(1);
    EXPECT_TRUE(g0->gameObject().activeSelf());
    // Marker and nodes have different parents, so their world positions are compared and not their
    // local ones.
    EXPECT_EQ(ui->transform().position(), second.position());

    SetInfo::Game_Level.Set(7);  // past the row: it follows on the next frame
    rig.Frames(2);
    // Level 7 in a row of three is held to the last index, 2.
    EXPECT_EQ(ui->transform().position(), last.position());
}

}  // namespace
}  // namespace kaltor
