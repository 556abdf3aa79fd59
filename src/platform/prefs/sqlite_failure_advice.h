#pragma once
// What to tell the player when SQLite fails. A full disk does not always come back as SQLite's
// "disk is full": writing the log's index on a full disk comes back as a plain I/O error, and only
// the system's error number says why, so both are looked at.

#include <string>
#include <string_view>

namespace platform::sqlite_prefs {

struct FailureCause {
    int rc = 0;           // SQLite's extended result code
    int systemErrno = 0;  // sqlite3_system_errno() right after the failure
};

bool IsDiskFull(FailureCause failure);

// What to do after a save or read failed, for a game that goes on running.
std::string SaveAdvice(FailureCause failure);

// One line for a profile that could not be opened: `what` names the step and the file ("could not
// open /p/prefs.sqlite3"), `cause` is SQLite's text and `usualAdvice` what to do when the disk is
// not simply full.
std::string OpenFailureMessage(std::string_view what, std::string_view cause, FailureCause failure,
                               std::string_view usualAdvice);

}  // namespace platform::sqlite_prefs
