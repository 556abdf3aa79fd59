// The application's focus as the engine passes it on: the host tells it when the game goes to the
// background and comes back, and whatever subscribed hears each change once.
#include "platform/engine.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// A component that keeps its subscription for as long as it lives, as game components do.
class FocusListener : public Component {
public:
    std::vector<bool> heard;

protected:
    void Awake() override {
        connection_ = engine().applicationFocusChanged().AddScoped([this](bool f) { heard.push_back(f); });
    }

private:
    Connection connection_;
};

TEST(ApplicationFocusTest, ListenersHearEachChangeOnceWithTheNewState) {
    Engine engine;
    EXPECT_TRUE(engine.applicationFocused()) << "a game starts in the foreground";
    auto& listener = engine.scene().CreateObject("listener").AddComponent<FocusListener>();
    engine.NotifyApplicationFocus(false);
    EXPECT_FALSE(engine.applicationFocused());
    engine.NotifyApplicationFocus(false);  // a repeated notice: nothing changed
    engine.NotifyApplicationFocus(true);
    engine.NotifyApplicationFocus(true);
    EXPECT_TRUE(engine.applicationFocused());
    EXPECT_EQ(listener.heard, (std::vector<bool>{false, true}));
}

TEST(ApplicationFocusTest, DestroyedListenerHearsNothingAndTheOthersStillDo) {
    Engine engine;
    auto& gone = engine.scene().CreateObject("gone").AddComponent<FocusListener>();
    auto& kept = engine.scene().CreateObject("kept").AddComponent<FocusListener>();
    engine.scene().Destroy(gone.gameObject());
    engine.Frame();  // destroys run at the end of the frame
    engine.NotifyApplicationFocus(false);
    EXPECT_EQ(kept.heard, std::vector<bool>{false});
    EXPECT_EQ(engine.applicationFocusChanged().Count(), 1u);
}

TEST(ApplicationFocusTest, ListenerMayChangeTheFocusAgainWhileHearingIt) {
    // A listener that reacts by asking for the foreground again: every listener hears the loss
    // first and the return last, so none is left believing the game is in the background.
    Engine engine;
    std::vector<int> order;
    auto first = engine.applicationFocusChanged().AddScoped([&](bool f) {
        order.push_back(f ? 11 : 10);
        if (!f) engine.NotifyApplicationFocus(true);
    });
    auto second = engine.applicationFocusChanged().AddScoped([&](bool f) { order.push_back(f ? 21 : 20); });
    engine.NotifyApplicationFocus(false);
    EXPECT_TRUE(engine.applicationFocused());
    EXPECT_EQ(order, (std::vector<int>{10, 20, 11, 21}));
}

}  // namespace
}  // namespace platform
