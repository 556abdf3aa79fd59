// A fallen hero is told what happens: a banner over the world says he was defeated and counts the
// seconds of game time down to his return home, in the player's language; it goes when he is home.
// His blades stop flying around him while he is down, and the death and the return keep their time.

#include "game/defeat_banner.h"
#include "combat/blade_flier.h"
#include "combat/player_controller.h"
#include "combat/weapon.h"
#include "game/game_screens_rig.h"
#include "game/table_text.h"

#include "support/expect_near.h"

#include <gtest/gtest.h>

#include <string>

namespace kaltor {
namespace {

using testing::GameScreensRig;

// Each test starts with a booted game in play and a living hero. The hero and banner pointers are
// borrowed from the rig's scene.
class DefeatBannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.PlayAtOnce();
        rig.Boot();
        ASSERT_TRUE(rig.RunUntilPlaying());
        ASSERT_NE(PlayerController::_instance, nullptr);
        hero = PlayerController::_instance;
        banner = rig.engine.scene().Find("Canvas")->GetComponent<DefeatBanner>();
        ASSERT_NE(banner, nullptr);
    }

    // Reads a text of the banner on show. Call it only while banner() is not null and with a node
    // that exists, since neither is checked.
    std::string Line(const char* node) {
        return banner->banner()->transform().Find(node)->gameObject().GetComponent<platform::Text>()->text;
    }
    // Builds the expected line from the game's own language table, so a reworded translation does
    // not break the test: Countdown(8, 0) puts "8" into the line of column 0.
    static std::string Countdown(int seconds, int column) {
        return FillIn(GameScreensRig::InColumn(LanguageKey::战败_1, column), std::to_string(seconds));
    }

    GameScreensRig rig;
    PlayerController* hero = nullptr;
    DefeatBanner* banner = nullptr;
};

TEST_F(DefeatBannerTest, CountsTheSecondsHomeAndGoesWhenTheHeroIsBack) {
    ASSERT_NE(hero->gameObject().GetComponent<Weapon>(), nullptr)
        << "the hero fights with his starter weapon";
    ASSERT_NE(rig.engine.scene().FindObjectOfType<KaltorFlier>(), nullptr) << "his blades circle him";
    EXPECT_EQ(banner->banner(), nullptr);
    // Taken before the fall, in game time, so both delays below are measured on the clock the game
    // itself runs by.
    const double fell = rig.engine.time().timeExact();
    ASSERT_TRUE(rig.FellTheHero());
    rig.Frames(1);
    EXPECT_EQ(hero->gameObject().GetComponent<Weapon>(), nullptr);
    EXPECT_EQ(rig.engine.scene().FindObjectOfType<KaltorFlier>(), nullptr) << "a blade flies on around him";

    ASSERT_TRUE(rig.RunUntil([&] { return banner->banner() != nullptr; }, 3));
    const double shown = rig.engine.time().timeExact();
    // The tolerance is two frames at 60 a second, as the banner can only appear on a frame.
    EXPECT_NEAR(shown - fell, PlayerController::kDieDelay, 2.0 / 60)
        << "the banner comes as the revive would";
    EXPECT_EQ(Line("band/title"), GameScreensRig::InColumn(LanguageKey::战败_0, 0));
    EXPECT_EQ(Line("band/countdown"), Countdown(8, 0));

    // 8 - 2.5 leaves about 5.5 seconds, which rounds up to 6.
    rig.Seconds(2.5);
    EXPECT_EQ(Line("band/countdown"), Countdown(6, 0));
    // No frame runs between the switch and the checks, so the texts on show must change at once,
    // with the count still at 6.
    LanguageManager::OnLanguageChanged(1);
    EXPECT_EQ(Line("band/title"), GameScreensRig::InColumn(LanguageKey::战败_0, 1));
    EXPECT_EQ(Line("band/countdown"), Countdown(6, 1));
    // About 5.5 of the 8 seconds are gone; the remaining 2.5 show as 3.
    rig.Seconds(3);
    EXPECT_EQ(Line("band/countdown"), Countdown(3, 1));

    // Some 2.5 seconds are left here, so a limit of 3 is enough.
    ASSERT_TRUE(rig.RunUntil([&] { return banner->banner() == nullptr; }, 3));
    EXPECT_NEAR(rig.engine.time().timeExact() - shown, GameManager::kReviveCountdown, 1.5 / 60)
        << "the banner stays until the hero is home, and no longer";
    EXPECT_TRUE(GameManager::_instance->IsPlaying());
    EXPECT_FALSE(hero->isdie);
    platform::testing::ExpectNear(hero->transform().position(), GameManager::kHomePosition);
    EXPECT_NE(hero->gameObject().GetComponent<Weapon>(), nullptr) << "the new life takes up the weapon again";
}

// The count rounds up and stops at 1: 5.5 gives 6 and 1.001 gives 2, while an exact 8 stays 8.
// With nothing left, or slightly less than nothing after a late frame, it still shows 1.
TEST(DefeatBannerCountdown, ShowsWholeSecondsAndNeverZeroWhileWaiting) {
    struct Case {
        double left;
        int shown;
    } cases[] = {{8, 8}, {8 - 1e-9, 8}, {7.99, 8}, {5.5, 6}, {1.001, 2}, {0.01, 1}, {0, 1}, {-0.2, 1}};
    for (const Case& c : cases) EXPECT_EQ(SecondsShown(c.left), c.shown) << c.left;
}

}  // namespace
}  // namespace kaltor
