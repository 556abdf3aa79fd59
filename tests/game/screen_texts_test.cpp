// The screens the game builds in code read in the player's language from the first frame they show,
// follow a change of language, open the agreement pages whatever words their links carry, and keep
// every label inside its box in both languages.

#include "game/defeat_banner.h"
#include "game/game_screens_rig.h"
#include "game/table_text.h"

#include "platform/ui/rect_transform.h"
#include "platform/ui/text_layout.h"

#include <gtest/gtest.h>

#include <span>

namespace kaltor {
namespace {

using testing::FakeStore;
using testing::GameScreensRig;

// Walks the booted game through the consent dialog, its agreement pages, the loading screen, the
// login error and the exit confirm, and compares the text at each node path with the language
// table. The lists below pair a path with a table key, so the expected words come from the table
// and never stand in the tests. The device language and the store's answer have to be set before
// Boot, and the clicks must keep their order, since each one brings up the next screen. The last
// test takes the same route but measures the labels against their boxes.
struct Shown {
    const char* path;
    LanguageKey key;
};

constexpr Shown kConsent[] = {
    {"PrivacyPanel/title", LanguageKey::隐私_0},        {"PrivacyPanel/body", LanguageKey::隐私_1},
    {"hyperlink/link_User", LanguageKey::隐私_2},       {"hyperlink/link_Privacy", LanguageKey::隐私_3},
    {"PrivacyPanel/button_Canel", LanguageKey::隐私_4}, {"PrivacyPanel/button_Clam", LanguageKey::隐私_5},
};
// The title uses the same key as the link that opens the page, so link and page must carry the
// same words; both pages share one key for their close buttons.
constexpr Shown kUserPage[] = {{"panel_User/title", LanguageKey::隐私_2},
                               {"panel_User/text", LanguageKey::隐私_6},
                               {"panel_User/button_Close_User", LanguageKey::主页_43}};
constexpr Shown kPrivacyPage[] = {{"panel_Privacy/title", LanguageKey::隐私_3},
                                  {"panel_Privacy/text", LanguageKey::隐私_7},
                                  {"panel_Privacy/button_Close_Privacy", LanguageKey::主页_43}};
constexpr Shown kLoading[] = {{"Loading/ageLabel", LanguageKey::主页_42}};
constexpr Shown kLoginError[] = {{"ErrorPanel/card/message", LanguageKey::登录_0},
                                 {"ErrorPanel/card/closeBtn", LanguageKey::登录_1}};
constexpr Shown kExitConfirm[] = {{"ExitConfirm/question", LanguageKey::退出_0},
                                  {"ExitConfirm/button_Stay", LanguageKey::退出_1},
                                  {"ExitConfirm/button_Leave", LanguageKey::退出_2}};

struct Language {
    const char* system;  // what the device reports
    int column;          // the table's column it reads
};
// Exactly columns 0 and 1: the language change below finds the other one as 1 - column, which a
// third entry would break.
constexpr Language kLanguages[] = {{"en-US", 0}, {"zh-CN", 1}};

// Uses EXPECT so that one wrong label does not hide the rest. A node without text makes TextAt
// return "(no text at ...)", which fails the comparison and names the path.
void ExpectShown(GameScreensRig& rig, std::span<const Shown> texts, int column) {
    for (const Shown& s : texts)
        EXPECT_EQ(rig.TextAt(s.path), GameScreensRig::InColumn(s.key, column)) << s.path;
}

// Kept apart from kLoading because the table's text is not shown as it stands: the app version
// that the fake system reports is filled into it first.
void ExpectVersionLine(GameScreensRig& rig, int column) {
    EXPECT_EQ(rig.TextAt("Loading/version_Label"),
              FillIn(GameScreensRig::InColumn(LanguageKey::版本号, column), rig.system->AppVersion()));
}

// Accepts null, so it can be polled before the object exists. An object that is switched on under
// a hidden parent counts as not shown.
bool Shows(platform::GameObject* o) {
    return o && o->activeInHierarchy();
}

// Each screen is read at once when it appears, before another frame could mend a stale text: the
// consent dialog in the first frame, the loading screen on the click that agrees, the login error
// in the frame that shows it, the exit confirm as it opens. Then the language changes under them.
TEST(BuiltScreens, ReadInTheDeviceLanguageFromTheirFirstFrameAndFollowAChange) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.system);
        // A new rig for each language, because the device's answer is set before Boot and the
        // second round must not inherit the first one's consent or screens.
        GameScreensRig rig;
        rig.system->language = language.system;
        // The failing store is what brings up the login error that this test waits for further
        // down.
        rig.store->mode = FakeStore::Mode::Fail;
        rig.Boot();
        ASSERT_TRUE(rig.RunUntil([&] { return rig.root->privacy() != nullptr; }, 1));
        ExpectShown(rig, kConsent, language.column);
        ASSERT_TRUE(rig.ui().ClickNode("hyperlink/link_User").reached());
        ExpectShown(rig, kUserPage, language.column);
        ASSERT_TRUE(rig.ui().ClickNode("panel_User/button_Close_User").reached());
        ASSERT_TRUE(rig.ui().ClickNode("hyperlink/link_Privacy").reached());
        ExpectShown(rig, kPrivacyPage, language.column);
        ASSERT_TRUE(rig.ui().ClickNode("panel_Privacy/button_Close_Privacy").reached());

