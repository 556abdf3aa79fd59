/*
 * Moves a damaged store and its side files to a free name beside it, so that a new store can start
 * under the old name. SetAsideDamagedFile builds a name from the local time, tries numbered
 * variants until one is free, then renames the main file and after it the companions. Existing
 * files are not to be overwritten.
 */
#include "platform/prefs/damaged_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace platform {

namespace {

// SQLite finds these files by adding the suffix to the database's name, so they must be renamed to
// match it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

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
    // Appends to the file name itself; the / operator would start a new path component.
    result += std::string(suffix);
    return result;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    // Does not follow links, so a dangling link counts as taken. An error other than "not found"
    // counts as existing too, the cautious answer when picking a free name.
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

// Returns 0 or the errno; EEXIST when `to` is taken.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    // The kernel checks and renames in one step, so no file can appear at the target in between.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    int err = errno;
    if (err != EINVAL && err != ENOSYS) return err;
    // Some file systems cannot rename without replacing; the profile lock keeps other Kaltor
    // processes out, so checking first is enough there.
    if (Exists(to)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

SetAsideResult SetAsideDamagedFile(const std::filesystem::path& file,
                                   std::chrono::system_clock::time_point when) {
    const std::string base = fmt::format("{}.damaged-{}", file.string(), LocalStamp(when));
    for (int attempt = 1; attempt < 1000; ++attempt) {
        // The first try has no number, the second ends in -2, and so on up to -999.
        std::filesystem::path target = attempt == 1 ? base : fmt::format("{}-{}", base, attempt);
        bool companionTaken = false;
        // Checked before anything moves, since a clash found later would leave the main file and
        // its companions under different names.
        for (const char* suffix : kCompanionSuffixes) companionTaken |= Exists(WithSuffix(target, suffix));
        if (companionTaken) continue;

        int err = RenameNoReplace(file, target);
        if (err == EEXIST) continue;
        if (err != 0) {
            return {false,
                    {},
                    fmt::format("could not rename {} to {} ({})", file.string(), target.string(),
                                std::strerror(err))};
        }
        for (const char* suffix : kCompanionSuffixes) {
            std::filesystem::path companion = WithSuffix(file, suffix);
            if (!Exists(companion)) continue;
            // Left in place, a companion would be read as part of the new store.
            if (int cerr = RenameNoReplace(companion, WithSuffix(target, suffix)); cerr != 0) {
                // The main file has already moved by now, so the failure still carries its new
                // path.
                return {false, target,
                        fmt::format("kept {} as {} but could not rename {} ({}); move it away by hand",
                                    file.string(), target.string(), companion.string(), std::strerror(cerr))};
            }
        }
        return {true, target, {}};
    }
    return {false, {}, fmt::format("could not find a free name beside {} to keep it", file.string())};
}

}  // namespace platform
