/*
 * Checks how command-line words become `Options` or an `OptionError`, and which default profile
 * folder an environment leads to. The parser returns one or the other in a variant: good input
 * goes through `Parse`, which unwraps it, while bad input calls `ParseOptions` directly and
 * searches the message. Window sizes and the default folder are also tested through their own
 * functions, the latter with a made-up environment so that the real one has no influence.
 */
#include "options.h"
#include "profile_dir.h"

#include <gtest/gtest.h>

#include <map>

namespace kaltor::app {
namespace {

// The message is only built when the check fails, so `std::get<OptionError>` is not reached on
// success. After a failure the default `Options` lets the test carry on.
Options Parse(std::vector<std::string> args) {
    auto r = ParseOptions(args);
    EXPECT_TRUE(std::holds_alternative<Options>(r)) << std::get<OptionError>(r).message;
    return std::holds_alternative<Options>(r) ? std::get<Options>(r) : Options{};
}

TEST(AppOptions, ValuesBothSeparateAndInline) {
    Options o = Parse({"--headless", "--profile", "/tmp/p", "--seed=42", "--login=hang", "--ads", "none",
                       "--seconds", "2.5", "--clock", "2026-12-24T09:00:00", "--lang=zh-CN"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.profileDir, "/tmp/p");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.login, "hang");
    EXPECT_EQ(o.ads, "none");
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.clock, "2026-12-24T09:00:00");
    EXPECT_EQ(o.lang, "zh-CN");
}

TEST(AppOptions, BadArgumentsNameTheProblem) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // A missing value and an empty one get different messages, and flags refuse a value even when
    // it is `yes`.
    for (const Case& c :
         std::vector<Case>{{{"--bogus"}, "unknown option '--bogus'"},
                           {{"--profile"}, "--profile needs a folder"},
                           {{"--profile", ""}, "--profile needs a folder, not an empty"},
                           {{"--profile="}, "--profile needs a folder, not an empty"},
                           {{"--content", ""}, "--content needs a folder, not an empty"},
                           {{"--seed", "-1"}, "--seed needs a whole number"},
                           {{"--seed=12x"}, "--seed needs a whole number"},
                           {{"--seconds", "nan"}, "--seconds needs"},
                           {{"--login=maybe"}, "--login must be ok, fail or hang"},
                           {{"--ads=later"}, "--ads must be"},
                           {{"--headless=yes"}, "--headless takes no value"},
                           {{"--window"}, "--window needs a size WIDTHxHEIGHT"},
                           {{"--window", "0x5"}, "--window needs a size WIDTHxHEIGHT in points"},
                           {{"--fullscreen=no"}, "--fullscreen takes no value"}}) {
        auto r = ParseOptions(c.args);
        // Must end the test on failure, as `std::get` below would throw on an `Options`.
        ASSERT_TRUE(std::holds_alternative<OptionError>(r)) << c.args[0];
        EXPECT_NE(std::get<OptionError>(r).message.find(c.mentions), std::string::npos)
            << std::get<OptionError>(r).message;
    }
}

TEST(AppOptions, WindowSizesPortraitOrLandscapeWithinTheRange) {
    Options o = Parse({"--window", "720x1280", "--fullscreen"});
    EXPECT_EQ(o.window, (WindowSize{720, 1280}));
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(Parse({"--window=1280x720"}).window, (WindowSize{1280, 720}));
    EXPECT_FALSE(Parse({}).window);

    // Both bounds are allowed: each side runs from 160 to 16384, so 159 and 16385 fail. The form
    // is strict as well: digits, a small `x`, digits, with no sign or space.
    EXPECT_EQ(ParseWindowSize("160x16384"), (WindowSize{160, 16384}));
    for (const char* bad : {"0x5", "159x800", "800x16385", "100000x100000", "abc", "720", "720x", "x1280",
                            "720x1280x2", "-720x1280", "+720x1280", "720 x1280", "720X1280", "0x0", ""})
        EXPECT_FALSE(ParseWindowSize(bad)) << bad;
}

TEST(AppOptions, DefaultProfileFollowsXdgRules) {
    auto env = [](std::map<std::string, std::string> vars) -> platform::EnvLookup {
        // Captures a copy, because `vars` is gone once this function returns.
        return [vars](std::string_view name) -> std::optional<std::string> {
            auto it = vars.find(std::string(name));
            if (it == vars.end()) return std::nullopt;
            return it->second;
        };
    };
    EXPECT_EQ(DefaultProfileDir(env({{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}})), "/x/kaltor");
    // A relative `XDG_DATA_HOME` is treated as unset, so the folder falls back to `HOME`.
    EXPECT_EQ(DefaultProfileDir(env({{"XDG_DATA_HOME", "rel"}, {"HOME", "/h"}})), "/h/.local/share/kaltor");
    EXPECT_EQ(DefaultProfileDir(env({{"HOME", "/h"}})), "/h/.local/share/kaltor");
    EXPECT_TRUE(DefaultProfileDir(env({})).empty());
}

}  // namespace
}  // namespace kaltor::app