        ASSERT_TRUE(rig.ui().ClickNode("PrivacyPanel/button_Clam").reached());
        // No frame runs between the click and this check, so the click itself has to bring up the
        // loading screen with its texts already in place.
        ASSERT_TRUE(Shows(rig.root->loading.get()));
        ExpectShown(rig, kLoading, language.column);
        ExpectVersionLine(rig, language.column);

        ASSERT_TRUE(rig.RunUntil([&] { return Shows(rig.root->errorPanel()); }, 3));
        ExpectShown(rig, kLoginError, language.column);
        ShowExitConfirm(rig.engine.scene(), [](bool) {});
        ExpectShown(rig, kExitConfirm, language.column);

        // Column 0 gives 1 and column 1 gives 0, so the change is tried in both directions.
        const int other = 1 - language.column;
        // The texts are read straight after this call without a frame, so the labels have to be
        // rewritten within it. The consent dialog was answered earlier and is left out here; the
        // next test changes the language under it.
        LanguageManager::OnLanguageChanged(other);
        for (std::span<const Shown> screen :
             {std::span<const Shown>(kLoading), std::span<const Shown>(kLoginError),
              std::span<const Shown>(kExitConfirm)})
            ExpectShown(rig, screen, other);
        ExpectVersionLine(rig, other);
    }
}

TEST(BuiltScreens, TheConsentDialogFollowsALanguageChange) {
    GameScreensRig rig;
    rig.Boot();
    ASSERT_TRUE(rig.RunUntil([&] { return rig.root->privacy() != nullptr; }, 1));
    // No language is set in this test, so it relies on the fake system's default answer reading
    // column 0.
    ExpectShown(rig, kConsent, 0);
    LanguageManager::OnLanguageChanged(1);
    ExpectShown(rig, kConsent, 1);
    // The page is opened only after the change, which shows that a page hidden while the language
    // switched does not come up in the old one.
    ASSERT_TRUE(rig.ui().ClickNode("hyperlink/link_Privacy").reached());
    ExpectShown(rig, kPrivacyPage, 1);
}

TEST(ConsentDialog, EachLinkOpensItsOwnPageWhateverWordsItCarries) {
    GameScreensRig rig;
    rig.Boot();
    ASSERT_TRUE(rig.RunUntil([&] { return rig.root->privacy() != nullptr; }, 1));
    // Words no translation of ours uses: the page must come from the link, not from its label.
    for (auto [link, words] : {std::pair{"link_User", "Terms"}, std::pair{"link_Privacy", "Datenschutz"}})
        rig.ui().FindNode(std::string("hyperlink/") + link + "/label")->GetComponent<platform::Text>()->text =
            words;
    PrivacyPanel& dialog = *rig.root->privacy();

    ASSERT_TRUE(rig.ui().ClickNode("hyperlink/link_User").reached());
    EXPECT_TRUE(dialog.panel_User->activeSelf());
    EXPECT_FALSE(dialog.panel_Privacy->activeSelf());
    // The first page is closed before the second link is clicked, since the last check wants it
    // off while the other is on.
    ASSERT_TRUE(rig.ui().ClickNode("panel_User/button_Close_User").reached());
    ASSERT_TRUE(rig.ui().ClickNode("hyperlink/link_Privacy").reached());
    EXPECT_TRUE(dialog.panel_Privacy->activeSelf());
    EXPECT_FALSE(dialog.panel_User->activeSelf());
}

