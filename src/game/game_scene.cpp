#include "game/game_scene.h"

#include "combat/camera_follow.h"
#include "combat/joystick.h"
#include "core/base_panel.h"
#include "core/game_manager.h"
#include "core/game_object_pool.h"
#include "core/sound_manager.h"
#include "game/consent_dialog.h"
#include "game/play_world.h"
#include "loot/chest_manager.h"
#include "loot/drop_item_placing.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_canvas.h"

namespace kaltor {

namespace {

using platform::Color;
using platform::GameObject;
using platform::RectTransform;
using platform::Vec2;

struct Box {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pos{0, 0};
    Vec2 size{0, 0};
    bool stretch = false;
};

GameObject& Node(platform::Scene& scene, const char* name, platform::Transform& parent, Box box) {
    GameObject& o = scene.CreateObject(name, &parent);
    auto& rect = o.AddComponent<RectTransform>();
    if (box.stretch) {
        rect.SetStretch();
    } else {
        rect.anchorMin = rect.anchorMax = box.anchor;
        rect.anchoredPosition = box.pos;
        rect.sizeDelta = box.size;
    }
    return o;
}

platform::Text& Label(GameObject& o, std::string text, float size, Color color,
                      platform::TextAlignment align = platform::TextAlignment::MiddleCenter) {
    auto& t = o.AddComponent<platform::Text>(std::move(text));
    t.fontSize = size;
    t.color = color;
    t.alignment = align;
    t.raycastTarget = false;
    return t;
}

platform::Button& MakeButton(platform::Scene& scene, const char* name, platform::Transform& parent, Box box,
                             std::string caption, Color fill) {
    GameObject& o = Node(scene, name, parent, box);
    o.AddComponent<platform::Image>(fill);
    auto& b = o.AddComponent<platform::Button>();
    Label(Node(scene, "label", o.transform(), {.stretch = true}), std::move(caption), 30, Color{1, 1, 1, 1});
    return b;
}

const Color kPanel{0.10f, 0.12f, 0.16f, 0.96f};
const Color kInk{0.92f, 0.93f, 0.95f, 1};
const Color kAccept{0.25f, 0.62f, 0.35f, 1};
const Color kRefuse{0.55f, 0.27f, 0.25f, 1};

void BuildPrivacyPanel(GameObject& root) {
    platform::Scene& scene = root.scene();
    root.AddComponent<RectTransform>().SetStretch();
    root.AddComponent<platform::Image>(Color{0, 0, 0, 0.6f});  // the world behind takes no touches
    // The buttons sit directly under the dialog, so "PrivacyPanel/button_Clam" names the agree button.
    platform::Transform& r = root.transform();
    Node(scene, "card", r, {.size = {620, 760}}).AddComponent<platform::Image>(kPanel);
    Label(Node(scene, "title", r, {.pos = {0, 290}, .size = {560, 80}}), "Before you play", 44, kInk);
    Label(
        Node(scene, "body", r, {.pos = {0, 110}, .size = {540, 260}}),
        "Kaltor keeps your progress on this computer and sends nothing anywhere. Please read and accept the "
        "User Agreement and the Privacy Policy to start.",
        28, kInk, platform::TextAlignment::UpperLeft);
    GameObject& links = Node(scene, "hyperlink", r, {.pos = {0, -90}, .size = {540, 70}});
    MakeButton(scene, "link_User", links.transform(), {.anchor = {0.25f, 0.5f}, .size = {260, 60}},
               "User Agreement 《用户协议》", Color{0.2f, 0.3f, 0.5f, 1});
    MakeButton(scene, "link_Privacy", links.transform(), {.anchor = {0.75f, 0.5f}, .size = {260, 60}},
               "Privacy Policy 《隐私协议》", Color{0.2f, 0.3f, 0.5f, 1});
    MakeButton(scene, "button_Canel", r, {.pos = {-140, -270}, .size = {240, 90}}, "Refuse", kRefuse);
    MakeButton(scene, "button_Clam", r, {.pos = {140, -270}, .size = {240, 90}}, "Agree", kAccept);
    struct Page {
        const char* name;
        const char* close;
        const char* title;
        const char* text;
    };
    for (Page page :
         {Page{"panel_User", "button_Close_User", "User Agreement",
               "You may play Kaltor for your own enjoyment. The game is provided as it is; your saved "
               "progress stays on this computer and is yours to keep or delete."},
          Page{"panel_Privacy", "button_Close_Privacy", "Privacy Policy",
               "Kaltor collects no personal data. Game events are written to a log file on this "
               "computer only and are never sent anywhere."}}) {
        GameObject& p = Node(scene, page.name, root.transform(), {.stretch = true});
        p.AddComponent<platform::Image>(kPanel);
        Label(Node(scene, "title", p.transform(), {.anchor = {0.5f, 1}, .pos = {0, -120}, .size = {620, 80}}),
              page.title, 44, kInk);
        Label(Node(scene, "text", p.transform(), {.pos = {0, 60}, .size = {600, 700}}), page.text, 28, kInk,
              platform::TextAlignment::UpperLeft);
        MakeButton(scene, page.close, p.transform(),
                   {.anchor = {0.5f, 0}, .pos = {0, 120}, .size = {260, 90}}, "Close", kAccept);
    }
    root.AddComponent<PrivacyPanel>();
}

// Asks whether to leave; answers once, then removes itself.
class ExitConfirm : public platform::Component {
public:
    void Init(std::function<void(bool)> answer) { answer_ = std::move(answer); }

protected:
    void Awake() override {
        for (auto [name, leave] : {std::pair{"button_Leave", true}, std::pair{"button_Stay", false}})
            if (platform::Transform* t = transform().Find(name))
                if (auto* b = t->gameObject().GetComponent<platform::Button>())
                    b->onClick.Add([this, leave = leave] { Answer(leave); });
    }

private:
    void Answer(bool leave) {
        auto answer = std::move(answer_);
        answer_ = nullptr;
        scene().Destroy(gameObject());
        if (answer) answer(leave);
    }
    std::function<void(bool)> answer_;
};

void BuildExitConfirm(GameObject& root) {
    platform::Scene& scene = root.scene();
    root.AddComponent<RectTransform>().SetStretch();
    root.AddComponent<platform::Image>(Color{0, 0, 0, 0.6f});
    platform::Transform& r = root.transform();
    Node(scene, "card", r, {.size = {560, 360}}).AddComponent<platform::Image>(kPanel);
    Label(Node(scene, "question", r, {.pos = {0, 60}, .size = {500, 140}}), "Leave the game?", 40, kInk);
    MakeButton(scene, "button_Stay", r, {.pos = {-130, -90}, .size = {220, 90}}, "Stay", kAccept);
    MakeButton(scene, "button_Leave", r, {.pos = {130, -90}, .size = {220, 90}}, "Leave", kRefuse);
    root.AddComponent<ExitConfirm>();
}

}  // namespace

void ShowExitConfirm(platform::Scene& scene, std::function<void(bool leave)> answer) {
    GameObject* canvas = scene.Find("Canvas");
    GameObject* dialog = scene.Instantiate("UI/ExitConfirm", canvas ? &canvas->transform() : nullptr);
    auto* confirm = dialog ? dialog->GetComponent<ExitConfirm>() : nullptr;
    if (!confirm) {
        // Without the dialog the close request stands, as a window's close button would.
        if (answer) answer(true);
        return;
    }
    dialog->transform().SetAsLastSibling();
    confirm->Init(std::move(answer));
}

void RegisterBuiltinScreens(platform::Scene& scene) {
    if (!scene.HasTemplate("UI/ExitConfirm")) scene.RegisterTemplate("UI/ExitConfirm", BuildExitConfirm);
    if (!scene.HasTemplate("UI/PrivacyPanel")) scene.RegisterTemplate("UI/PrivacyPanel", BuildPrivacyPanel);
    if (!scene.HasTemplate("UIPanel/GamePanel"))
        scene.RegisterTemplate("UIPanel/GamePanel", [](GameObject& root) {
            root.AddComponent<RectTransform>().SetStretch();
            root.AddComponent<BasePanel>();
        });
}

namespace {

constexpr std::string_view kBarManagerTemplate = "UI/Bars/BarManager";

// The components the rest of the game reaches through their `_instance`: the game manager on its
// object, the pool and the sound at the scene's root, the overhead bars over the world and under
// every panel.
void AddSceneManagers(platform::Scene& scene, GameObject& canvas, GameObject& manager, bool developerMode) {
    GameManager& game = manager.AddComponent<GameManager>();
    game.isGM = developerMode;
    game.hooks.activeJoystick = &Joystick::ActiveJoystick;
    game.hooks.cameraToIdle = [] {
        if (CameraFllow* camera = CameraFllow::_instance) camera->ToIdle();
    };
    game.hooks.cameraToPlay = [] {
        if (CameraFllow* camera = CameraFllow::_instance) camera->ToPlay();
    };
    scene.CreateObject("GameObjectPool").AddComponent<GameObjectPool>();
    scene.CreateObject("SoundManager").AddComponent<SoundManager>();
    scene.CreateObject("ChestManager").AddComponent<ChestManager>();
    ConnectDropRulesToLoot();
    if (scene.HasTemplate(kBarManagerTemplate)) scene.Instantiate(kBarManagerTemplate, &canvas.transform());
}

}  // namespace

GameRoot& BuildGameScene(platform::Engine& engine, platform::DeviceServices& services, BootHooks hooks) {
    platform::Scene& scene = engine.scene();
    RegisterBuiltinScreens(scene);
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<platform::UiCanvas>();
    canvas.AddComponent<RectTransform>().SetStretch();
    GameObject& manager = Node(scene, "GameManager", canvas.transform(), {.stretch = true});
    AddSceneManagers(scene, canvas, manager, hooks.developerMode);
    AddPlayWorld(scene);

    // The loading screen; its last child is the error panel, the bar's parent its frame.
    GameObject& loading = Node(scene, "Loading", canvas.transform(), {.stretch = true});
    loading.SetActive(false);
    loading.AddComponent<platform::Image>(Color{0.07f, 0.08f, 0.11f, 1});
    Label(Node(scene, "title", loading.transform(), {.anchor = {0.5f, 0.62f}, .size = {640, 160}}), "KALTOR",
          96, Color{0.95f, 0.78f, 0.35f, 1});
    auto& ageLabel =
        Label(Node(scene, "ageLabel", loading.transform(), {.anchor = {0.5f, 0.2f}, .size = {500, 50}}), "",
              30, kInk);
    GameObject& frame =
        Node(scene, "barFrame", loading.transform(), {.anchor = {0.5f, 0.14f}, .size = {560, 36}});
    frame.AddComponent<platform::Image>(Color{0.2f, 0.22f, 0.28f, 1});
    GameObject& barNode = Node(scene, "bar", frame.transform(), {.stretch = true});
    auto& bar = barNode.AddComponent<platform::Image>(Color{0.95f, 0.78f, 0.35f, 1});
    bar.SetFillAmount(0);
    auto& version = Label(Node(scene, "version_Label", loading.transform(),
                               {.anchor = {1, 0}, .pos = {-150, 40}, .size = {280, 40}}),
                          "", 22, Color{0.6f, 0.62f, 0.68f, 1});
    GameObject& error = Node(scene, "ErrorPanel", loading.transform(), {.stretch = true});
    error.AddComponent<platform::Image>(Color{0, 0, 0, 0.7f});
    GameObject& card = Node(scene, "card", error.transform(), {.size = {600, 420}});
    card.AddComponent<platform::Image>(kPanel);
    Label(Node(scene, "message", card.transform(), {.pos = {0, 60}, .size = {540, 220}}),
          "Could not sign in to the store. Check the connection, then try again.", 30, kInk);
    auto& retry = MakeButton(scene, "closeBtn", card.transform(),
                             {.anchor = {0.5f, 0}, .pos = {0, 80}, .size = {260, 90}}, "Try again", kAccept);

    GameRoot* root = nullptr;
    scene.Build("GameRoot", [&](GameObject& o) {
        o.transform().SetParent(&manager.transform(), false);
        root = &o.AddComponent<GameRoot>(services, std::move(hooks));
        root->loading = &loading;
        root->bar = &bar;
        root->ageLabel = &ageLabel;
        root->version_Label = &version;
        root->closeBtn = &retry;
        root->consentParent = &manager;
    });
    return *root;
}

}  // namespace kaltor
