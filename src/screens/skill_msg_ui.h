#pragma once
// The game's one short-message line ("not enough coins", "the bag is full", ...) and the coin that
// flies from the coin counter to a point in the world when coins are paid there (a door).
//
// Messages queue and show one after another, each rising and fading for a second, so two screens
// speaking in the same frame are both read. Everything runs in real time: a paused game (a panel
// over it, a dialogue) still shows why a button did nothing.

#include <deque>
#include <string>
#include <string_view>

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace platform {
class Transform;
}

namespace kaltor {

class SkillMsgUI : public platform::Component {
public:
    static inline SkillMsgUI* _instance = nullptr;

    static constexpr float kRiseFrom = 160;  // the line's local y when it appears
    static constexpr float kRiseTo = 320;
    static constexpr float kShowSeconds = 1.0f;
    static constexpr float kIdlePoll = 0.2f;  // how often an empty queue is looked at again
    static constexpr float kCoinSeconds = 0.5f;
    static constexpr float kCoinEndScale = 0.1f;

    platform::Ref<platform::RectTransform> item_trans;
    platform::Ref<platform::Image> item;
    platform::Ref<platform::Text> item_text;
    platform::Color itemA{0.06f, 0.08f, 0.12f, 0.92f};
    platform::Color itemB{0.06f, 0.08f, 0.12f, 0.0f};
    platform::Color textA{1, 0.93f, 0.6f, 1};
    platform::Color textB{1, 0.93f, 0.6f, 0};
    std::string coinTemplate = "Drop/Icon_Coin";  // the flying coin
    platform::Ref<platform::RectTransform> startRect;

    // Queues a message; any part of the game may call it.
    static void ShowSkill(std::string_view msg);
    // A coin flies from the coin counter to where `anchor` appears on screen.
    static void ShowCoin(platform::Transform& anchor);

    void Show(std::string_view msg);
    void FlyCoin(platform::Transform& anchor);

    bool showing() const { return showing_; }
    const std::deque<std::string>& msgs() const { return msgs_; }
    // The message on the line now, empty between messages.
    const std::string& current() const { return current_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    platform::Routine Display();
    platform::Routine Rise(std::string msg);
    platform::Routine CoinFlight(platform::Ref<platform::RectTransform> icon, platform::ObjectRef anchor);

    std::deque<std::string> msgs_;
    std::string current_;
    bool showing_ = false;
};

}  // namespace kaltor
