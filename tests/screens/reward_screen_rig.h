#pragma once
// The game's scene played up to the main screen, with an ad service whose videos the test answers
// itself: a reward "arrives" when the test raises it, as the service does once a video has been
// watched to the end.

#include "core/ui_manager.h"
#include "game/game_screens_rig.h"
#include "services/ad_manager.h"
#include "services/scripted_ad_bridge.h"

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace kaltor::testing {

class RewardScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.PlayAtOnce();
        rig.Boot();
        ASSERT_TRUE(rig.RunUntilPlaying());
        // Made before any screen subscribes, as the game's own service is.
        platform::GameObject& object = rig.engine.scene().CreateObject("TestAds");
        ads = &object.AddComponent<AdManager>(bridge, *rig.services.mainThread);
        rig.Frames(1);
        ASSERT_EQ(AdManager::_instance, ads);
    }

    void Reward(VideoAdEnum reason) {
        ads->RewardVideoComplete.Raise(reason);
        rig.Frames(1);
    }
    // Whether a click on the node reached a button that took it.
    bool Click(std::string_view path) {
        const bool reached = rig.ui().ClickNode(path).reached();
        rig.Frames(1);
        return reached;
    }
    bool Open(UIPanelType type) const {
        for (UIPanelType open : UIManager::Instance().OpenPanels())
            if (open == type) return true;
        return false;
    }

    GameScreensRig rig;
    std::shared_ptr<ScriptedAdBridge> bridge = std::make_shared<ScriptedAdBridge>();
    AdManager* ads = nullptr;
};

}  // namespace kaltor::testing
