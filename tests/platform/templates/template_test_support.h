/*
 * Gives each test a fresh headless engine whose scene receives the templates. Load wraps the texts
 * as sources for the library, Make instantiates what was registered, and Node finds a child in the
 * result. LinesWith searches the captured log, HasProblemWith a load report. The order of the
 * fixture's members matters, because the later ones are built on the earlier ones.
 */
#pragma once
// An engine with the runtime's systems, a factory, controllers and a template library, and short ways
// to load template texts and build them.

#include "backend/headless/recording_audio_backend.h"
#include "backend/headless/recording_render_backend.h"
#include "platform/engine.h"
#include "platform/runtime.h"
#include "platform/templates/animator_controller_library.h"
#include "platform/templates/component_factory.h"
#include "platform/templates/template_library.h"
#include "platform/ui/ui_canvas.h"
#include "support/captured_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::template_test {

class TemplateFixture : public ::testing::Test {
protected:
    TemplateFixture() {
        auto audio = std::make_unique<RecordingAudioBackend>();
        auto render = std::make_unique<RecordingRenderBackend>();
        // Taken before the unique_ptrs are moved away, as they are empty afterwards. These raw
        // pointers own nothing and are good only while the new owner keeps the backends.
        audioBackend = audio.get();
        renderBackend = render.get();
        systems = InstallRuntimeSystems(engine, {ContentFolders{}, std::move(audio), std::move(render)});
    }

    // Loads "path" → text pairs together, each named Templates/<path>.json in messages.
    ContentLoadReport Load(const std::vector<std::pair<std::string, std::string>>& files) {
        std::vector<TemplateSource> sources;
        for (const auto& [path, text] : files) sources.push_back({path, "Templates/" + path + ".json", text});
        return library.LoadTexts(sources);
    }

    // An instance that must exist.
    GameObject& Make(std::string_view path, Transform* parent = nullptr) {
        // Instantiate gives null when it cannot build the path. That is recorded as a failure
        // without ending the test, and a plain object is returned so that the caller still has a
        // valid reference.
        GameObject* made = engine.scene().Instantiate(path, parent);
        if (!made) {
            ADD_FAILURE() << "template " << path << " was not built";
            return engine.scene().CreateObject("missing");
        }
        return *made;
    }

    // Made on first use and then reused, so tests that never ask for it have no canvas in their
    // scene.
    GameObject& Canvas() {
        if (!canvas_) {
            canvas_ = &engine.scene().CreateObject("Canvas");
            canvas_->AddComponent<UiCanvas>();
        }
        return *canvas_;
    }

    // A node below `root` by path, that must exist.
    static GameObject& Node(GameObject& root, std::string_view path) {
        Transform* found = root.transform().Find(path);
        if (!found) {
            // The failure is recorded and the root returned, so checks that follow in the test
            // look at the wrong node and may fail as well.
            ADD_FAILURE() << "no node " << path << " under " << root.name();
            return root;
        }
        return found->gameObject();
    }

    // Lines of the log at `level` that contain `needle`.
    int LinesWith(LogLevel level, std::string_view needle) const {
        // Counts lines, not matches: a line that holds the needle twice adds one.
        int count = 0;
        for (const auto& line : log.Lines())
            if (line.level == level && line.text.find(needle) != std::string::npos) ++count;
        return count;
    }

    // Declared first, so it exists before the engine and is destroyed after it.
    testing::CapturedLog log;
    Engine engine;
    RecordingAudioBackend* audioBackend = nullptr;
    RecordingRenderBackend* renderBackend = nullptr;
    RuntimeSystems systems;
    ComponentFactory factory;
    AnimatorControllerLibrary animators;
    // Built from the scene, the factory and the controllers, so it has to stay below them: members
    // are constructed in this order and destroyed in reverse.
    TemplateLibrary library{engine.scene(), factory, &animators};

private:
    GameObject* canvas_ = nullptr;
};

// Inline because every source file that includes this header gets its own definition.
inline bool HasProblemWith(const ContentLoadReport& report, std::string_view needle) {
    return std::any_of(report.problems.begin(), report.problems.end(),
                       [&](const std::string& p) { return p.find(needle) != std::string::npos; });
}

}  // namespace platform::template_test
