#pragma once
// A saved file that could not be read is the only copy of the player's progress, so it is never
// deleted or written over: it is renamed beside itself, with the files SQLite keeps next to it.

#include <chrono>
#include <filesystem>
#include <string>

namespace platform {

struct SetAsideResult {
    bool ok = false;
    std::filesystem::path keptAs;  // the new name of the file, when ok
    std::string error;             // one line, when not ok
};

// Renames `file` to `<file>.damaged-<YYYYmmdd-HHMMSS>` (local time of `when`), adding "-2", "-3", ...
// when that name is taken, and its "-wal", "-shm" and "-journal" companions to the same name plus
// their suffix. Existing files are never replaced.
SetAsideResult SetAsideDamagedFile(const std::filesystem::path& file,
                                   std::chrono::system_clock::time_point when);

// Like SetAsideDamagedFile, but copies instead of renaming: for a database that is still sound and
// goes on being used, while what could not be read from beside it is kept as it was found.
SetAsideResult CopyAsideDamagedFile(const std::filesystem::path& file,
                                    std::chrono::system_clock::time_point when);

}  // namespace platform
