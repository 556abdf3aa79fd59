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
    // Messages on standard error say whose they are; printed output stays as the command gave it.
    if (stream == stderr) std::fputs("kaltor: ", stream);
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

// A command is short; a line this long means the file is not a script (a device, a binary), and
// reading on would hold all of it in memory.
constexpr std::size_t kLongestScriptLine = 64 * 1024;

enum class LineRead { Line, End, TooLong };

// A script file read through stdio, so that a failed read (an I/O error, a folder) is told apart
// from the end of the file: the stream's own buffer reports both as the end.
class ScriptFileBuffer : public std::streambuf {
public:
    explicit ScriptFileBuffer(std::FILE* file) : file_(file) {}
    ~ScriptFileBuffer() override { std::fclose(file_); }
    ScriptFileBuffer(const ScriptFileBuffer&) = delete;
    ScriptFileBuffer& operator=(const ScriptFileBuffer&) = delete;

    int readError = 0;  // errno of the failed read, 0 while none failed

protected:
    int_type underflow() override {
        const std::size_t n = std::fread(buffer_, 1, sizeof buffer_, file_);
        if (n == 0) {
            if (std::ferror(file_)) readError = errno ? errno : EIO;
            return traits_type::eof();
        }
        setg(buffer_, buffer_, buffer_ + n);
        return traits_type::to_int_type(buffer_[0]);
    }

private:
    std::FILE* file_;
    char buffer_[4096];
};

LineRead ReadLine(std::istream& in, std::string& line) {
    line.clear();
    std::istream::sentry ready(in, true);
    if (!ready) return LineRead::End;
    std::streambuf* buffer = in.rdbuf();
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            return line.empty() ? LineRead::End : LineRead::Line;
        }
        if (c == '\n') return LineRead::Line;
        if (line.size() >= kLongestScriptLine) return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
}

}  // namespace

int RunScript(const ConsoleHost& host, std::istream& script, const std::string& scriptName,
              const int* readError) {
    auto out = host.out ? host.out : [](const std::string& line) { WriteLine(stdout, line); };
    auto err = host.err ? host.err : [](const std::string& line) { WriteLine(stderr, line); };
    Console console(host);
    std::string line;
    int number = 1;
    for (;; ++number) {
        const LineRead read = ReadLine(script, line);
        if (read == LineRead::End) break;
        if (read == LineRead::TooLong) {
            err(
                fmt::format("{}:{}: the line is longer than {} bytes, so this is not a script of commands; "
                            "check the file given to --script",
                            scriptName, number, kLongestScriptLine));
            return kExitScriptFailed;
        }
        // A byte-order mark, as some editors save, is not part of the first command.
        if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
        ConsoleResult r = console.Execute(line);
        if (!r.ok) {
            err(fmt::format("{}:{}: {}", scriptName, number, r.message));
            return r.exitCode;
        }
        if (!r.message.empty()) out(r.message);
        if (r.stopped)
            err(fmt::format("{}:{}: the game is quitting; the script stops here", scriptName, number));
        if (r.quit) return r.exitCode;
    }
    // A read that failed is not the end of the script: what came after it never ran.
    if (script.bad() || (readError && *readError != 0)) {
        err(fmt::format("{}:{}: the script could not be read any further ({}); nothing from here on ran",
                        scriptName, number, std::strerror(readError && *readError ? *readError : EIO)));
        return kExitScriptFailed;
    }
    return kExitDone;
}

int RunScriptFile(const ConsoleHost& host, const std::string& path) {
    if (path == "-") return RunScript(host, std::cin, "stdin");
    auto err = host.err ? host.err : [](const std::string& line) { WriteLine(stderr, line); };
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        err(fmt::format("the script '{}' is a folder; give a script file", path));
        return kExitScriptFailed;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        err(fmt::format("cannot read the script '{}': {}; check the path", path, std::strerror(errno)));
        return kExitScriptFailed;
    }
    ScriptFileBuffer buffer(file);
    std::istream in(&buffer);
    return RunScript(host, in, path, &buffer.readError);
}

}  // namespace kaltor::app
