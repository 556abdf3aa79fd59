/*
 * Checks how the desktop system service derives a language tag from locale variables, and how it
 * keeps the version, the screen sleep timeout and the quit request. The variables come from a fake
 * environment passed to the constructor, so the machine running the tests has no influence. A
 * table covers the variables alone, and a separate test adds the language option that goes before
 * them.
 */
#include "platform/services/desktop_system_service.h"
#include "platform/services/system_language.h"

#include "platform/services/fake_environment.h"
#include "support/captured_log.h"

#include <gtest/gtest.h>

#include <thread>

namespace platform {
namespace {

struct LanguageCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::map<std::string, std::string> env;
    std::string expected;
};

class SystemServiceLanguageTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(SystemServiceLanguageTest, FollowsTheLocaleVariables) {
    const LanguageCase& c = GetParam();
    DesktopSystemService system("1.0", testing::FakeEnvironment(c.env));
    EXPECT_EQ(system.SystemLanguage(), c.expected);
}

// The encoding after the dot and the modifier after the at sign are dropped, the language is put
// in lower case and the region in upper case: "PT_br.utf8" gives "pt-BR". A region in another
// form, as in "zh_Hans_CN", is dropped and the language kept. LC_ALL goes before LC_MESSAGES and
// that before LANG. An empty variable is passed over, but "C" counts as an answer, so LC_ALL=C
// gives "en" even with a Chinese LANG.
INSTANTIATE_TEST_SUITE_P(
    Table, SystemServiceLanguageTest,
    ::testing::Values(
        LanguageCase{"Chinese", {{"LANG", "zh_CN.UTF-8"}}, "zh-CN"},
        LanguageCase{"AmericanEnglish", {{"LANG", "en_US.UTF-8"}}, "en-US"},
        LanguageCase{"LanguageOnly", {{"LANG", "fr"}}, "fr"},
        LanguageCase{"Modifier", {{"LANG", "sr_RS@latin"}}, "sr-RS"},
        LanguageCase{"EncodingAndModifier", {{"LANG", "de_DE.ISO-8859-15@euro"}}, "de-DE"},
        LanguageCase{"OddCase", {{"LANG", "PT_br.utf8"}}, "pt-BR"},
        LanguageCase{"NumericRegion", {{"LANG", "es_419.UTF-8"}}, "es-419"},
        LanguageCase{"UnknownRegionKeepsLanguage", {{"LANG", "zh_Hans_CN"}}, "zh"},
        LanguageCase{"CLocale", {{"LANG", "C"}}, "en"}, LanguageCase{"CUtf8", {{"LANG", "C.UTF-8"}}, "en"},
        LanguageCase{"Posix", {{"LANG", "POSIX"}}, "en"}, LanguageCase{"EmptyLang", {{"LANG", ""}}, "en"},
        LanguageCase{"NothingSet", {}, "en"}, LanguageCase{"Nonsense", {{"LANG", "1234"}}, "en"},
        LanguageCase{"LcAllWins",
                     {{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "zh_CN.UTF-8"}},
                     "ja-JP"},
        LanguageCase{
            "LcMessagesBeatsLang", {{"LC_MESSAGES", "de_DE.UTF-8"}, {"LANG", "zh_CN.UTF-8"}}, "de-DE"},
        LanguageCase{"EmptyLcAllIsUnset", {{"LC_ALL", ""}, {"LANG", "zh_CN.UTF-8"}}, "zh-CN"},
        LanguageCase{"LcAllCForcesEnglish", {{"LC_ALL", "C"}, {"LANG", "zh_CN.UTF-8"}}, "en"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SystemServiceLanguageOverrideTest, LangOptionWinsWhenItNamesALanguage) {
    // LANG names a region so that the fallback shows: an unusable option must give "en-US" from
    // here, not the plain "en" used when nothing is set.
    auto env = testing::FakeEnvironment({{"LANG", "en_US.UTF-8"}});
    EXPECT_EQ(DesktopSystemService("1.0", env, "zh_CN").SystemLanguage(), "zh-CN");
    EXPECT_EQ(DesktopSystemService("1.0", env, "zh-CN").SystemLanguage(), "zh-CN");
    EXPECT_EQ(DesktopSystemService("1.0", env, "ja").SystemLanguage(), "ja");

    // The capture starts only now, so the count covers just the unusable option.
    testing::CapturedLog log;
    EXPECT_EQ(DesktopSystemService("1.0", env, "??").SystemLanguage(), "en-US");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("--lang"));
}

TEST(DesktopSystemServiceTest, VersionQuitAndScreenSleep) {
    DesktopSystemService system("0.3.1", testing::FakeEnvironment({}));
    EXPECT_EQ(system.AppVersion(), "0.3.1");
    EXPECT_FALSE(system.ScreenSleepTimeout().has_value());
    system.SetScreenSleepTimeout(-1);
    // An optional equals a plain number only if it holds one, so -1 must be stored as a value and
    // not be treated as "never set".
    EXPECT_EQ(system.ScreenSleepTimeout(), -1);

    EXPECT_FALSE(system.QuitRequested());
    // The store callback or a signal handler may ask from another thread.
    std::thread([&] { system.Quit(); }).join();
    // join() returns only after Quit has finished, so the request must be visible here.
    EXPECT_TRUE(system.QuitRequested());
}

}  // namespace
}  // namespace platform
