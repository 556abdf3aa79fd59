/*
 * Takes the game from launch to play. Awake loads the tables; Start runs the Boot routine, or asks
 * for consent first and lets the answer start it. Boot waits for the login, asks for permissions
 * and starts the world, while FillBar runs beside it and opens the main screen when the bar is
 * full. The login callback and Boot meet only in the Logined flag, which Boot polls, and stage_
 * records how far things are. Hooks and services are optional, and each is tested before use.
 */
#include "game/game_root.h"

#include "core/game_context.h"
#include "core/ui_manager.h"
#include "game/consent_dialog.h"
#include "game/language_choice.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "progress/set_info.h"

namespace kaltor {

namespace {
// Used for the first wait, after a failed login, after a retry and between showings of the error
// panel.
constexpr double kLoginPatienceSeconds = 10;
}

GameRoot::GameRoot(platform::DeviceServices& services, BootHooks hooks, BootTexts texts)
    : services_(services), hooks_(std::move(hooks)), texts_(std::move(texts)) {}

platform::DateTime GameRoot::Now() const {
    return engine().wallClock().Now();
}

// Without a loader the text is empty, and the table hooks still run with it.
std::string GameRoot::Text(const std::string& path) const {
    return hooks_.loadText ? hooks_.loadText(path) : "";
}

PrivacyPanel* GameRoot::privacy() const {
    return privacy_ ? privacy_->GetComponent<PrivacyPanel>() : nullptr;
}

void GameRoot::Awake() {
    InitStoreSdk();
    HideLoadingParts();
    // Silent until loading ends.
    if (hooks_.setMasterVolume) hooks_.setMasterVolume(0);
    // Our runtime gathers no analytics or performance reports of its own, so there is nothing to
    // switch off here.
    LoadTables();
}

void GameRoot::InitStoreSdk() {
    if (services_.store) services_.store->Init();
}

void GameRoot::HideLoadingParts() {
    // The error panel is found by position, as the last child of the loading screen, so a node
    // added after it in the template would be taken instead.
    if (loading && loading->transform().childCount() > 0)
        errorPanel_ = &loading->transform().GetChild(loading->transform().childCount() - 1)->gameObject();
    // The bar's whole frame is its parent node; BeginLoading shows it again.
    if (bar && bar->transform().parent()) bar->transform().parent()->gameObject().SetActive(false);
    if (errorPanel_) errorPanel_->SetActive(false);
}

void GameRoot::LoadTables() {
    if (hooks_.initTasks) hooks_.initTasks(Text(texts_.dailogData), Text(texts_.taskData));
    int column = LanguageColumnFor(services_.system ? services_.system->SystemLanguage() : "en");
    // Set here as well as in the language hook, so the column is right even when that hook is
    // empty.
    SetInfo::language = column;
    if (hooks_.initLanguage) hooks_.initLanguage(column, Text(texts_.languageData));
    if (hooks_.initMonsterTable) hooks_.initMonsterTable(Text(texts_.monsterData));
    if (hooks_.initLevelTable) hooks_.initLevelTable(Text(texts_.levelData));
    if (hooks_.initDailyReset) hooks_.initDailyReset();
    if (hooks_.initSkills) hooks_.initSkills(Text(texts_.skillData), Text(texts_.skillListData));
    if (hooks_.initEquipment) hooks_.initEquipment(Text(texts_.equipmentData), Text(texts_.attributeData));
}

void GameRoot::Start() {
    PrepareLoadingScreen();
    if (SetInfo::Privacy()) {
        StartRoutine(Boot());
        return;
    }
    AskConsent();
}

void GameRoot::PrepareLoadingScreen() {
    if (services_.system) services_.system->SetScreenSleepTimeout(-1);  // never dim while playing
    if (ageLabel) ageLabel->text = "Loading";
    if (closeBtn) closeBtn->onClick.Add([this] { RetryLogin(); });
    if (version_Label) {
        std::string version = services_.system ? services_.system->AppVersion() : "";
        version_Label->text = "Version " + version + (hooks_.developerMode ? " GM" : "");
    }
}

void GameRoot::AskConsent() {
    stage_ = Stage::Consent;
    // The first that exists is used: the assigned parent, this object's own parent, or this object
    // itself.
    platform::Transform* parent = consentParent ? &consentParent->transform() : transform().parent();
    platform::GameObject* dialog = scene().Instantiate("UI/PrivacyPanel", parent ? parent : &transform());
    if (!dialog || !dialog->GetComponent<PrivacyPanel>()) {
        platform::LogError(
            "the consent dialog (UI/PrivacyPanel) is missing from the content; cannot ask for consent");
        // Boot is not started, so without the dialog the game stays at the consent stage and
        // neither analytics nor login begins.
        return;
    }
    privacy_ = dialog;
    dialog->GetComponent<PrivacyPanel>()->Init([this](bool agree) { PrivacyEnd(agree); });
}

void GameRoot::PrivacyEnd(bool agree) {
    if (!agree) {
        // Refusing quits at once and saves nothing.
        if (services_.system) services_.system->Quit();
        return;
    }
    // Must come before Boot, whose first step starts the analytics and the login.
    if (services_.store) services_.store->UserAgreed();
    StartRoutine(Boot());
    if (privacy_) scene().Destroy(*privacy_);
    // Start reads this flag to skip the question.
    SetInfo::Privacy.Set(true);
}

void GameRoot::StartLogin() {
    // With no store there is nobody to ask, so the login counts as done and Boot's waiting loop is
    // skipped.
    if (!services_.store) {
        Logined = true;
        return;
    }
    platform::ObjectRef self = &gameObject();
    // The answer comes through the main-thread queue; the root may be gone by then.
    services_.store->Login([this, self](int code, const std::string&) {
        if (self) OnLogin(code);
    });
}

// Code 0 is success. Any other code shows the error panel at once and moves the deadline; Boot
// keeps polling, so a later retry can still let it through.
void GameRoot::OnLogin(int code) {
    if (code != 0) {
        dateTime = Now().AddSeconds(kLoginPatienceSeconds);
        if (errorPanel_) errorPanel_->SetActive(true);
        return;
    }
    Logined = true;
}

// The new deadline keeps the panel away for another 10 s, unless this attempt fails sooner.
void GameRoot::RetryLogin() {
    StartLogin();
    dateTime = Now().AddSeconds(kLoginPatienceSeconds);
    if (errorPanel_) errorPanel_->SetActive(false);
}

platform::Routine GameRoot::Boot() {
    BeginLogin();
    while (!Logined) {
        ShowErrorPanelWhenOverdue();
        // The flag is looked at every 2 s, so a successful login may take that long to be noticed.
        co_await platform::WaitSeconds(2.0f);
    }
    stage_ = Stage::Permissions;
    co_await AskPermissions();
    BeginLoading();
    // FillBar is already running by now and needs over 3 s, so the world normally starts before
    // the main screen opens.
    co_await platform::WaitSeconds(1.0f);
    StartWorld();
    if (hooks_.setMasterVolume) hooks_.setMasterVolume(1);
}

void GameRoot::BeginLogin() {
    stage_ = Stage::Login;
    if (hooks_.startAnalytics) hooks_.startAnalytics();
    if (loading) loading->SetActive(true);
    // Set before the login starts, because Boot compares against it right after this method
    // returns.
    dateTime = Now().AddSeconds(kLoginPatienceSeconds);
    StartLogin();
}

// With 10 s of patience and a check every 2 s, the panel first appears some 10 to 12 s after an
// unanswered login began. A panel already showing is left alone and the deadline stays.
void GameRoot::ShowErrorPanelWhenOverdue() {
    // It comes back at most every 10 s while the login neither succeeds nor fails.
    if (Now().utcTicks > dateTime.utcTicks && errorPanel_ && !errorPanel_->activeSelf()) {
        dateTime = Now().AddSeconds(kLoginPatienceSeconds);
        errorPanel_->SetActive(true);
    }
}

void GameRoot::BeginLoading() {
    stage_ = Stage::Loading;
    if (bar && bar->transform().parent()) bar->transform().parent()->gameObject().SetActive(true);
    if (hooks_.initAds) hooks_.initAds();
    StartRoutine(FillBar());
}

void GameRoot::StartWorld() {
    if (hooks_.initPets) hooks_.initPets();
    // Builds the rooms and their spawn points, one room a frame.
    if (hooks_.initEnemyManager) hooks_.initEnemyManager();
    if (hooks_.startIdleMusic) hooks_.startIdleMusic();
}

platform::Routine GameRoot::AskPermissions() {
    for (const std::string& permission : permissions) {
        // With no permission service, or with the permission already held, this costs one frame
        // and asks nothing.
        if (!services_.permissions || services_.permissions->Has(permission)) {
            co_await platform::NextFrame();
            continue;
        }
        // A permission refused for good would stall loading for ever; after a few refusals the
        // game goes on without it.
        bool granted = false;
        for (int attempt = 0; attempt < kPermissionAttempts && !granted; ++attempt) {
            // Shared with the callback, which may answer after this attempt is over. -1 means no
            // answer yet, 0 refused and 1 granted.
            auto answer = std::make_shared<int>(-1);
            services_.permissions->Request(permission, [answer](bool ok) { *answer = ok ? 1 : 0; });
            co_await platform::WaitSeconds(0.2f);
            // Has is asked as well, so a grant that came by way of an earlier attempt counts too.
            granted = *answer == 1 || services_.permissions->Has(permission);
        }
        if (granted) {
            co_await platform::WaitSeconds(0.2f);
            co_await platform::NextFrame();
        } else {
            platform::LogWarning("the permission {} was refused {} times; going on without it", permission,
                                 kPermissionAttempts);
        }
    }
    permissionsDone_ = true;
}

platform::Routine GameRoot::FillBar() {
    fill_ = 0;
    for (;;) {
        // Tested before adding, so the full bar stays up for one frame before the loading screen
        // goes.
        if (fill_ >= 1) {
            if (loading) scene().Destroy(*loading);
            stage_ = Stage::Playing;
            // The main screen goes up before the story hook runs, which hands the hero his starter
            // weapon.
            if (hooks_.pushMainScreen) hooks_.pushMainScreen();
            if (hooks_.initStory) hooks_.initStory();
            co_return;
        }
        // The bar follows game time, not the work done: at 0.3 a second it is full after about 3.3
        // s.
        fill_ += 0.3f * time().deltaTime();
        if (bar) bar->SetFillAmount(fill_);
        co_await platform::NextFrame();
    }
}

void GameRoot::LateUpdate() {
    // The back key opens the store's exit confirm; only its quit answer (10001) leaves the game.
    auto* input = engine().system<platform::InputSystem>();
    // While the exit question is open, further presses of the back key are ignored, so it is not
    // asked twice.
    if (!input || !input->BackPressed() || exitDialogOpen_) return;
    OnAppExit();
}

void GameRoot::OnAppExit() {
    if (!services_.store) return;
    // Set before the store is called, so that an answer given within the call still clears it
    // afterwards.
    exitDialogOpen_ = true;
    // While the question is up the game stands still, as under any panel over the main screen.
    UIManager::Instance().OpenDialog(std::string(kExitDialogName));
    platform::ObjectRef self = &gameObject();
    services_.store->ShowExitDialog([this, self](int code) {
        // Closed before the check on the root, so the pause that OpenDialog began ends even when
        // the root is gone.
        UIManager::Instance().CloseDialog(kExitDialogName);
        if (!self) return;
        exitDialogOpen_ = false;
        if (code == 10001 && services_.system) services_.system->Quit();
    });
}

}  // namespace kaltor
