#pragma once
// One run of the game for the feature characters: the bars and a follow camera over a hero with a
// body that sets off triggers, the game manager, the dialogue box with a dialogue table of the
// test's own, plain panels for every screen a character opens, and the characters' templates from
// content/. The save outlives the run (NpcTest keeps it), so a second run on it is a restart.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "combat/camera_follow.h"
#include "combat/joystick.h"
#include "core/base_panel.h"
#include "core/language_manager.h"
#include "core/ui_manager.h"
#include "enemies/enemy_manager.h"
#include "game/dialog_wiring.h"
#include "loot/drop_manager.h"
#include "progress/set_info_fixture.h"
#include "story/dialog_box.h"
#include "story/npc_flags.h"
#include "story/npc_manager.h"
#include "story/tasks_manager.h"
#include "support/content_files.h"
#include "ui/bar_rig.h"

#include "platform/physics/shape_colliders.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"

namespace kaltor::testing {

inline const platform::Vec3 kHeroAway{-15, 0, -15};

// Short lines, one dialogue per id the characters use; a test that wants one missing leaves it out.
inline std::string NpcDialogTable(const std::vector<int>& leftOut = {}) {
    struct D {
        int id;
        int lines;
    };
    const D all[] = {{5, 5},   {6, 3},   {7, 4},   {8, 7},   {9, 3},
                     {100, 1}, {104, 1}, {107, 1}, {108, 1}, {110, 1}};
    std::string out = R"({"dialogs":[)";
    bool first = true;
    for (const D& d : all) {
        if (std::find(leftOut.begin(), leftOut.end(), d.id) != leftOut.end()) continue;
        if (!first) out += ",";
        first = false;
        out += "{\"id\":" + std::to_string(d.id) + ",\"Msgs\":[";
        for (int i = 0; i < d.lines; ++i)
            out += (i ? "," : "") + std::string(R"({"npcName":"N","iconName":"N","msg":"line )") +
                   std::to_string(i) + "\"}";
        out += "]}";
    }
    return out + "]}";
}

struct NpcRun : SceneRig, BarScene {
    explicit NpcRun(const std::string& dialogs = NpcDialogTable())
        : SceneRig(), BarScene(AddBarScene(*this, {0, 10, -10})) {
        const platform::ContentLoadReport report = LoadTemplates(
            {ContentTemplate("Npc/Elder"), ContentTemplate("Npc/Merchant"), ContentTemplate("Npc/Seer"),
             ContentTemplate("Npc/Florist"), ContentTemplate("Npc/Smith"), ContentTemplate("UI/DialogBox")});
        EXPECT_TRUE(report.ok()) << (report.problems.empty() ? "" : report.problems.front());
        for (UIPanelType type : {UIPanelType::GamePanel, UIPanelType::SkillPanel, UIPanelType::RandomPanel,
                                 UIPanelType::GiftPanel, UIPanelType::BoxPanel, UIPanelType::ComposePanel})
            engine.scene().RegisterTemplate("UIPanel/" + std::string(NameOf(type)),
                                            [](platform::GameObject& root) {
                                                root.AddComponent<platform::RectTransform>();
                                                root.AddComponent<BasePanel>();
                                            });
        // The scenes ask the enemy manager for their rooms' spawn points; this scene has none, and one
        // left by an earlier test's scene must not answer.
        EnemyManager::_instance = {};
        AddGameManager();
        hero = &AddHeroObject("Player", kHeroAway);
        hero->AddComponent<platform::SphereCollider>().radius = 0.5f;
        gm->player = hero;
        camera = &cameraObject->AddComponent<CameraFllow>();
        camera->player = hero;
        stick = Joystick::OnJoystickHide.AddScoped([this](bool shown) { stickShown = shown; });
        LanguageManager::Init(ReadContentFile("Data/Language.json"), "Language.json");
        box = AddDialogBox(engine.scene());
        EXPECT_NE(box, nullptr);
        TasksManager::LoadDialogs(dialogs, "test dialogues");
        home = &engine.scene().CreateObject("Home");
        engine.Frame();
    }
    ~NpcRun() override {
        TasksManager::Reset();
        LanguageManager::Reset();
    }

    // A roster as the wiring sets it up, with the villagers' places made up for the test.
    NPCManager& AddRoster(bool openSkillMaster = false) {
        platform::GameObject& o = engine.scene().CreateObject("NPCManager", &home->transform());
        roster = &o.AddComponent<NPCManager>();
        roster->npcRoot = home;
        roster->openSkillMaster = openSkillMaster;
        const struct {
            NPCType type;
            const char* path;
        } entries[] = {{NPCType::Skill_All, ""},       {NPCType::Compose, ""},
                       {NPCType::Box, "Npc/Merchant"}, {NPCType::Random_Skill, "Npc/Seer"},
                       {NPCType::Gift, "Npc/Florist"}, {NPCType::Compose, "Npc/Smith"}};
        float x = -10;
        for (const auto& e : entries) {
            NpcRosterEntry entry;
            entry.type = e.type;
            entry.templatePath = e.path;
            entry.position = {x += 4, 0, 8};
            entry.talkID = kNpcGreetingBase + static_cast<int>(e.type);
            roster->npcTemplates.push_back(entry);
            roster->npcList.push_back(e.type);
        }
        return *roster;
    }

    // The characters at home, by name.
    std::vector<std::string> AtHome() const {
        std::vector<std::string> names;
        for (platform::Transform* t : home->transform().children())
            if (t->gameObject().name().starts_with("Npc_") && t->gameObject().alive())
                names.push_back(t->gameObject().name());
        return names;
    }

    // The hero walks into a point and out again.
    void WalkInto(const platform::Vec3& at) {
        hero->transform().SetPosition(at);
        Frames(3);
        hero->transform().SetPosition(kHeroAway);
        Frames(3);
    }
    void Kill(int dropId) {
        DropManager::EnemyDieAction.Raise(dropId);
        Frames(1);
    }
    bool Showing(int id) const {
        std::optional<DialogShowing> s = box ? box->Showing() : std::nullopt;
        return s && s->id == id;
    }
    int Line() const {
        std::optional<DialogShowing> s = box ? box->Showing() : std::nullopt;
        return s ? s->line : -1;
    }
    // Taps through the dialogue up to line `line` (the box must not be paused).
    void StepTo(int line) {
        while (box->IsOpen() && Line() < line && !box->pause) {
            box->Next();
            Frames(1);
        }
    }
    void TapThrough() {
        for (int i = 0; i < 20 && box->IsOpen() && !box->pause; ++i) {
            box->Next();
            Frames(1);
        }
    }
    std::vector<UIPanelType> Panels() const { return UIManager::Instance().OpenPanels(); }
    bool Frozen() const { return gm->mStatus == GameManager::GameStatus::loading; }

    platform::GameObject* hero = nullptr;
    platform::GameObject* home = nullptr;
    CameraFllow* camera = nullptr;
    DialogBox* box = nullptr;
    NPCManager* roster = nullptr;
    std::optional<bool> stickShown;
    platform::Connection stick;
};

class NpcTest : public SetInfoTest {
protected:
    NpcRun& Open(const std::string& dialogs = NpcDialogTable()) {
        run.reset();
        run.emplace(dialogs);
        return *run;
    }
    std::optional<NpcRun> run;
};

}  // namespace kaltor::testing
