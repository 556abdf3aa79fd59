#pragma once
// The chest screen: comes up when the hero walks into a chest a monster left and offers its coins.
// The very first chest of a game is claimed for free; every later one is opened for a video. Leaving
// it keeps the chest closed where it lies, still on its clock.
//
// While it is up the chest's clock is held (ChestManager::ScreenOpened), so a player who is watching
// the video does not lose the chest under it; once it goes the clock runs on with what it had left.

#include <vector>

#include "core/base_panel.h"
#include "platform/event.h"
#include "platform/scene/handle.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/video_ad_enum.h"

namespace kaltor {

class ChestPanel : public BasePanel {
public:
    platform::Ref<platform::Text> text_Title;
    platform::Ref<platform::Text> text_Msg;
    platform::Ref<platform::Text> text_Coin;
    platform::Ref<platform::Button> button_Video;
    platform::Ref<platform::Button> button_Clam;
    platform::Ref<platform::Button> button_Canel;
    platform::Ref<platform::Button> button_Canel2;

    void OnEnter() override;
    void OnExit() override;

    void ShowVideo();
    void ClamBox();
    void Canle();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnVideoWatched();
    // Closes the screen, if it is still the top one (a reward may come late).
    void Close();
    void Subscribe();

    bool subscribed_ = false;
    std::vector<platform::Connection> subscriptions_;
};

}  // namespace kaltor
