#include "platform/services/desktop_store_service.h"

#include "platform/log.h"

#include <fmt/format.h>

#include <random>

namespace platform {

namespace {

// A fresh token per login, so nothing downstream can come to depend on a fixed value.
std::string NewSessionInfo() {
    std::random_device device;
    std::uniform_int_distribution<unsigned> byte(0, 255);
    std::string token;
    for (int i = 0; i < 16; ++i) token += fmt::format("{:02x}", byte(device));
    return fmt::format(R"({{"playerId":"desktop-local","sessionToken":"{}"}})", token);
}

}  // namespace

DesktopStoreService::DesktopStoreService(MainThreadQueue& queue, LoginMode mode)
    : queue_(queue), mode_(mode) {}

void DesktopStoreService::Init() {
    initialized_ = true;
}

// The player's agreement is kept by the game itself; a later run logs in without asking again, so
// the login must not depend on this call having been made in the same run.
void DesktopStoreService::UserAgreed() {}

void DesktopStoreService::Login(LoginCallback onResult) {
    if (!onResult) return;
    // The phone store refuses a login before initialisation; failing here keeps the start-up order honest.
    if (!initialized_) {
        LogWarning("store: Login before Init; call Init() and UserAgreed() first (answering code {})",
                   kStoreNotInitialized);
        queue_.Post([cb = std::move(onResult)] { cb(kStoreNotInitialized, {}); });
        return;
    }
    switch (mode_) {
        case LoginMode::Ok:
            LogInfo("store: desktop login succeeded");
            queue_.Post([cb = std::move(onResult), info = NewSessionInfo()]() mutable {
                cb(kStoreLoginOk, std::move(info));
            });
            return;
        case LoginMode::Fail:
            LogWarning("store: login failed with code {} because of --login=fail; start without it to log in",
                       kStoreLoginFailed);
            queue_.Post([cb = std::move(onResult)] { cb(kStoreLoginFailed, {}); });
            return;
        case LoginMode::Hang:
            LogInfo("store: login will never answer because of --login=hang");
            return;
    }
}

void DesktopStoreService::ShowExitDialog(ExitCallback onResult) {
    if (!onResult) return;
    if (!presenter_) {
        queue_.Post([cb = std::move(onResult)] { cb(kStoreExitQuit); });
        return;
    }
    auto answered = std::make_shared<bool>(false);
    std::weak_ptr<char> alive = alive_;
    MainThreadQueue* queue = &queue_;
    presenter_([alive, queue, answered, cb = std::move(onResult)](bool confirmed) {
        if (*answered || alive.expired()) return;
        *answered = true;
        queue->Post([cb, confirmed] { cb(confirmed ? kStoreExitQuit : kStoreExitStay); });
    });
}

}  // namespace platform
