/*
 * Runs the boot from start to play through BootRig and checks its stages: consent, login,
 * permissions, loading bar, playing. Each test prepares the saved profile and the fakes' answers
 * before Start, steps game time, then compares the stage, the panels or the journal. Tests that
 * are not about consent save Kaltor_Privacy as 1 first, or the boot would wait at the dialog.
 * Waits are counted in game seconds, so even the long ones cost little real time.
 */
#include "game/boot_rig.h"

#include "platform/log.h"
#include "support/captured_log.h"

#include <gtest/gtest.h>

namespace kaltor {
namespace {

using testing::BootRig;
using testing::FakeStore;
using testing::Journal;

// The whole journal is compared, so a step that is missing, repeated or moved fails the test. The
// single "store login" also shows that a login that succeeds is not asked for again. "store
// agreed" is absent because consent was saved beforehand.
TEST(Boot, RunsItsStepsInOrderAndPlaysWhenTheBarIsFull) {
    BootRig rig;
    rig.prefs->SetInt("Kaltor_Privacy", 1);
    rig.Start();
    rig.Frames(1);
    EXPECT_EQ(rig.root->stage(), GameRoot::Stage::Login);
    // The login answer and its 2-second re-test, the six permissions (about 0.4 s each), the bar
    // at 0.3 a second.
    rig.Seconds(10);
    // About 2 seconds for the login, 6 x 0.4 = 2.4 for the permissions and 3.3 for the bar make
    // 7.7, so 10 leaves some room.
    EXPECT_EQ(rig.root->stage(), GameRoot::Stage::Playing);
    EXPECT_EQ(rig.journal, (Journal{"store init", "volume 0", "tasks", "language 0", "monsters", "levels",
                                    "daily reset", "skills", "equipment", "analytics", "store login", "ads",
                                    "pets", "enemies", "idle music", "volume 1", "main screen", "story"}));
    EXPECT_FALSE(rig.root->loading) << "the loading screen is gone once play begins";
}

TEST(Boot, TheBarTakesAboutThreeAndAThirdSeconds) {
    BootRig rig;
    rig.prefs->SetInt("Kaltor_Privacy", 1);
    rig.Start();
    // Up to the bar: the login and the permissions.
    while (rig.root->stage() != GameRoot::Stage::Loading) rig.Frames(1);
    double start = rig.engine->time().timeExact();
    while (rig.root->stage() != GameRoot::Stage::Playing) rig.Frames(1);
    double took = rig.engine->time().timeExact() - start;
    // At 0.3 a second a full bar takes 1 / 0.3 = 3.33 seconds; 0.05 allows for three frames at 60
    // a second.
    EXPECT_NEAR(took, 1 / 0.3, 0.05);
}

TEST(Boot, FirstRunAsksForConsentAndAgreeingKeepsIt) {
    BootRig rig;
    rig.Start();
    rig.Frames(1);
    ASSERT_NE(rig.root->privacy(), nullptr) << "a fresh profile shows the consent dialog";
    EXPECT_EQ(rig.root->stage(), GameRoot::Stage::Consent);
    EXPECT_EQ(std::count(rig.journal.begin(), rig.journal.end(), "store login"), 0)
        << "no login before consent";
    // The agreement pages open from their links and close again.
    EXPECT_TRUE(rig.Click("hyperlink/link_User").reached());
    EXPECT_TRUE(rig.root->privacy()->panel_User->activeSelf());
    EXPECT_TRUE(rig.Click("panel_User/button_Close_User").reached());
    EXPECT_FALSE(rig.root->privacy()->panel_User->activeSelf());

    EXPECT_TRUE(rig.Click("PrivacyPanel/button_Clam").reached());
    // Checked straight after the click: the choice is saved by then, not at some later stage of
    // the boot.
    EXPECT_TRUE(rig.prefs->GetInt("Kaltor_Privacy") > 0);
    rig.Frames(1);
    EXPECT_EQ(rig.root->privacy(), nullptr) << "the dialog is gone";
    EXPECT_NE(std::find(rig.journal.begin(), rig.journal.end(), "store agreed"), rig.journal.end());
    rig.Seconds(8);
    EXPECT_EQ(rig.root->stage(), GameRoot::Stage::Playing);

    // The next run goes straight to the login.
    rig.journal.clear();
    // Same rig, same save: only the stored consent can make this run skip the dialog.
    rig.Start();
    rig.Frames(1);
    EXPECT_EQ(rig.root->privacy(), nullptr);
    EXPECT_EQ(rig.root->stage(), GameRoot::Stage::Login);
}

TEST(Boot, RefusingConsentQuitsAndSavesNothing) {
    BootRig rig;
    rig.Start();
    rig.Frames(1);
    EXPECT_TRUE(rig.Click("PrivacyPanel/button_Canel").reached());
    EXPECT_TRUE(rig.system->quit);
    // With no key written the profile is still a fresh one, which is what brings up the dialog on
    // a run.
    EXPECT_TRUE(rig.prefs->Keys().empty());
}

TEST(Boot, AFailedLoginShowsTheErrorPanelAtOnceAndItsButtonRetries) {
    BootRig rig;
    rig.prefs->SetInt("Kaltor_Privacy", 1);
    rig.store->mode = FakeStore::Mode::Fail;
    rig.Start();
    rig.Frames(2);
    ASSERT_NE(rig.root->errorPanel(), nullptr);
    EXPECT_TRUE(rig.root->errorPanel()->activeSelf());
    // Set before the click, because the fake reads its mode when the login is asked for. The retry
    // then gets no answer, and only the timeout can bring the panel back.
    rig.store->mode = FakeStore::Mode::Hang;
    EXPECT_TRUE(rig.Click("ErrorPanel/closeBtn").reached());
    EXPECT_FALSE(rig.root->errorPanel()->activeSelf());
    // The first attempt and the one retry; the count includes logins that hang.
    EXPECT_EQ(rig.store->logins, 2);
    // A retry that hangs brings the panel back 10 to 12 seconds later.
    double clicked = rig.engine->time().timeExact();
    // The 20-second cap ends the loop if the panel stays hidden, and the upper bound below then
    // fails.
    while (!rig.root->errorPanel()->activeSelf() && rig.engine->time().timeExact() - clicked < 20)
        rig.Frames(1);
    double after = rig.engine->time().timeExact() - clicked;
    EXPECT_GE(after, 10.0);
    EXPECT_LE(after, 12.1);
    // And then at most every 10 seconds, only while hidden.
    rig.Seconds(30);
    EXPECT_TRUE(rig.root->errorPanel()->activeSelf());
    EXPECT_EQ(rig.root->stage(), GameRoot::Stage::Login) << "the game does not start without a login";
}

TEST(Boot, APermissionRefusedForGoodDoesNotStallLoading) {
    BootRig rig;
    rig.prefs->SetInt("Kaltor_Privacy", 1);
    rig.permissions->Set("android.permission.READ_PHONE_STATE", platform::PermissionAnswer::RefuseForever);
    rig.Start();
    rig.Seconds(10);
    EXPECT_EQ(rig.root->stage(), GameRoot::Stage::Playing);
    // Asking stops at the limit even though the permission was never granted, and the boot moves
    // on.
    EXPECT_EQ(rig.permissions->RequestCount("android.permission.READ_PHONE_STATE"),
              GameRoot::kPermissionAttempts);
}

TEST(Boot, TheBackKeyQuitsOnlyOnTheConfirmCode) {
    BootRig rig;
    rig.prefs->SetInt("Kaltor_Privacy", 1);
    rig.Start();
    auto* input = rig.engine->system<platform::InputSystem>();
    // Set before the key press, since the fake copies the code when the dialog is asked for. The
    // refusing code is tried first because the quit flag, once up, stays up.
    rig.store->exitAnswer = 10000;
    input->InjectBack();
    rig.Frames(2);
    EXPECT_FALSE(rig.system->quit);
    rig.store->exitAnswer = 10001;
    input->InjectBack();
    rig.Frames(2);
    EXPECT_TRUE(rig.system->quit) << "the back key works during loading too";
}

// Column 0 serves English and also a language without a match here, such as pt-BR. Chinese is
// split by region, and "fr" shows that a tag without a region works. No frame is stepped: the
// language is set by the time Start returns.
TEST(Boot, LanguageFollowsTheSystem) {
    struct Case {
        const char* tag;
        int column;
    };
    for (Case c : {Case{"zh-CN", 1}, Case{"zh-TW", 2}, Case{"ja-JP", 3}, Case{"fr", 12}, Case{"pt-BR", 0},
                   Case{"en-US", 0}}) {
        BootRig rig;
        rig.prefs->SetInt("Kaltor_Privacy", 1);
        rig.system->language = c.tag;
        rig.Start();
        EXPECT_EQ(SetInfo::language, c.column) << c.tag;
    }
}

}  // namespace
}  // namespace kaltor

namespace kaltor {
namespace {

TEST(Boot, TheSessionOfALoginIsNeverLogged) {
    // Opened before the rig and read after it is gone, so the lines logged during start and
    // teardown are searched too.
    platform::testing::CapturedLog log;
    {
        testing::BootRig rig;
        rig.prefs->SetInt("Kaltor_Privacy", 1);
        rig.Start();
        rig.Seconds(10);
        // Reaching play proves that the login was answered, so the session text really passed
        // through the game and the search below means something.
        EXPECT_EQ(rig.root->stage(), GameRoot::Stage::Playing);
    }
    for (const platform::testing::LoggedLine& line : log.Lines())
        EXPECT_EQ(line.text.find("secret-session"), std::string::npos) << line.text;
}

}  // namespace
}  // namespace kaltor
