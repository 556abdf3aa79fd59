// A full disk must be named as such, with what to do about it, instead of as an I/O error.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>

#include "platform/prefs/full_disk_vfs.h"
#include "platform/prefs/prefs_test_support.h"
#include "platform/prefs/sqlite_failure_advice.h"
#include "platform/prefs/sqlite_pref_store.h"

namespace platform {
namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(SqliteFailureAdvice, AFullDiskIsToldApartFromOtherFailures) {
    // One failure and the verdict expected for it. The same flag drives both the classifier and
    // the wording checks below, so a cause cannot be classed one way and described another.
    struct Case {
        const char* name;
        // First the SQLite result code, then the errno value that goes with it, 0 where the case
        // gives none.
        sqlite_prefs::FailureCause cause;
        bool full;
    };
    // SQLITE_FULL is enough by itself, with errno 0. An I/O error counts only with ENOSPC or
    // EDQUOT beside it, so the same SQLITE_IOERR_WRITE gives true with EDQUOT and false with EIO.
    const Case cases[] = {
        {"SQLite says the disk is full", {SQLITE_FULL, 0}, true},
        {"a write fails with ENOSPC", {SQLITE_IOERR_WRITE, ENOSPC}, true},
        {"the index cannot grow", {SQLITE_IOERR_SHMSIZE, ENOSPC}, true},
        {"the quota is used up", {SQLITE_IOERR_WRITE, EDQUOT}, true},
        {"the disk fails", {SQLITE_IOERR_WRITE, EIO}, false},
        // An old error number says nothing about a failure of another kind.
        {"another program holds the file", {SQLITE_BUSY, ENOSPC}, false},
        {"the folder is read-only", {SQLITE_READONLY, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sqlite_prefs::IsDiskFull(c.cause), c.full);
        const std::string message = sqlite_prefs::OpenFailureMessage(
            "could not prepare /p/prefs.sqlite3 for saving", "disk I/O error", c.cause, "usual advice");
        EXPECT_EQ(Contains(message, "the disk is full"), c.full) << message;
        EXPECT_EQ(Contains(message, "pass --profile with a folder on another disk"), c.full) << message;
        // The caller's advice is replaced, not added to: a full disk must drop it and any other
        // cause must keep it.
        EXPECT_EQ(Contains(message, "usual advice"), !c.full) << message;
        EXPECT_EQ(Contains(sqlite_prefs::SaveAdvice(c.cause), "free some disk space"), c.full);
    }
}

TEST(SqliteFailureAdvice, OpeningAProfileOnAFullDiskSaysSo) {
    prefs_test::TempDir profile;
    // Has to stay in scope across the open below, which is the step that must meet the full disk.
    prefs_test::FullDisk full;
    PrefOpenResult opened = OpenSqlitePrefStore(profile.path());
    EXPECT_EQ(opened.status, PrefOpenStatus::Failed);
    EXPECT_TRUE(
        Contains(opened.error, (profile.path() / kPrefsFileName).string() + " for saving: the disk is full"))
        << opened.error;
    EXPECT_TRUE(
        Contains(opened.error, "free some disk space, or pass --profile with a folder on another disk"))
        << opened.error;
}

}  // namespace
}  // namespace platform
