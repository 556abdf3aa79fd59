// The kaltor executable: reads the command line and runs the game, in a window or headless.
#include "game_app.h"
#include "options.h"

#include <cstdio>
#include <string>
#include <vector>

#ifndef KALTOR_VERSION
// Stands in when the build does not define a version.
#define KALTOR_VERSION "dev"
#endif

int main(int argc, char** argv) {
    // Leaves out argv[0], the program name, so that ParseOptions sees options only.
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = kaltor::app::ParseOptions(args);
    if (auto* error = std::get_if<kaltor::app::OptionError>(&parsed)) {
        std::fprintf(stderr, "kaltor: %s\n", error->message.c_str());
        return kaltor::app::kExitBadArguments;
    }
    // Cannot throw: the variant has two alternatives and the error one has returned above.
    const auto& options = std::get<kaltor::app::Options>(parsed);
    // Tested before the version, so help wins when both are given.
    if (options.showHelp) {
        std::fputs(kaltor::app::HelpText().c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("kaltor %s\n", KALTOR_VERSION);
        return 0;
    }
    return kaltor::app::RunGame(options, KALTOR_VERSION);
}
