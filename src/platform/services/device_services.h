#pragma once
// Everything the game asks of the device, in one place. The app builds the set for its platform and
// hands the game a reference; the frame calls Frame() once so SDK answers reach the game.

#include "platform/services/analytics_service.h"
#include "platform/services/environment.h"
#include "platform/services/main_thread_queue.h"
#include "platform/services/permission_service.h"
#include "platform/services/rewarded_video_service.h"
#include "platform/services/service_modes.h"
#include "platform/services/store_service.h"
#include "platform/services/system_service.h"
#include "platform/services/vibration_service.h"
#include "platform/time/wall_clock.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class DesktopStoreService;
class SponsoredBreakService;
class DesktopVibrationService;
class DesktopSystemService;

struct DeviceServices {
    // Declared first so it is destroyed last: the services post into it.
    std::unique_ptr<MainThreadQueue> mainThread;
    std::unique_ptr<StoreService> store;
    std::unique_ptr<RewardedVideoService> rewardedVideo;
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<VibrationService> vibration;
    std::unique_ptr<PermissionService> permissions;
    std::unique_ptr<SystemService> system;
    // How the desktop's video stand-in answers; a phone build leaves it at Ok.
    AdMode adMode = AdMode::Ok;

    // Once per frame on the main thread: advances what runs on game time, then delivers every answer
    // that is due, so a break that ends this frame rewards this frame.
    void Frame(float unscaledDt);
};

struct DesktopServiceOptions {
    LoginMode login = LoginMode::Ok;
    AdMode ads = AdMode::Ok;
    // `--lang`; empty follows the environment.
    std::string languageOverride;
    // The build's version.
    std::string appVersion;
    // Empty: DefaultStateDir(env).
    std::filesystem::path analyticsFolder;
    // Empty: the process environment.
    EnvLookup env;
    // Empty: the machine's clock.
    std::function<DateTime()> clock;
    float sponsoredBreakSeconds = 3.0f;
    // The break stays up after its reward until the player closes it (the game's overlay claims it).
    bool sponsoredBreakHoldsAfterReward = false;
};

// The desktop set, plus views of the stand-ins the app wires to its UI and backend (confirm dialog,
// break overlay, camera shake and rumble). The views point into `services` and live as long as it.
struct DesktopDeviceServices {
    DeviceServices services;
    DesktopStoreService* store = nullptr;
    SponsoredBreakService* sponsoredBreak = nullptr;
    DesktopVibrationService* vibration = nullptr;
    DesktopSystemService* system = nullptr;
};

DesktopDeviceServices MakeDesktopServices(const DesktopServiceOptions& options);

}  // namespace platform
