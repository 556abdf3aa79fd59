#pragma once
// A real engine with the installed runtime, a small screen and an in-memory store, driven by the
// console the way `kaltor --script` drives the game.

#include "console/console.h"
#include "platform/engine.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace kaltor::app::console_test {

class ConsoleFixture : public ::testing::Test {
protected:
    platform::Engine engine;
    platform::RuntimeSystems systems = platform::InstallRuntimeSystems(engine, {});
    std::unique_ptr<platform::PrefStore> prefs = platform::MakeMemoryPrefStore();
    GameState game;  // what the fake game reports
    std::vector<std::string> out, err;
    ConsoleHost host{engine, *prefs};

    // The screen, in canvas units: an Ok button in the very centre, a corner button near the top
    // left, and a shop button under a loading blocker along the bottom.
    int okClicks = 0, cornerClicks = 0, shopClicks = 0;

    ConsoleFixture() {
        host.ui = systems.ui;
        host.input = systems.input;
        host.state = [this] { return game; };
        host.out = [this](const std::string& line) { out.push_back(line); };
        host.err = [this](const std::string& line) { err.push_back(line); };
        // A wide window: canvas units are neither pixels nor y-down, so a tap that skips the
        // conversion lands elsewhere.
        systems.input->SetScreenSize({1920, 1080});

        platform::GameObject& canvas = engine.scene().CreateObject("Canvas");
        canvas.AddComponent<platform::UiCanvas>();
        platform::GameObject& panel = Node("Panel", canvas, {0, 0}, {720, 1280});
        Button("button_Ok", panel, {260, 600}, {200, 80}, okClicks);
        Button("button_Corner", panel, {20, 1100}, {100, 100}, cornerClicks);
        Button("button_Shop", panel, {260, 200}, {200, 80}, shopClicks);
        platform::GameObject& loading = engine.scene().CreateObject("Loading", &canvas.transform());
        Node("Blocker", loading, {0, 0}, {720, 400}).GetComponent<platform::Image>()->color = {0, 0, 0, 0};
        Node("Title", canvas, {0, 1200}, {720, 80}).AddComponent<platform::Text>("Kaltor\nthe game");
    }

    int Run(const std::string& script) {
        std::istringstream in(script);
        return RunScript(host, in, "t.kscript");
    }

private:
    platform::GameObject& Node(const std::string& name, platform::GameObject& parent, platform::Vec2 corner,
                               platform::Vec2 size) {
        platform::GameObject& o = engine.scene().CreateObject(name, &parent.transform());
        o.AddComponent<platform::RectTransform>().SetFixed({0, 0}, corner, size, {0, 0});
        o.AddComponent<platform::Image>();
        return o;
    }
    void Button(const std::string& name, platform::GameObject& parent, platform::Vec2 corner,
                platform::Vec2 size, int& clicks) {
        Node(name, parent, corner, size).AddComponent<platform::Button>().onClick.Add([&clicks] {
            ++clicks;
        });
    }
};

}  // namespace kaltor::app::console_test
