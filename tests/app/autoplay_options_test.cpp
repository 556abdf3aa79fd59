/*
 * Checks that the autoplay switch is off by default, combines with headless, timing, seed and
 * script options, and refuses a value.
 */
#include "options.h"

#include <gtest/gtest.h>

namespace kaltor::app {
namespace {

TEST(AutoplayOptions, AutoplayIsAFlagThatGoesWithSecondsAndScripts) {
    auto parsed = ParseOptions({"--headless", "--autoplay", "--seconds", "600", "--seed", "7"});
    // The assertion ends the test before std::get could throw on a result that holds an error
    // instead of options.
    ASSERT_TRUE(std::holds_alternative<Options>(parsed));
    const Options& o = std::get<Options>(parsed);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.seconds, 600.0);
    EXPECT_FALSE(std::get<Options>(ParseOptions({"--headless"})).autoplay);
    EXPECT_TRUE(std::get<Options>(ParseOptions({"--autoplay", "--script", "x.kscript"})).autoplay);
    auto bad = ParseOptions({"--autoplay=yes"});
    ASSERT_TRUE(std::holds_alternative<OptionError>(bad));
    EXPECT_NE(std::get<OptionError>(bad).message.find("--autoplay takes no value"), std::string::npos);
    EXPECT_NE(HelpText().find("--autoplay"), std::string::npos);
}

}  // namespace
}  // namespace kaltor::app
