#pragma once
// The component that boots the game: tables and managers in a fixed order, the language, consent on
// the first run, the store login with its error panel, the permissions, the loading bar, then the
// main screen. It also owns the ways out: refusing consent, and the back key's exit confirm.

#include "platform/input/input_system.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/services/device_services.h"
#include "platform/time/wall_clock.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <functional>
#include <string>
#include <vector>

namespace kaltor {

// How `state` lists the store's exit question while it is open.
inline constexpr std::string_view kExitDialogName = "ExitConfirm";

class PrivacyPanel;

// The boot's calls into the rest of the game, one a step. Parts of the game that are not built yet
// leave their hook empty and the boot goes on; tests fill them all to record the order.
struct BootHooks {
    std::function<void(float volume)> setMasterVolume;                                               // 3, 15
    std::function<void(const std::string& dialog, const std::string& tasks)> initTasks;              // 5
    std::function<void(int column, const std::string& texts)> initLanguage;                          // 6
    std::function<void(const std::string& monsters)> initMonsterTable;                               // 7
    std::function<void(const std::string& levels)> initLevelTable;                                   // 7
    std::function<void()> initDailyReset;                                                            // 7
    std::function<void(const std::string& skills, const std::string& list)> initSkills;              // 7
    std::function<void(const std::string& equipment, const std::string& attributes)> initEquipment;  // 7
    std::function<void()> startAnalytics;                                                            // 10
    std::function<void()> initAds;                                                                   // 13
    std::function<void()> initPets;                                                                  // 14
    std::function<void()> initEnemyManager;                                                          // 14
    std::function<void()> startIdleMusic;                                                            // 14
    std::function<void()> pushMainScreen;  // bar full
    std::function<void()> initStory;       // bar full
    // Reads a configuration text by resource path ("Data/Monsters"); empty when missing.
    std::function<std::string(const std::string& path)> loadText;
    bool developerMode = false;  // the game manager's developer flag: " GM" on the version line
};

// The resource paths of the configuration texts the boot hands out.
struct BootTexts {
    std::string monsterData = "Data/Monsters";
    std::string levelData = "Data/Levels";
    std::string skillData = "Data/Skills";
    std::string languageData = "Data/Language";
    std::string skillListData = "Data/SkillList";
    std::string equipmentData = "Data/Equipment";
    std::string attributeData = "Data/Attributes";
    std::string dailogData = "Data/Dialogues";
    std::string taskData = "Data/Tasks";
};

class GameRoot : public platform::Component {
public:
    GameRoot(platform::DeviceServices& services, BootHooks hooks, BootTexts texts = {});

    // Scene references, set by whoever builds the scene (the loading screen's last child is the
    // error panel; the bar's parent is its frame).
    platform::ObjectRef loading;
    platform::Ref<platform::Image> bar;
    platform::Ref<platform::Text> ageLabel;
    platform::Ref<platform::Text> version_Label;
    platform::Ref<platform::Button> closeBtn;
    platform::ObjectRef consentParent;  // where the consent dialog goes (the canvas: above the world's bars)

    static inline const std::vector<std::string> permissions = {"android.permission.INTERNET",
                                                                "android.permission.ACCESS_WIFI_STATE",
                                                                "android.permission.ACCESS_NETWORK_STATE",
                                                                "android.permission.WRITE_EXTERNAL_STORAGE",
                                                                "android.permission.READ_EXTERNAL_STORAGE",
                                                                "android.permission.READ_PHONE_STATE"};
    // A permission refused this many times is given up; loading goes on without it.
    static constexpr int kPermissionAttempts = 3;

    // Process-wide, as the store login is.
    static inline bool Logined = false;
    static inline platform::DateTime dateTime{};
    static void ResetProcessState() {
        Logined = false;
        dateTime = {};
    }

    void OnAppExit();
    void PrivacyEnd(bool agree);
    void RetryLogin();

    // How far the boot has come, for the console and tests.
    enum class Stage { Created, Consent, Login, Permissions, Loading, Playing };
    Stage stage() const { return stage_; }
    float fill() const { return fill_; }
    platform::GameObject* errorPanel() const { return errorPanel_.get(); }
    PrivacyPanel* privacy() const;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    // The boot's steps, in the order they run. Awake: the store SDK, the loading screen's parts, the
    // mute, the tables. Start: the screen-sleep and loading texts, then consent or the boot routine.
    void InitStoreSdk();
    void HideLoadingParts();
    void LoadTables();
    void PrepareLoadingScreen();
    void AskConsent();
    // The boot routine: login (with the error panel while it is overdue), permissions, then loading.
    void BeginLogin();
    void ShowErrorPanelWhenOverdue();
    void BeginLoading();
    void StartWorld();
    platform::Routine Boot();
    platform::Routine AskPermissions();
    platform::Routine FillBar();
    void StartLogin();
    void OnLogin(int code);
    platform::DateTime Now() const;
    std::string Text(const std::string& path) const;

    platform::DeviceServices& services_;
    BootHooks hooks_;
    BootTexts texts_;
    platform::ObjectRef errorPanel_;
    platform::ObjectRef privacy_;
    Stage stage_ = Stage::Created;
    float fill_ = 0;
    bool permissionsDone_ = false;
    bool exitDialogOpen_ = false;
};

}  // namespace kaltor
