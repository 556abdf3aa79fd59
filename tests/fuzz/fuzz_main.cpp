// kaltor_fuzz: feeds every loader of outside text with mutated copies of the real content.
//
//   kaltor_fuzz [--seconds S] [--seed N] [--content DIR] [--out DIR] [TARGET...]
//
// Each target runs for S seconds (default 5). A crash or a sanitizer report writes the input that
// caused it to OUT/fuzz-crash-TARGET.json before the process ends; an input that runs for more than
// 10 seconds is written to OUT/fuzz-hang-TARGET.json and ends the run. Exit 0: nothing found.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "fuzz/mutator.h"
#include "platform/log.h"

namespace {

using kaltor::fuzz::FuzzTarget;
using Clock = std::chrono::steady_clock;

// What the signal handler and the watchdog need: plain memory, written before each input runs.
std::string gCurrentInput;
// A fixed array, so the signal handler can hand the path to open() without building a string. It
// is filled once per target, before that target's first input.
char gCrashFile[4096];
// Start of the latest input on the steady clock. 0 means that none has started yet, and a negative
// value tells the watchdog to return.
std::atomic<int64_t> gInputStartedNs{0};
// True while a target is working on an input. The end of main also raises it, to get the watchdog
// past its idle check.
std::atomic<bool> gRunning{false};
std::filesystem::path gContent = KALTOR_SOURCE_CONTENT_DIR;

// write() may take fewer bytes than asked, so the rest is sent in further rounds. An error or a
// count of 0 ends the attempt, as the handler has no way to recover.
void WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n <= 0) return;
        data += n;
        size -= static_cast<size_t>(n);
    }
}

// Keeps to calls that POSIX allows in a signal handler, with no stdio and no allocation: the crash
// may have struck inside malloc with its lock held. If the file cannot be opened, the message and
// the re-raise still follow.
void OnFatalSignal(int sig) {
    int fd = open(gCrashFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        WriteAll(fd, gCurrentInput.data(), gCurrentInput.size());
        close(fd);
    }
    static const char kMessage[] = "kaltor_fuzz: the input that failed was written to ";
    WriteAll(2, kMessage, sizeof kMessage - 1);
    WriteAll(2, gCrashFile, strlen(gCrashFile));
    WriteAll(2, "\n", 1);
    // With the default action back in place, the raised signal ends the process as the original
    // would have, so the caller sees the true cause of death instead of a normal exit.
    signal(sig, SIG_DFL);
    raise(sig);
}

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Gives an empty string when the file cannot be opened, which is what ReadContent promises its
// callers. Binary mode keeps the bytes as they are on disk.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int Usage(const char* problem) {
    std::fprintf(stderr,
                 "kaltor_fuzz: %s\nusage: kaltor_fuzz [--seconds S] [--seed N] [--content DIR] [--out DIR] "
                 "[TARGET...]\n",
                 problem);
    return 2;
}

}  // namespace

std::string kaltor::fuzz::ReadContent(std::string_view path) {
    return ReadFile(gContent / std::filesystem::path(path));
}

