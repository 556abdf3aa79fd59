// A player with nothing but a gamepad, from the first start to leaving: the pad's buttons come in
// as SDL events made by hand, through the same translation the window uses, into the real game's
// boot, consent dialog and exit question.

#include "backend/sdl/sdl_input_translation.h"
#include "core/game_context.h"
#include "core/ui_manager.h"
#include "game/game_root.h"
#include "game/game_scene.h"
#include "progress/set_info.h"

#include "platform/prefs/memory_pref_store.h"
#include "platform/runtime.h"
#include "platform/services/desktop_store_service.h"
#include "platform/services/device_services.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kaltor::sdl {
namespace {

class PadOnlyPlay : public ::testing::Test {
protected:
    PadOnlyPlay() {
        platform::DesktopServiceOptions options;
        options.env = [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
        options.analyticsFolder = std::filesystem::temp_directory_path();
        services = platform::MakeDesktopServices(options);
        platform::RuntimeOptions runtime;
        runtime.services = &services.services;
        systems = platform::InstallRuntimeSystems(engine, std::move(runtime));
        GameContext::Bind(&engine);
        SetInfo::Bind(prefs.get());
        UIManager::Reset();
        root = &BuildGameScene(engine, services.services, {});
        // As the executable does: the store's exit dialog is the game's own question.
        services.store->SetConfirmPresenter(
            [this](std::function<void(bool)> answer) { ShowExitConfirm(engine.scene(), std::move(answer)); });
    }
    ~PadOnlyPlay() override {
        UIManager::Reset();
        SetInfo::Bind(nullptr);
        GameContext::Bind(nullptr);
    }

    void Frame() {
        services.services.Frame(engine.time().unscaledDeltaTime());
        engine.Frame();
    }
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 900 && !done(); ++i) Frame();
        return done();
    }
    // One press and release of a pad button, a frame apart, as a thumb does it.
    void Press(SDL_GameControllerButton button) {
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
            e.cbutton.which = kPad;
            e.cbutton.button = static_cast<Uint8>(button);
            e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
            translation.Feed(e, *systems.input);
            Frame();
        }
        Frame();
    }
    bool ExitQuestionOpen() const {
        for (const std::string& d : UIManager::Instance().OpenDialogs())
            if (d == kExitDialogName) return true;
        return false;
    }

    static constexpr int kPad = 3;
    std::unique_ptr<platform::PrefStore> prefs = platform::MakeMemoryPrefStore();
    platform::DesktopDeviceServices services;
    platform::Engine engine;
    platform::RuntimeSystems systems;
    GameRoot* root = nullptr;
    SdlInputTranslation translation;
};

TEST_F(PadOnlyPlay, AcceptsTheConsentOpensAndClosesTheExitQuestionAndLeaves) {
    ASSERT_TRUE(RunUntil([&] { return root->stage() == GameRoot::Stage::Consent && root->privacy(); }));
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(root->stage(), GameRoot::Stage::Consent) << "B cannot skip the choice";
    Press(SDL_CONTROLLER_BUTTON_A);  // Agree is focused first
    ASSERT_TRUE(RunUntil([&] { return root->stage() == GameRoot::Stage::Playing; }))
        << "A on the consent dialog accepts it";

    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(ExitQuestionOpen()) << "B in play asks whether to leave";
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(ExitQuestionOpen()) << "B again stays";
    EXPECT_FALSE(services.services.system->QuitRequested());

    Press(SDL_CONTROLLER_BUTTON_B);
    ASSERT_TRUE(ExitQuestionOpen());
    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);  // from Stay to Leave
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(RunUntil([&] { return services.services.system->QuitRequested(); })) << "Leave quits";
}

}  // namespace
}  // namespace kaltor::sdl