// Every shown label of `screen`, laid out as it is drawn, stays inside its box; a label that must
// keep to one line (captions and buttons) does.
void ExpectLabelsFit(platform::GameObject& screen, const platform::TextMeasurer& measurer) {
    for (platform::Text* text : screen.GetComponentsInChildren<platform::Text>()) {
        const std::string path = text->gameObject().name() + " \"" + text->plainText() + "\"";
        // An empty text would fit any box, so it has to fail here. The ASSERT leaves only this
        // helper: the screen's remaining labels go unmeasured, but the calling test carries on.
        ASSERT_FALSE(text->plainText().empty()) << path << " shows nothing";
        auto* rect = text->gameObject().GetComponent<platform::RectTransform>();
        ASSERT_NE(rect, nullptr) << path;
        const platform::Vec2 box = rect->size();
        const float size = text->resolvedFontSize();
        // A wrapping label is laid out to its box width, so too much text shows up as too much
        // height. One that does not wrap gets no width limit, so it shows up as too wide, and a
        // second line can only come from a break in the text itself.
        const platform::TextLayout layout = platform::LayoutText(
            text->ResolvedRuns(), text->wrap ? box.x : platform::kNoWrap, measurer, size);
        // The 0.01 allows for float rounding: a box 200 wide accepts 200.005 but not 200.5.
        EXPECT_LE(layout.width, box.x + 0.01f) << path << " is wider than its box";
        EXPECT_LE(layout.height, box.y + 0.01f) << path << " is taller than its box";
        if (!text->wrap) {
            EXPECT_EQ(layout.lines.size(), 1u) << path << " breaks into lines";
        }
    }
}

TEST(BuiltScreens, EveryLabelFitsItsBoxInEveryLanguage) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.system);
        GameScreensRig rig;
        rig.system->language = language.system;
        rig.store->mode = FakeStore::Mode::Fail;
        rig.Boot();
        ASSERT_TRUE(rig.RunUntil([&] { return rig.root->privacy() != nullptr; }, 1));
        const platform::TextMeasurer& measurer = rig.ui().textMeasurer();
        platform::GameObject& consent = rig.root->privacy()->gameObject();
        ExpectLabelsFit(consent, measurer);
        for (const char* link : {"hyperlink/link_User", "hyperlink/link_Privacy"}) {
            ASSERT_TRUE(rig.ui().ClickNode(link).reached());
            ExpectLabelsFit(consent, measurer);
            // Switches both pages off directly, whichever was opened, so the loop needs no close
            // button for each link and the next round starts from the bare dialog.
            rig.root->privacy()->panel_User->SetActive(false);
            rig.root->privacy()->panel_Privacy->SetActive(false);
        }
        ASSERT_TRUE(rig.ui().ClickNode("PrivacyPanel/button_Clam").reached());
        ASSERT_TRUE(rig.RunUntil([&] { return Shows(rig.root->errorPanel()); }, 3));
        ExpectLabelsFit(*rig.root->loading, measurer);
        ShowExitConfirm(rig.engine.scene(), [](bool) {});
        ExpectLabelsFit(*rig.engine.scene().Find("Canvas/ExitConfirm"), measurer);
        // The widest countdown a player sees.
        platform::GameObject* banner = rig.engine.scene().Instantiate(
            kDefeatBannerTemplate, &rig.engine.scene().Find("Canvas")->transform());
        ASSERT_NE(banner, nullptr);
        // The banner is made straight from its template, without felling the hero, so the
        // countdown has to be set by hand before it is measured.
        banner->transform().Find("band/countdown")->gameObject().GetComponent<TableText>()->SetValue("10");
        ExpectLabelsFit(*banner, measurer);
    }
}

}  // namespace
}  // namespace kaltor