int main(int argc, char** argv) {
    double seconds = 5;
    uint64_t seed = 1;
    // A reference to the global, so --content also changes where ReadContent looks when a target
    // asks for a file of its own.
    std::filesystem::path& content = gContent;
    std::filesystem::path out = ".";
    std::vector<std::string> wanted;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Steps i past the value, so that the loop does not take it for a target name. Gives null
        // when the option is the last argument.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--seconds") {
            const char* v = value();
            // atof gives 0 for text that is not a number, so "abc" is turned away by the same test
            // as 0 and negative values.
            if (!v || (seconds = std::atof(v)) <= 0) return Usage("--seconds needs a number above 0");
        } else if (arg == "--seed") {
            const char* v = value();
            if (!v) return Usage("--seed needs a number");
            seed = std::strtoull(v, nullptr, 10);
        } else if (arg == "--content") {
            const char* v = value();
            if (!v) return Usage("--content needs a folder");
            content = v;
        } else if (arg == "--out") {
            const char* v = value();
            if (!v) return Usage("--out needs a folder");
            out = v;
        } else if (arg.starts_with("--")) {
            return Usage(("unknown option " + arg).c_str());
        } else {
            wanted.push_back(arg);
        }
    }
    // Names are checked before anything runs, so a misspelt one ends with exit code 2 and is not
    // silently passed over. The Usage returns must also stay ahead of the watchdog: leaving main
    // with a joinable std::thread calls std::terminate.
    for (const std::string& name : wanted) {
        bool known = false;
        for (const FuzzTarget& t : kaltor::fuzz::FuzzTargets()) known = known || t.name == name;
        if (!known) return Usage(("no target named " + name).c_str());
    }

    // Broken inputs make the loaders report on every run; the reports are what they should do, and
    // printing millions of them would only slow the search.
    platform::SetLogSink([](platform::LogLevel, std::string_view) {});
    // SIGABRT also covers a failed assert and an exception that nobody catches, since both end in
    // abort().
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(sig, OnFatalSignal);

    // Polls every 200 ms, so a hang is noticed shortly after the 10 s mark. It has to be a
    // separate thread because the main one is stuck inside the target.
    std::thread watchdog([] {
        while (true) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (!gRunning) continue;
            int64_t started = gInputStartedNs.load();
            if (started < 0) return;
            if (started > 0 && NowNs() - started > 10'000'000'000) {
                std::string file(gCrashFile);
                // The last match is the file name even if the output folder has the same prefix.
                // The 11 is the length of "fuzz-crash-": ./fuzz-crash-map.json becomes
                // ./fuzz-hang-map.json.
                size_t slash = file.rfind("fuzz-crash-");
                if (slash != std::string::npos) file.replace(slash, 11, "fuzz-hang-");
                std::ofstream(file, std::ios::binary) << gCurrentInput;
                std::fprintf(stderr, "kaltor_fuzz: an input ran for more than 10 s; it was written to %s\n",
                             file.c_str());
                // _Exit skips destructors and exit handlers, which could not run in good order
                // while the main thread is still busy in the target.
                std::_Exit(1);
            }
        }
    });

    int failures = 0;
    for (const FuzzTarget& target : kaltor::fuzz::FuzzTargets()) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), target.name) == wanted.end()) continue;
        std::vector<std::string> corpus;
        for (const std::string& file : target.seedFiles) {
            std::filesystem::path path = content / file;
            if (!std::filesystem::exists(path)) {
                std::fprintf(stderr, "kaltor_fuzz: %s: the seed file %s is missing; check --content\n",
                             target.name.c_str(), path.c_str());
                // A missing seed file does not stop the target, which goes on with the rest of its
                // corpus, but it turns the final exit code into 1.
                ++failures;
                continue;
            }
            corpus.push_back(ReadFile(path));
        }
        // Keeps the corpus from being empty, even when no seed file was found.
        corpus.push_back("{}");
        std::snprintf(gCrashFile, sizeof gCrashFile, "%s/fuzz-crash-%s.json", out.c_str(),
                      target.name.c_str());

        // Made anew from the same seed for each target, so the inputs of one target do not depend
        // on which others ran before it.
        kaltor::fuzz::Mutator mutator(seed);
        // The seeds themselves first: the real content must load too.
        int64_t runs = 0;
        // The input is stored before the run so that the handler and the watchdog can write it
        // out. The start time goes before the flag; the other way round, a new input could be
        // timed from an old start.
        auto runOne = [&](std::string input) {
            gCurrentInput = std::move(input);
            gInputStartedNs = NowNs();
            gRunning = true;
            target.run(gCurrentInput);
            gRunning = false;
            ++runs;
        };
        for (const std::string& s : corpus) runOne(s);
        // Taken after the seeds have run, so the time given by --seconds goes to mutated inputs
        // alone.
        const auto start = Clock::now();
        auto nextReport = start + std::chrono::seconds(1);
        while (true) {
            auto now = Clock::now();
            if (now - start >= std::chrono::duration<double>(seconds)) break;
            if (now >= nextReport) {
                std::fprintf(stderr, "%s: %lld inputs, %.0f s of %.0f\n", target.name.c_str(),
                             static_cast<long long>(runs), std::chrono::duration<double>(now - start).count(),
                             seconds);
                // Reports come a tenth of the budget apart but at least 1 s: 5 s gives 0, raised
                // to 1, and 60 s gives 6.
                nextReport += std::chrono::seconds(std::max<int64_t>(1, static_cast<int64_t>(seconds / 10)));
            }
            runOne(mutator.Next(corpus));
        }
        std::printf("%s: %lld inputs in %.1f s, no crash, no hang\n", target.name.c_str(),
                    static_cast<long long>(runs),
                    std::chrono::duration<double>(Clock::now() - start).count());
        std::fflush(stdout);
    }
    // The stop value is stored before the flag is raised. Without the flag the watchdog would stay
    // in its idle branch and join() would never return.
    gInputStartedNs = -1;
    gRunning = true;
    watchdog.join();
    return failures == 0 ? 0 : 1;
}
