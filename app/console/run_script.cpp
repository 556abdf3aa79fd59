/*
 * Feeds a script to one console line by line and turns the outcome into an exit code. Command
 * results go to the output sink, while failures and the early-stop notice go to the error sink
 * with the script's name and line number. The file variant opens its source and hands over to the
 * stream variant.
 */
#include "console/console.h"
#include "game_app.h"

#include <fmt/format.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace kaltor::app {

namespace {

// Each line is flushed at once so a script's output and the game's log interleave in order.
void WriteLine(std::FILE* stream, const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

}  // namespace

int RunScript(const ConsoleHost& host, std::istream& script, const std::string& scriptName) {
    // A host without its own sinks writes to the standard streams.
    auto out = host.out ? host.out : [](const std::string& line) { WriteLine(stdout, line); };
    auto err = host.err ? host.err : [](const std::string& line) { WriteLine(stderr, line); };
    Console console(host);
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        // A byte-order mark, as some editors save, is not part of the first command.
        if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
        ConsoleResult r = console.Execute(line);
        if (!r.ok) {
            err(fmt::format("{}:{}: {}", scriptName, number, r.message));
            // The first failing command ends the script, and its own exit code becomes the
            // script's.
            return r.exitCode;
        }
        if (!r.message.empty()) out(r.message);
        if (r.stopped)
            err(fmt::format("{}:{}: the game is quitting; the script stops here", scriptName, number));
        // Tested last, so the command's message and the stop notice are written before returning.
        if (r.quit) return r.exitCode;
    }
    return kExitDone;
}

int RunScriptFile(const ConsoleHost& host, const std::string& path) {
    if (path == "-") return RunScript(host, std::cin, "stdin");
    auto err = host.err ? host.err : [](const std::string& line) { WriteLine(stderr, line); };
    std::error_code ec;
    // Opening a folder as a stream can succeed on Linux and then read nothing, which would look
    // like an empty script.
    if (std::filesystem::is_directory(path, ec)) {
        err(fmt::format("the script '{}' is a folder; give a script file", path));
        return kExitBadArguments;
    }
    std::ifstream file(path);
    if (!file) {
        err(fmt::format("cannot read the script '{}': {}; check the path", path, std::strerror(errno)));
        return kExitBadArguments;
    }
    return RunScript(host, file, path);
}

}  // namespace kaltor::app
