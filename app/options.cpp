/*
 * Turns the argument strings into an Options value or one OptionError, and holds the help text.
 * ParseOptions walks the list once from left to right: it splits off an inline value, matches the
 * name, fetches a separate value where one is needed, then checks and stores it. The first error
 * ends the walk and drops what was gathered; a repeated option overwrites its earlier value. The
 * program's name must not be in the list, since it would be matched as an option. --help and
 * --version just set a flag, so a bad argument beside them still gives an error.
 */
#include "options.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>

namespace kaltor::app {

namespace {

bool OneOf(const std::string& v, std::initializer_list<const char*> allowed) {
    for (const char* a : allowed)
        if (v == a) return true;
    return false;
}

}  // namespace

// The width is what stands before the first 'x' and the height all that follows, both put through
// the same check. "720X1280" has no 'x' and gives nothing.
std::optional<WindowSize> ParseWindowSize(const std::string& text) {
    auto side = [](const char* first, const char* last) -> std::optional<int> {
        int v = 0;
        auto [p, ec] = std::from_chars(first, last, v);
        // from_chars stops at the first character that is no digit, so p must have reached the
        // end: "720px" stops at 'p' and fails. A number too large for int comes back in ec.
        if (first == last || ec != std::errc() || p != last) return std::nullopt;
        if (v < kSmallestWindowSide || v > kLargestWindowSide) return std::nullopt;
        return v;
    };
    const size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const char* begin = text.data();
    auto width = side(begin, begin + x);
    // A second 'x' lands in the height: "720x1280x2" leaves "1280x2", which is not a number to its
    // end, so the whole size is refused.
    auto height = side(begin + x + 1, begin + text.size());
    if (!width || !height) return std::nullopt;
    return WindowSize{*width, *height};
}

// The raw literal ends at the first closing parenthesis followed by a double quote, so the text
// must not contain that pair. Nothing ties the list to ParseOptions: an option changed there has
// to be changed here by hand.
std::string HelpText() {
    return R"(Usage: kaltor [options]

  --headless             run without a window, as fast as the machine allows
  --profile DIR          the save folder (default: $XDG_DATA_HOME/kaltor or ~/.local/share/kaltor)
  --content DIR          files in DIR override the built-in content by path
  --seed N               seed of the game's random numbers
  --lang CODE            language of the texts (default: from LANG / LC_MESSAGES)
  --login=ok|fail|hang   how the store login answers (for tests)
  --ads=ok|instant|fail|none
                         how rewarded videos behave (for tests)
  --clock ISO-DATE-TIME  start the wall clock there; it then follows game time
  --seconds S            stop after S seconds of game time
  --autoplay             the built-in player plays (with --seconds: prints its summary as JSON)
  --script FILE          run console commands from FILE ('-' for standard input)
  --screenshot FILE      write a PNG of the window to FILE, then quit
  --window WxH           open the window W by H points, such as 720x1280 or 1280x720; kept for
                         the next runs (default: the size last given, else portrait, 90 % of the
                         display's height)
  --fullscreen           play full screen; kept for the next runs, like F11's switch
  --verbose              print informational lines too (without it: warnings and errors only)
  --version              print the version
  --help                 print this text

Controls:
  WASD or arrow keys     move the hero
  mouse drag             steer, like the touch joystick
  gamepad left stick     move the hero
  A, Return or Space     press the focused button
  arrows or d-pad        move the focus between buttons
  Escape or B            back: close a dialog, or ask to leave
  F11                    full screen on or off

Without a display (DISPLAY and WAYLAND_DISPLAY unset) only --headless runs, or --script and
--screenshot, which then render offscreen.

Exit codes:
  0  done
  1  a failed expect, a script error, or a failure at run time (no display, a script or the
     content that cannot be read, a save folder that cannot be written)
  2  bad arguments, or the save folder is in use by another running game
)";
}

std::variant<Options, OptionError> ParseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        // A copy, since the name is cut off at '=' below while the unknown-option message quotes
        // args[i] as typed.
        std::string arg = args[i];
        std::string value;
        bool hasInlineValue = false;
        if (arg.rfind("--", 0) == 0) {
            // The first '=' divides, so "--script=a=b" gives the value "a=b".
            size_t eq = arg.find('=');
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                // Kept apart from the value because "--lang=" gives an empty one, and take must
                // not then swallow the next argument.
                hasInlineValue = true;
            }
        }
        // Options that take a value accept both "--opt value" and "--opt=value".
        auto take = [&](const char* what) -> std::optional<OptionError> {
            if (hasInlineValue) return std::nullopt;
            if (i + 1 >= args.size()) return OptionError{fmt::format("{} needs {}; see --help", arg, what)};
            // Moves the loop's own index, so the next round starts after the value. The argument
            // is taken even when it begins with a dash, which lets "--script -" name standard
            // input.
            value = args[++i];
            return std::nullopt;
        };
        auto flag = [&]() -> std::optional<OptionError> {
            if (hasInlineValue) return OptionError{fmt::format("{} takes no value; see --help", arg)};
            return std::nullopt;
        };
        std::optional<OptionError> err;
        if (arg == "--headless") {
            // Assigns and tests at once: an empty err means no error, and only then is the option
            // stored. The check after the chain returns an error set in a branch.
            if (!(err = flag())) o.headless = true;
        } else if (arg == "--autoplay") {
            if (!(err = flag())) o.autoplay = true;
        } else if (arg == "--verbose") {
            if (!(err = flag())) o.verbose = true;
        } else if (arg == "--fullscreen") {
            if (!(err = flag())) o.fullscreen = true;
        } else if (arg == "--version") {
            if (!(err = flag())) o.showVersion = true;
        } else if (arg == "--help" || arg == "-h") {
            if (!(err = flag())) o.showHelp = true;
        } else if (arg == "--profile" || arg == "--content") {
            // An empty folder name would quietly mean the default one: the real profile, or none.
            if (!(err = take("a folder")) && value.empty())
                err = OptionError{fmt::format("{} needs a folder, not an empty name; see --help", arg)};
            if (!err) (arg == "--profile" ? o.profileDir : o.contentDir) = value;
        } else if (arg == "--lang") {
            if (!(err = take("a language code such as en or zh-CN"))) o.lang = value;
        } else if (arg == "--clock") {
            if (!(err = take("a date-time such as 2026-12-24T09:00:00"))) o.clock = value;
        } else if (arg == "--script") {
            if (!(err = take("a file name or -"))) o.script = value;
        } else if (arg == "--screenshot") {
            if (!(err = take("a PNG file name"))) o.screenshot = value;
        } else if (arg == "--window") {
            if (!(err = take("a size WIDTHxHEIGHT such as 720x1280"))) {
                if (auto size = ParseWindowSize(value))
                    o.window = size;
                else
                    err = OptionError{fmt::format(
                        "--window needs a size WIDTHxHEIGHT in points with each side from {} to {}, such "
                        "as 720x1280 or 1280x720, not '{}'; see --help",
                        kSmallestWindowSide, kLargestWindowSide, value)};
            }
        } else if (arg == "--seed") {
            if (!(err = take("a number"))) {
                uint32_t seed = 0;
                auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
                // "-1" fails because from_chars takes no sign for an unsigned type, "4294967296"
                // because it overflows, and "12a" because p stops at the 'a'.
                if (ec != std::errc() || p != value.data() + value.size())
                    err = OptionError{fmt::format(
                        "--seed needs a whole number from 0 to 4294967295, not '{}'; see --help", value)};
                else
                    o.seed = seed;
            }
        } else if (arg == "--seconds") {
            if (!(err = take("a number of seconds"))) {
                char* end = nullptr;
                double s = std::strtod(value.c_str(), &end);
                // strtod reads nothing from an empty string and leaves end at its terminator, so
                // *end alone would let it through as 0. "inf", "nan" and an overflowing "1e999" do
                // parse and are caught by isfinite; "1e3" is accepted as 1000.
                if (value.empty() || *end != '\0' || !std::isfinite(s) || s < 0)
                    err = OptionError{
                        fmt::format("--seconds needs a number of seconds of at least 0, not '{}'", value)};
                else
                    o.seconds = s;
            }
        } else if (arg == "--login") {
            if (!(err = take("ok, fail or hang"))) {
                if (!OneOf(value, {"ok", "fail", "hang"}))
                    err = OptionError{fmt::format("--login must be ok, fail or hang, not '{}'", value)};
                else
                    o.login = value;
            }
        } else if (arg == "--ads") {
            if (!(err = take("ok, instant, fail or none"))) {
                if (!OneOf(value, {"ok", "instant", "fail", "none"}))
                    err =
                        OptionError{fmt::format("--ads must be ok, instant, fail or none, not '{}'", value)};
                else
                    o.ads = value;
            }
        } else {
            // No branch matched, so take has not moved i and args[i] is still the option itself.
            err = OptionError{fmt::format("unknown option '{}'; see --help", args[i])};
        }
        if (err) return *err;
    }
    return o;
}

}  // namespace kaltor::app
