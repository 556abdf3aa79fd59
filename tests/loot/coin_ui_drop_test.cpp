// The reward icons in real engine frames: they pop up around the animator one every 0.05 s of real
// time, settle to its height, fly into their counter and go, also while the game is paused.
#include <algorithm>

#include "loot/coin_ui_drop.h"
#include "loot/loot_rig.h"
#include "platform/ui/rect_transform.h"

namespace kaltor::testing {
namespace {

using platform::Vec2;

class CoinUIDropTest : public LootTest {
protected:
    CoinUIDropTest() {
        platform::GameObject* canvas = engine.scene().Find("Canvas");
        platform::GameObject& counterNode = engine.scene().CreateObject("coinText", &canvas->transform());
        counter = &counterNode.AddComponent<platform::RectTransform>();
        counter->SetFixed({0.2f, 0.95f}, {0, 0}, {120, 40});
        platform::GameObject& dropNode = engine.scene().CreateObject("dropAnim", &canvas->transform());
        dropNode.AddComponent<platform::RectTransform>().SetFixed({0.5f, 0.3f}, {0, 0}, {10, 10});
        drop = &dropNode.AddComponent<CoinUIDrop>();
        CoinUIDrop::hooks.counter = [this](RewardIcon kind) {
            return kind == RewardIcon::coin ? platform::Ref<platform::RectTransform>(counter)
                                            : platform::Ref<platform::RectTransform>();
        };
    }
    ~CoinUIDropTest() override { CoinUIDrop::hooks = {}; }

    std::vector<platform::ObjectRef> Icons() const {
        std::vector<platform::ObjectRef> icons;
        for (platform::Transform* child : drop->transform().children())
            if (child->gameObject().alive()) icons.push_back(child->gameObject().ref());
        return icons;
    }

    platform::RectTransform* counter = nullptr;
    CoinUIDrop* drop = nullptr;
};

TEST_F(CoinUIDropTest, IconsPopUpSettleAndFlyIntoTheirCounterInRealTime) {
    engine.time().SetTimeScale(0);  // a paused game does not hold the icons
    const Vec2 origin = CanvasCentre(*drop->gameObject().GetComponent<platform::RectTransform>());
    drop->AddCoin(5);
    std::vector<platform::ObjectRef> seen = Icons();
    ASSERT_EQ(seen.size(), 1u) << "the first icon comes at once";
    const Vec2 popped = CanvasCentre(*seen.front()->GetComponent<platform::RectTransform>());
    EXPECT_GE(popped.x - origin.x, -30.0f - 1.0f);
    EXPECT_LE(popped.x - origin.x, 29.0f + 1.0f);
    EXPECT_GT(popped.y, origin.y);

    Frames(15);  // 0.25 s
    for (const platform::ObjectRef& icon : Icons())
        if (std::find(seen.begin(), seen.end(), icon) == seen.end()) seen.push_back(icon);
    EXPECT_EQ(seen.size(), 5u);

    Frames(16);  // about 0.52 s after it came, the first icon has settled to the animator's height
    ASSERT_TRUE(seen.front());
    const Vec2 settled = CanvasCentre(*seen.front()->GetComponent<platform::RectTransform>());
    EXPECT_NEAR(settled.y, origin.y, 0.5f);

    Frames(60);
    for (const platform::ObjectRef& icon : seen) EXPECT_FALSE(icon) << "an icon stayed";
}

TEST_F(CoinUIDropTest, ScreenShownAgainStartsWithoutTheIconsLeftBehind) {
    drop->AddExp(3);  // no counter for experience here: the icons settle and go where they are
    Frames(2);
    ASSERT_FALSE(Icons().empty());
    drop->gameObject().SetActive(false);
    Frames(2);
    drop->gameObject().SetActive(true);
    Frames(1);
    EXPECT_TRUE(Icons().empty());

    drop->AddGem(2);
    Frames(90);
    EXPECT_TRUE(Icons().empty()) << "icons without a counter stayed";
}

}  // namespace
}  // namespace kaltor::testing
