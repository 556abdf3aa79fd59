#pragma once
// The store on the desktop: there is no account, so login answers as `--login` says, and the exit
// dialog is the game's own in-game confirm.

#include "platform/services/main_thread_queue.h"
#include "platform/services/service_modes.h"
#include "platform/services/store_service.h"

#include <memory>

namespace platform {

class DesktopStoreService final : public StoreService {
public:
    // Opens the in-game confirm; the game calls `answer` once with the player's choice.
    using ConfirmPresenter = std::function<void(std::function<void(bool confirmed)> answer)>;

    // `queue` must outlive the service.
    DesktopStoreService(MainThreadQueue& queue, LoginMode mode);

    void Init() override;
    void UserAgreed() override;
    void Login(LoginCallback onResult) override;
    void ShowExitDialog(ExitCallback onResult) override;

    // Set by the app once its UI exists. Without one, a close request simply quits.
    void SetConfirmPresenter(ConfirmPresenter presenter) { presenter_ = std::move(presenter); }

private:
    MainThreadQueue& queue_;
    LoginMode mode_;
    bool initialized_ = false;
    ConfirmPresenter presenter_;
    // Answers the UI gives after the service is gone are dropped instead of touching a dead queue.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace platform
