#include "game/device_service_link.h"

#include "core/game_context.h"
#include "core/game_manager.h"
#include "services/ad_manager.h"
#include "services/desktop_ad_bridge.h"
#include "services/event_log.h"
#include "services/umeng_manager.h"
#include "services/upload_tool.h"

#include "platform/engine.h"
#include "platform/scene/game_object.h"

#include <memory>

namespace kaltor {

namespace {

// The event hooks are static and would otherwise keep writing to services that are gone once the
// scene that bound them has ended.
class EventLogBinding : public platform::Component {
protected:
    bool TicksEveryFrame() const override { return false; }
    void OnDestroy() override {
        EventLog::Bind(nullptr, nullptr);
        UmengManager::Reset();
    }
};

}  // namespace

void LinkDeviceServices(GameManager& game, platform::DeviceServices& services, BootHooks& hooks) {
    // Beside the game manager: a scene object of its own would be one more for every scene to carry.
    platform::GameObject& adObject = game.gameObject();
    if (services.rewardedVideo && services.mainThread)
        adObject.AddComponent<AdManager>(
            std::make_shared<DesktopAdBridge>(*services.rewardedVideo, services.adMode),
            *services.mainThread);
    adObject.AddComponent<EventLogBinding>();

    game.hooks.uploadEvent = &UploadTool::UploadByName;
    game.hooks.subscribeRewardVideoComplete = [](std::function<void(int)> listener) {
        AdManager* ads = AdManager::_instance;
        if (!ads) return platform::Connection{};
        return ads->RewardVideoComplete.AddScoped(
            [listener = std::move(listener)](VideoAdEnum reason) { listener(static_cast<int>(reason)); });
    };

    if (!hooks.initDailyReset)
        hooks.initDailyReset = [] { UploadTool::Init(GameContext::engine().wallClock().Now()); };
    if (!hooks.startAnalytics)
        hooks.startAnalytics = [analytics = services.analytics.get(), debug = hooks.developerMode] {
            UmengManager::Init(analytics, debug);
            EventLog::Bind(analytics, [] { return GameContext::engine().time().unscaledTimeExact(); });
        };
    if (!hooks.initAds)
        hooks.initAds = [] {
            if (AdManager* ads = AdManager::_instance) ads->InitAd();
        };
}

}  // namespace kaltor
