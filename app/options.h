#pragma once
// The command line of the `kaltor` executable.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kaltor::app {

struct Options {
    bool headless = false;
    std::string profileDir;  // empty: the default save folder
    std::string contentDir;  // files here override the built-in content by path
    std::optional<uint32_t> seed;
    std::string lang;               // empty: from the environment
    std::string login = "ok";       // ok | fail | hang
    std::string ads = "ok";         // ok | instant | fail | none
    std::string clock;              // ISO date-time the wall clock starts at; empty: the machine's
    std::optional<double> seconds;  // stop after this much game time
    std::string script;             // console script file, "-" for standard input
    std::string screenshot;         // write a PNG of the window here and quit
    bool autoplay = false;          // the built-in player plays
    bool verbose = false;           // informational lines too, not only warnings and errors
    bool showVersion = false;
    bool showHelp = false;
};

struct OptionError {
    std::string message;
};

std::variant<Options, OptionError> ParseOptions(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace kaltor::app
