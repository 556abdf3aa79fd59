#pragma once
// A screen of the real game drawn offscreen at 540 x 960 in each language the game ships, for the
// tests that look at a screen's texts as a player reads them. With KALTOR_SHOT_DIR set, Keep saves
// the picture there (<prefix>_<what>_<language>.png) for a developer to open.

#include "backend/real_game_offscreen.h"
#include "core/language_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace kaltor::sdl {

struct ScreenLanguage {
    const char* name;
    int id;  // the language table's column
};

inline constexpr ScreenLanguage kScreenLanguages[] = {{"English", 0}, {"Chinese", 1}};

class ScreenInLanguageTest : public ::testing::TestWithParam<ScreenLanguage>, public RealGameOffscreen {
protected:
    void SetUp() override {
        if (!BootOffscreen(540, 960)) return;
        ASSERT_TRUE(PlayUntilPlaying());
        LanguageManager::OnLanguageChanged(GetParam().id);
        engine->RunSeconds(1.0);
    }
    void TearDown() override { ShutDown(); }
    std::string Where() const { return std::string("in ") + GetParam().name; }
    void Keep(std::string_view prefix, std::string_view what) {
        const char* dir = std::getenv("KALTOR_SHOT_DIR");
        if (!dir || !*dir) return;
        systems.ui->Prepare();
        offscreen.renderer->Draw(*systems.ui, systems.render->lastFrame());
        std::string error;
        const std::string file = std::string(dir) + "/" + std::string(prefix) + "_" + std::string(what) +
                                 "_" + GetParam().name + ".png";
        EXPECT_TRUE(offscreen.renderer->SaveScreenshot(file, error)) << error;
    }
};

inline std::string ScreenLanguageName(const ::testing::TestParamInfo<ScreenLanguage>& info) {
    return info.param.name;
}

}  // namespace kaltor::sdl
