// The kaltor executable: reads the command line and runs the game, in a window or headless.
#include "game_app.h"
#include "options.h"

#include "platform/log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#ifndef KALTOR_VERSION
// Stands in when the build does not define a version.
#define KALTOR_VERSION "dev"
#endif

namespace {

// A text for standard output that could not be written (a full disk, a closed pipe) is a failure.
int PrintOrSay(const std::string& text, const char* what) {
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "kaltor: could not write %s to standard output: %s\n", what,
                     std::strerror(errno));
        return kaltor::app::kExitScriptFailed;
    }
    return kaltor::app::kExitDone;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = kaltor::app::ParseOptions(args);
    if (auto* error = std::get_if<kaltor::app::OptionError>(&parsed)) {
        std::fprintf(stderr, "kaltor: %s\n", error->message.c_str());
        return kaltor::app::kExitBadArguments;
    }
    const auto& options = std::get<kaltor::app::Options>(parsed);
    if (options.showHelp) return PrintOrSay(kaltor::app::HelpText(), "the help");
    if (options.showVersion) return PrintOrSay(std::string("kaltor ") + KALTOR_VERSION + "\n", "the version");
    platform::SetStderrShowsInfo(options.verbose);
    return kaltor::app::RunGame(options, KALTOR_VERSION);
}
