/*
 * Checks that MakeDesktopServices builds a set of services that follows its options, and that
 * DeviceServices::Frame carries their answers to the callbacks. Each fixture test starts from
 * Options, which replaces environment and clock with fixed ones and points the state folder into a
 * scratch folder. The tests configure through the concrete pointers of the result and act through
 * the services, which works because both refer to the same objects. The last test covers the mode
 * names used on the command line.
 */
#include "platform/services/device_services.h"

#include "platform/services/desktop_store_service.h"
#include "platform/services/desktop_system_service.h"
#include "platform/services/desktop_vibration_service.h"
#include "platform/services/fake_environment.h"
#include "platform/services/local_analytics_service.h"
#include "platform/services/scratch_folder.h"
#include "platform/services/sponsored_break_service.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace platform {
namespace {

class DeviceServicesTest : public ::testing::Test {
protected:
    // The defaults of these tests, which a test may change before building. Setting XDG_STATE_HOME
    // keeps analytics output inside scratch instead of the real home folder.
    DesktopServiceOptions Options() {
        DesktopServiceOptions o;
        o.appVersion = "0.1.0";
        o.env =
            testing::FakeEnvironment({{"XDG_STATE_HOME", scratch.path().string()}, {"LANG", "zh_CN.UTF-8"}});
        // Civil time 2026-01-02 03:04:05 with offset 0, which the analytics test expects back as
        // "2026-01-02T03:04:05+00:00".
        o.clock = [] { return DateTime{DateTime::TicksFromCivil(2026, 1, 2, 3, 4, 5), 0}; };
        return o;
    }

    testing::ScratchFolder scratch;
};

TEST_F(DeviceServicesTest, DesktopSetFollowsTheOptions) {
    DesktopServiceOptions options = Options();
    options.login = LoginMode::Fail;
    options.ads = AdMode::None;
    options.languageOverride = "ja_JP";
    DesktopDeviceServices desktop = MakeDesktopServices(options);
    DeviceServices& s = desktop.services;
    ASSERT_TRUE(s.mainThread && s.store && s.rewardedVideo && s.analytics && s.vibration && s.permissions &&
                s.system);
    // The extra pointers do not own anything separate: each is the same object that the services
    // hold, seen through its desktop type.
    EXPECT_EQ(desktop.store, s.store.get());
    EXPECT_EQ(desktop.sponsoredBreak, s.rewardedVideo.get());
    EXPECT_EQ(desktop.vibration, s.vibration.get());
    EXPECT_EQ(desktop.system, s.system.get());

    // The override wins over LANG, which Options sets to zh_CN.UTF-8, and its underscore comes out
    // as a hyphen.
    EXPECT_EQ(s.system->SystemLanguage(), "ja-JP");
    EXPECT_EQ(s.system->AppVersion(), "0.1.0");

    // With AdMode::None a load never makes a video ready.
    s.rewardedVideo->Load();
    EXPECT_FALSE(s.rewardedVideo->IsReady());

    int code = 0;
    s.store->Init();
    s.store->UserAgreed();
    s.store->Login([&](int c, std::string) { code = c; });
    // Frame drains the main thread queue, so the login callback has run when it returns.
    s.Frame(1.0f / 60);
    EXPECT_NE(code, kStoreLoginOk);
}

TEST_F(DeviceServicesTest, AnalyticsGoesToTheStateFolderFromTheEnvironment) {
    DesktopDeviceServices desktop = MakeDesktopServices(Options());
    desktop.services.analytics->Start("key", "desktop");
    desktop.services.analytics->Event("boot");

    std::vector<std::string> lines = testing::ReadLines(scratch.path() / "kaltor" / kAnalyticsLogFileName);
    // Start writes a line of its own, so the event is the second one.
    ASSERT_EQ(lines.size(), 2u);
    nlohmann::json boot = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(boot["event"], "boot");
    EXPECT_EQ(boot["time"], "2026-01-02T03:04:05+00:00");
}

TEST_F(DeviceServicesTest, FrameRunsTheBreakOnUnscaledTimeAndDeliversItsReward) {
    DesktopDeviceServices desktop = MakeDesktopServices(Options());
    DeviceServices& s = desktop.services;
    std::vector<std::string> heard;
    s.rewardedVideo->Load();
    // The callbacks are given in the order shown, reward, closed, failed; each notes its name so
    // that the order of delivery can be compared.
    s.rewardedVideo->Show(
        "revive", {[&] { heard.push_back("shown"); }, [&] { heard.push_back("reward"); },
                   [&] { heard.push_back("closed"); }, [&](std::string) { heard.push_back("failed"); }});
    // 179 frames of 1/60 s make about 2.98 s, just short of the break's end; the 180th reaches 3
    // s. Reward and closed must both arrive within that same Frame call, not one frame later.
    for (int frame = 0; frame < 179; ++frame) s.Frame(1.0f / 60);
    EXPECT_EQ(heard, std::vector<std::string>{"shown"});
    EXPECT_TRUE(desktop.sponsoredBreak->IsBreakRunning());
    s.Frame(1.0f / 60);
    EXPECT_EQ(heard, (std::vector<std::string>{"shown", "reward", "closed"}))
        << "rewarded in the frame it ended";
}

TEST_F(DeviceServicesTest, TheConfirmHookReachesTheStore) {
    DesktopDeviceServices desktop = MakeDesktopServices(Options());
    // This presenter answers at once, while ShowExitDialog is still running. The code is delivered
    // by Frame, and a time step of 0 is enough for that.
    desktop.store->SetConfirmPresenter([](std::function<void(bool)> answer) { answer(false); });
    int code = 0;
    desktop.services.store->ShowExitDialog([&](int c) { code = c; });
    desktop.services.Frame(0);
    EXPECT_EQ(code, kStoreExitStay);
}

TEST(DeviceServicesModeTest, CommandLineNamesRoundTrip) {
    for (LoginMode m : {LoginMode::Ok, LoginMode::Fail, LoginMode::Hang})
        EXPECT_EQ(ParseLoginMode(LoginModeName(m)), m);
    for (AdMode m : {AdMode::Ok, AdMode::Instant, AdMode::Fail, AdMode::None})
        EXPECT_EQ(ParseAdMode(AdModeName(m)), m);
    // Names are matched exactly, case included; unknown or empty text gives nullopt rather than a
    // default mode.
    EXPECT_EQ(ParseLoginMode("OK"), std::nullopt);
    EXPECT_EQ(ParseLoginMode(""), std::nullopt);
    EXPECT_EQ(ParseAdMode("skip"), std::nullopt);
}

}  // namespace
}  // namespace platform
