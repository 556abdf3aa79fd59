/*
 * Turns a SQLite result code and the system's error number into advice a player can act on. Both
 * message builders ask IsDiskFull first, so a full disk gets its own wording whichever code
 * reported it; otherwise SaveAdvice chooses by result code and OpenFailureMessage uses the
 * caller's advice.
 */
#include "platform/prefs/sqlite_failure_advice.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cerrno>

namespace platform::sqlite_prefs {

bool IsDiskFull(FailureCause failure) {
    // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE is 778, and 778 &
    // 0xff is 10, SQLITE_IOERR.
    const int primary = failure.rc & 0xff;
    if (primary == SQLITE_FULL) return true;
    // A quota runs out the same way as the disk, and is fixed the same way.
    return primary == SQLITE_IOERR && (failure.systemErrno == ENOSPC || failure.systemErrno == EDQUOT);
}

std::string SaveAdvice(FailureCause failure) {
    if (IsDiskFull(failure)) return "the disk is full; free some disk space";
    switch (failure.rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "close any other program that has this file open";
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return "check that the file and its folder are writable";
        default:
            return "check that the disk has free space and works";
    }
}

std::string OpenFailureMessage(std::string_view what, std::string_view cause, FailureCause failure,
                               std::string_view usualAdvice) {
    if (IsDiskFull(failure)) {
        return fmt::format(
            "{}: the disk is full ({}); free some disk space, or pass --profile with a folder on another "
            "disk",
            what, cause);
    }
    return fmt::format("{} ({}); {}", what, cause, usualAdvice);
}

}  // namespace platform::sqlite_prefs
