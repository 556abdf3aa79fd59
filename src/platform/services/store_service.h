#pragma once
// The store account the game logs into and the store's own exit dialog. On a phone this is the store
// SDK; every answer reaches the game on the main thread, never inside the call that asked for it.

#include <functional>
#include <string>

namespace platform {

inline constexpr int kStoreLoginOk = 0;
inline constexpr int kStoreNotInitialized = -100;
inline constexpr int kStoreLoginFailed = -102;
inline constexpr int kStoreExitQuit = 10001;
inline constexpr int kStoreExitStay = 10000;

class StoreService {
public:
    using LoginCallback = std::function<void(int code, std::string sessionInfo)>;
    using ExitCallback = std::function<void(int code)>;

    virtual ~StoreService() = default;

    virtual void Init() = 0;
    // The player accepted the consent dialog (on the first run only; later runs do not call it).
    virtual void UserAgreed() = 0;
    // `code` is kStoreLoginOk on success. `sessionInfo` is a credential: pass it on, never log it.
    virtual void Login(LoginCallback onResult) = 0;
    // Answers kStoreExitQuit when the player chose to quit, any other code to stay.
    virtual void ShowExitDialog(ExitCallback onResult) = 0;
};

}  // namespace platform
