#pragma once
// The command line of the `kaltor` executable.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kaltor::app {

// A window's size in points, as the desktop counts them.
struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The window sizes --window accepts: below this no screen can be laid out, above it the renderer
// cannot make the targets it draws into.
inline constexpr int kSmallestWindowSide = 160;
inline constexpr int kLargestWindowSide = 16384;

// Parses "WIDTHxHEIGHT" ("720x1280"); nothing when it is no such size or a side is out of range.
std::optional<WindowSize> ParseWindowSize(const std::string& text);

struct Options {
    bool headless = false;
    std::string profileDir;  // empty: the default save folder
    std::string contentDir;  // files here override the built-in content by path
    std::optional<uint32_t> seed;
    std::string lang;                  // empty: from the environment
    std::string login = "ok";          // ok | fail | hang
    std::string ads = "ok";            // ok | instant | fail | none
    std::string clock;                 // ISO date-time the wall clock starts at; empty: the machine's
    std::optional<double> seconds;     // stop after this much game time
    std::string script;                // console script file, "-" for standard input
    std::string screenshot;            // write a PNG of the window here and quit
    bool autoplay = false;             // the built-in player plays
    bool verbose = false;              // informational lines too, not only warnings and errors
    std::optional<WindowSize> window;  // --window; none: the size kept from the last run, or one that fits
    bool fullscreen = false;           // --fullscreen
    bool showVersion = false;
    bool showHelp = false;
};

struct OptionError {
    std::string message;
};

std::variant<Options, OptionError> ParseOptions(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace kaltor::app
