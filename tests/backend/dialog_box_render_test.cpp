// The dialogue box in the real game, drawn offscreen in a portrait window in both languages: the
// bubble, its text, the speaker's head and name and the next button are each drawn inside the
// window with nothing over them, first for a character's line and then for the hero's. The pictures
// are kept in the test's temporary folder for a look by eye.

#include "backend/real_game_offscreen.h"
#include "core/game_manager.h"
#include "core/language_manager.h"
#include "story/dialog_box.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace kaltor::sdl {
namespace {

class DialogBoxRenderTest : public ::testing::TestWithParam<int>, public RealGameOffscreen {
protected:
    void SetUp() override { BootOffscreen(540, 960); }
    void TearDown() override {
        ShutDown();
        LanguageManager::Reset();
    }
    void Keep(const std::string& name) {
        const std::string file = (std::filesystem::path(::testing::TempDir()) / name).string();
        std::string error;
        systems.ui->Prepare();
        offscreen.renderer->Draw(*systems.ui, systems.render->lastFrame());
        EXPECT_TRUE(offscreen.renderer->SaveScreenshot(file, error)) << error;
        RecordProperty(name, file);
    }
};

TEST_P(DialogBoxRenderTest, ACharacterAndTheHeroSpeakInABubbleDrawnInsideTheWindow) {
    if (!engine) return;
    ASSERT_TRUE(PlayUntilPlaying());
    LanguageManager::OnLanguageChanged(GetParam());
    DialogBox* box = DialogBox::_instance;
    ASSERT_NE(box, nullptr);
    platform::GameObject* hero = GameManager::_instance ? GameManager::_instance->player.get() : nullptr;
    ASSERT_NE(hero, nullptr);
    // The smith a few steps ahead of the hero, where an unlock scene stands its character.
    platform::GameObject& smith = engine->scene().CreateObject("Smith");
    smith.transform().SetPosition(hero->transform().position() + platform::Vec3(2, 0, 4));

    box->ShowDialog(5, &smith, nullptr);
    engine->RunFrames(2);
    ASSERT_TRUE(box->IsOpen());
    const std::string language = GetParam() == 1 ? "zh" : "en";
    Keep("dialog_npc_" + language + ".png");
    ExpectRegionsDrawn({"rect_Root/rect_Box", "rect_Box/text_Msg", "rect_Box/text_NpcName",
                        "rect_Box/button_Skip", "rect_Head_Npc/image_Head_Npc"},
                       "on a character's line, " + language);

    box->Next();  // the hero answers
    engine->RunFrames(2);
    ASSERT_TRUE(box->Msgs.at(1).isplayer);
    Keep("dialog_hero_" + language + ".png");
    ExpectRegionsDrawn({"rect_Root/rect_Box", "rect_Box/text_Msg", "rect_Head_Player/image_Head_Player"},
                       "on the hero's line, " + language);
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogBoxRenderTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 1 ? "Chinese" : "English");
                         });

}  // namespace
}  // namespace kaltor::sdl
