/*
 * Builds the desktop set of device services and runs it once per frame. MakeDesktopServices
 * creates the queue first, because the store, the video break and the permissions are constructed
 * with a reference to it, and returns the owning pointers together with raw views of four
 * services. Frame advances the video and then drains the queue.
 */
#include "platform/services/device_services.h"

#include "platform/log.h"
#include "platform/services/desktop_permission_service.h"
#include "platform/services/desktop_store_service.h"
#include "platform/services/desktop_system_service.h"
#include "platform/services/desktop_vibration_service.h"
#include "platform/services/local_analytics_service.h"
#include "platform/services/sponsored_break_service.h"
#include "platform/services/state_dir.h"

namespace platform {

void DeviceServices::Frame(float unscaledDt) {
    // Both pointers are null in a default-built set, so each is checked.
    if (rewardedVideo) rewardedVideo->Update(unscaledDt);
    if (mainThread) mainThread->Drain();
}

DesktopDeviceServices MakeDesktopServices(const DesktopServiceOptions& options) {
    // Resolved once, so the default state folder and the system service read the same environment.
    const EnvLookup env = options.env ? options.env : ProcessEnvironment();
    std::filesystem::path analyticsFolder =
        options.analyticsFolder.empty() ? DefaultStateDir(env) : options.analyticsFolder;

    DesktopDeviceServices result;
    DeviceServices& s = result.services;
    // The queue lives on the heap, so references to it stay good when the returned struct is
    // moved.
    s.mainThread = std::make_unique<MainThreadQueue>();

    auto store = std::make_unique<DesktopStoreService>(*s.mainThread, options.login);
    auto sponsoredBreak = std::make_unique<SponsoredBreakService>(
        *s.mainThread, options.ads, options.sponsoredBreakSeconds, options.sponsoredBreakHoldsAfterReward);
    auto vibration = std::make_unique<DesktopVibrationService>();
    auto system = std::make_unique<DesktopSystemService>(options.appVersion, env, options.languageOverride);
    // The views are taken before the moves below empty these locals; the objects themselves do not
    // move, so the views stay valid.
    result.store = store.get();
    result.sponsoredBreak = sponsoredBreak.get();
    result.vibration = vibration.get();
    result.system = system.get();

    s.store = std::move(store);
    s.rewardedVideo = std::move(sponsoredBreak);
    s.analytics = std::make_unique<LocalAnalyticsService>(std::move(analyticsFolder), options.clock);
    s.vibration = std::move(vibration);
    s.permissions = std::make_unique<DesktopPermissionService>(*s.mainThread);
    s.system = std::move(system);
    s.adMode = options.ads;

    if (options.login != LoginMode::Ok || options.ads != AdMode::Ok) {
        LogInfo("device services: desktop stand-ins with --login={} --ads={}", LoginModeName(options.login),
                AdModeName(options.ads));
    }
    return result;
}

}  // namespace platform
