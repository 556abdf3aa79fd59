/*
 * Keeps an unreadable save, together with the files SQLite holds beside it, under a time-stamped
 * name that nothing else uses. Both public functions hand ClaimFreeName a callback: it proposes
 * names one after another, and the callback takes one, reports a failure, or returns nothing so
 * that the next name is tried. The main file goes first, because taking its name settles the
 * claim, and the companions follow. A result can therefore be not ok and still carry the new path,
 * when the main file was kept but a companion was not.
 */
#include "platform/prefs/damaged_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>

namespace platform {

namespace {

constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// A four-digit year gives 15 characters (8 digits, a hyphen, 6 digits), so the buffer of 32 has
// room. The stamp is only as fine as a second, so two calls can ask for the same name, and
// ClaimFreeName then numbers them.
std::string LocalStamp(std::chrono::system_clock::time_point when) {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += std::string(suffix);
    return result;
}

// Looks at the entry itself without following a symbolic link, so a dangling link still counts as
// a taken name. Another error, such as a refused permission, also yields a type other than
// not_found, and the name is then treated as taken.
bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

// Returns 0 or the errno; EEXIST when `to` is taken.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    int err = errno;
    // These two are what an unsupported flag or a missing system call returns; another error,
    // EEXIST among them, is a real answer and goes back to the caller.
    if (err != EINVAL && err != ENOSYS) return err;
    // Some file systems cannot rename without replacing; the profile lock keeps other Kaltor
    // processes out, so checking first is enough there.
    if (Exists(to)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// The first "<file>.damaged-<stamp>[-n]" whose name and companion names are all free.
template <class Claim>
SetAsideResult ClaimFreeName(const std::filesystem::path& file, std::chrono::system_clock::time_point when,
                             Claim&& claim) {
    const std::string base = fmt::format("{}.damaged-{}", file.string(), LocalStamp(when));
    // The first try uses the bare stamp and later ones add their number, so a second file of the
    // same second ends in "-2" and the last try in "-999".
    for (int attempt = 1; attempt < 1000; ++attempt) {
        std::filesystem::path target = attempt == 1 ? base : fmt::format("{}-{}", base, attempt);
        bool companionTaken = false;
        for (const char* suffix : kCompanionSuffixes) companionTaken |= Exists(WithSuffix(target, suffix));
        // A leftover "-wal" under this name would block the companion's rename after the main file
        // had already moved, so the whole name is passed over.
        if (companionTaken) continue;
        // Nothing back means the name was taken in the meantime; the next one is tried.
        if (std::optional<SetAsideResult> done = claim(target)) return *done;
    }
    return {false, {}, fmt::format("could not find a free name beside {} to keep it", file.string())};
}

}  // namespace

SetAsideResult SetAsideDamagedFile(const std::filesystem::path& file,
                                   std::chrono::system_clock::time_point when) {
    return ClaimFreeName(
        file, when, [&](const std::filesystem::path& target) -> std::optional<SetAsideResult> {
            int err = RenameNoReplace(file, target);
            if (err == EEXIST) return std::nullopt;
            if (err != 0) {
                return SetAsideResult{false,
                                      {},
                                      fmt::format("could not rename {} to {} ({})", file.string(),
                                                  target.string(), std::strerror(err))};
            }
            for (const char* suffix : kCompanionSuffixes) {
                std::filesystem::path companion = WithSuffix(file, suffix);
                if (!Exists(companion)) continue;
                // Left in place, a companion would be read as part of the new store.
                if (int cerr = RenameNoReplace(companion, WithSuffix(target, suffix)); cerr != 0) {
                    return SetAsideResult{
                        false, target,
                        fmt::format("kept {} as {} but could not rename {} ({}); move it away by hand",
                                    file.string(), target.string(), companion.string(), std::strerror(cerr))};
                }
            }
            return SetAsideResult{true, target, {}};
        });
}

SetAsideResult CopyAsideDamagedFile(const std::filesystem::path& file,
                                    std::chrono::system_clock::time_point when) {
    namespace fs = std::filesystem;
    return ClaimFreeName(file, when, [&](const fs::path& target) -> std::optional<SetAsideResult> {
        std::error_code ec;
        // copy_options::none refuses an existing target, so a kept file is never replaced.
        if (!fs::copy_file(file, target, fs::copy_options::none, ec)) {
            if (ec == std::errc::file_exists) return std::nullopt;
            return SetAsideResult{
                false,
                {},
                fmt::format("could not copy {} to {} ({})", file.string(), target.string(), ec.message())};
        }
        for (const char* suffix : kCompanionSuffixes) {
            fs::path companion = WithSuffix(file, suffix);
            if (!Exists(companion)) continue;
            if (!fs::copy_file(companion, WithSuffix(target, suffix), fs::copy_options::none, ec)) {
                return SetAsideResult{false, target,
                                      fmt::format("kept {} as {} but could not copy {} ({})", file.string(),
                                                  target.string(), companion.string(), ec.message())};
            }
        }
        return SetAsideResult{true, target, {}};
    });
}

}  // namespace platform
