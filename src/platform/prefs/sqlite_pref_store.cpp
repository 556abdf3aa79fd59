/*
 * Keeps preferences as rows of a SQLite table and can start even when an earlier run left its
 * files damaged. OpenSqlitePrefStore takes the profile lock, judges the log, opens and checks the
 * database, keeps damaged files aside, prepares the file for writing, and only then builds the
 * store. The store works through statements prepared once: the getters share Read, the setters
 * share Upsert, and writes end in FinishWrite. depth_ and groupFailed_ decide whether a failed
 * write costs one change or a whole group, and failures after opening reach the error sink through
 * Report.
 */
#include "platform/prefs/sqlite_pref_store.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <array>
#include <bit>
#include <cstdint>
#include <fstream>
#include <limits>
#include <system_error>

#include "platform/log.h"
#include "platform/prefs/damaged_file.h"
#include "platform/prefs/profile_lock.h"
#include "platform/prefs/sqlite_failure_advice.h"
#include "platform/prefs/sqlite_handles.h"
#include "platform/prefs/sqlite_store_schema.h"
#include "platform/prefs/write_ahead_log_check.h"

namespace platform {

namespace {

using sqlite_prefs::Connection;
using sqlite_prefs::ErrorText;
using sqlite_prefs::ResetOnExit;
using sqlite_prefs::Statement;

// Each value before kStatementCount is an index into both kStatementSql and statements_, so a new
// statement needs its SQL at the same position in the array.
enum StatementId : size_t {
    kSelect,
    kUpsert,
    kDelete,
    kDeleteAll,
    kKeys,
    kBegin,
    kCommit,
    kRollback,
    kSavepoint,
    kRelease,
    kRollbackTo,
    kStatementCount,
};

// The kind column holds PrefKind's value: 0 int, 1 float, 2 string.
constexpr std::array<const char*, kStatementCount> kStatementSql = {
    "SELECT kind, ival, fval, sval FROM prefs WHERE key = ?1",
    "INSERT OR REPLACE INTO prefs(key, kind, ival, fval, sval) VALUES (?1, ?2, ?3, ?4, ?5)",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "SELECT key FROM prefs WHERE kind IN (0, 1, 2) ORDER BY key",
    // IMMEDIATE takes the write lock up front, so a group never fails half-way for want of it.
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
    "SAVEPOINT nested_group",
    "RELEASE nested_group",
    "ROLLBACK TO nested_group",
};

// The view points into memory owned by SQLite and ends with the next step, reset or finalize of
// the statement, so callers copy it into a std::string at once. The length comes from SQLite,
// which keeps text with a zero byte inside whole; NULL gives an empty view.
std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (!text) return {};
    return {reinterpret_cast<const char*>(text),
            static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // Static: the text outlives the step, and ResetOnExit drops the binding before it goes away.
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// A row whose kind is not 0, 1 or 2 counts as missing: HasKey says false and the getters return
// their default, in line with the filter in the kKeys query.
std::optional<PrefKind> KindOfRow(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 0) != SQLITE_INTEGER) return std::nullopt;
    switch (sqlite3_column_int64(row, 0)) {
        case 0:
            return PrefKind::Int;
        case 1:
            return PrefKind::Float;
        case 2:
            return PrefKind::String;
        default:
            return std::nullopt;
    }
}

struct StepResult {
    int rc;
    std::string error;  // set when rc is an error
    int systemErrno = 0;
};

// Taken right after the failure: the next call into SQLite may change both.
sqlite_prefs::FailureCause LastFailure(sqlite3* db, int rc) {
    return {rc, sqlite3_system_errno(db)};
}

// Prepare must succeed before the other methods are called, since they step the cached statements
// without checking them. The statements, depth_ and groupFailed_ are shared between calls with no
// mutex around them, so calls must not overlap between threads. Inside Transaction, reads use the
// same connection as the writes and see the group's changes before they land.
class SqlitePrefStore final : public PrefStore {
public:
    SqlitePrefStore(ProfileLock lock, Connection db, std::filesystem::path file, PrefErrorSink onError)
        : lock_(std::move(lock)), db_(std::move(db)), file_(file.string()), onError_(std::move(onError)) {}

    // Returns an error message, or nothing when all statements are ready.
    std::optional<std::string> Prepare() {
        // The SQL is compiled against the prefs table, so the schema has to exist by now. The
        // first failure ends the loop and leaves the later statements null.
        for (size_t i = 0; i < kStatementCount; ++i) {
            sqlite3_stmt* raw = nullptr;
            int rc =
                sqlite3_prepare_v3(db_.get(), kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
            statements_[i].reset(raw);
            if (rc != SQLITE_OK) return ErrorText(db_.get());
        }
        return std::nullopt;
    }

    bool HasKey(std::string_view key) const override { return KindOf(key).has_value(); }

    std::optional<PrefKind> KindOf(std::string_view key) const override {
        std::optional<PrefKind> kind;
        Read(key, [&](sqlite3_stmt*, PrefKind found) { kind = found; });
        return kind;
    }

    // Column 1 is ival. A missing key, another kind, a value that is not an integer or one outside
    // the range of int, such as 3000000000, leaves def in place.
    int GetInt(std::string_view key, int def) const override {
        int result = def;
        Read(key, [&](sqlite3_stmt* row, PrefKind kind) {
            if (kind != PrefKind::Int || sqlite3_column_type(row, 1) != SQLITE_INTEGER) return;
            int64_t value = sqlite3_column_int64(row, 1);
            // Only an outside tool can store a wider number; it is not an int of this store.
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return;
            result = static_cast<int>(value);
        });
        return result;
    }

    // ival holds the float's bit pattern and wins over fval, the readable copy: 1.0f is stored as
    // 1065353216 and comes back bit for bit. fval is used when ival is not an integer or does not
    // fit 32 unsigned bits.
    float GetFloat(std::string_view key, float def) const override {
        float result = def;
        Read(key, [&](sqlite3_stmt* row, PrefKind kind) {
            if (kind != PrefKind::Float) return;
            if (sqlite3_column_type(row, 1) == SQLITE_INTEGER) {
                int64_t bits = sqlite3_column_int64(row, 1);
                if (bits >= 0 && bits <= std::numeric_limits<uint32_t>::max()) {
                    result = std::bit_cast<float>(static_cast<uint32_t>(bits));
                    return;
                }
            }
            // A tool that wrote only the readable column.
            int type = sqlite3_column_type(row, 2);
            if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
                result = static_cast<float>(sqlite3_column_double(row, 2));
            }
        });
        return result;
    }

    std::string GetString(std::string_view key, std::string_view def) const override {
        std::string result(def);
        Read(key, [&](sqlite3_stmt* row, PrefKind kind) {
            if (kind == PrefKind::String && sqlite3_column_type(row, 3) == SQLITE_TEXT)
                result = ColumnText(row, 3);
        });
        return result;
    }

    void SetInt(std::string_view key, int value) override {
        Upsert(key, PrefKind::Int, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, value); });
    }

    void SetFloat(std::string_view key, float value) override {
        Upsert(key, PrefKind::Float, [&](sqlite3_stmt* s) {
            // The unsigned pattern widens to a non-negative 64-bit number, so even -0.0f, stored
            // as 2147483648, passes the range test in GetFloat.
            sqlite3_bind_int64(s, 3, std::bit_cast<uint32_t>(value));
            // SQLite turns NaN into NULL here, which is what a reader by hand should see.
            sqlite3_bind_double(s, 4, static_cast<double>(value));
        });
    }

    void SetString(std::string_view key, std::string_view value) override {
        Upsert(key, PrefKind::String, [&](sqlite3_stmt* s) { BindText(s, 5, value); });
    }

    void DeleteKey(std::string_view key) override {
        if (groupFailed_) return;
        sqlite3_stmt* statement = statements_[kDelete].get();
        ResetOnExit reset(statement);
        BindText(statement, 1, key);
        FinishWrite(statement, [&] { return fmt::format("could not delete \"{}\" from {}", key, file_); });
    }

    void DeleteAll() override {
        if (groupFailed_) return;
        sqlite3_stmt* statement = statements_[kDeleteAll].get();
        ResetOnExit reset(statement);
        FinishWrite(statement, [&] { return fmt::format("could not delete all keys from {}", file_); });
    }

    // A failure part-way is reported and the keys read so far are returned, so the list can be
    // incomplete.
    std::vector<std::string> Keys() const override {
        std::vector<std::string> keys;
        sqlite3_stmt* statement = statements_[kKeys].get();
        ResetOnExit reset(statement);
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) keys.emplace_back(ColumnText(statement, 0));
        if (rc != SQLITE_DONE) {
            Report(rc, fmt::format("could not list the keys of {} ({}); {}", file_, ErrorText(db_.get()),
                                   sqlite_prefs::SaveAdvice(LastFailure(db_.get(), rc))));
        }
        return keys;
    }

    // When the begin or a write fails, the group still runs, but its remaining writes are skipped.
    // Such a failure, like a failed commit, goes to the error sink and not to the caller as an
    // exception, so a normal return does not prove that the changes were saved.
    void Transaction(const std::function<void()>& group) override {
        if (depth_ > 0) {
            RunNested(group);
            return;
        }
        groupFailed_ = false;
        if (StepResult begun = Run(kBegin); begun.rc != SQLITE_DONE) {
            FailGroup(begun, fmt::format("could not start saving a group of changes to {}", file_));
        }
        depth_ = 1;
        try {
            group();
        } catch (...) {
            depth_ = 0;
            FinishOuter(false);
            throw;
        }
        depth_ = 0;
        FinishOuter(true);
    }

private:
    // Calls onRow(row, kind) when the key has a row of a known kind.
    template <class OnRow>
    void Read(std::string_view key, OnRow&& onRow) const {
        // onRow runs while the shared select statement is still on its row, so it must take what
        // it needs and not start another read of the store. No row is the normal case of a missing
        // key; a row of unknown kind is passed over without a report.
        sqlite3_stmt* statement = statements_[kSelect].get();
        ResetOnExit reset(statement);
        BindText(statement, 1, key);
        int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            if (std::optional<PrefKind> kind = KindOfRow(statement)) onRow(statement, *kind);
        } else if (rc != SQLITE_DONE) {
            Report(rc,
                   fmt::format("could not read \"{}\" from {} ({}); the default is used; {}", key, file_,
                               ErrorText(db_.get()), sqlite_prefs::SaveAdvice(LastFailure(db_.get(), rc))));
        }
    }

    // bindValue fills parameter 3 (ival), 4 (fval) or 5 (sval). Those it leaves alone are NULL,
    // because ResetOnExit cleared the bindings of the previous use, and replacing the row leaves
    // nothing of an older kind behind.
    template <class BindValue>
    void Upsert(std::string_view key, PrefKind kind, BindValue&& bindValue) {
        // The group will not land; saving the rest of it on its own would land half of it.
        if (groupFailed_) return;
        sqlite3_stmt* statement = statements_[kUpsert].get();
        ResetOnExit reset(statement);
        BindText(statement, 1, key);
        sqlite3_bind_int(statement, 2, static_cast<int>(kind));
        bindValue(statement);
        FinishWrite(statement, [&] { return fmt::format("could not save \"{}\" to {}", key, file_); });
    }

    template <class Describe>
    void FinishWrite(sqlite3_stmt* statement, Describe&& describe) {
        int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) {
            // Inside a group a write that steps well has not landed yet, so there only the commit
            // in FinishOuter clears the memory of the last reported failure.
            if (depth_ == 0) lastReported_ = SQLITE_OK;
            return;
        }
        StepResult failed{rc, ErrorText(db_.get()), sqlite3_system_errno(db_.get())};
        if (depth_ > 0) {
            FailGroup(failed, describe());
        } else {
            Report(rc, fmt::format("{} ({}); {}; the game goes on, but this change is not saved", describe(),
                                   failed.error, sqlite_prefs::SaveAdvice({rc, failed.systemErrno})));
        }
    }

    // These statements return no rows, so SQLITE_DONE is their only success. The error text is
    // copied before ResetOnExit resets the statement.
    StepResult Run(StatementId id) {
        sqlite3_stmt* statement = statements_[id].get();
        ResetOnExit reset(statement);
        int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) return {rc, {}};
        return {rc, ErrorText(db_.get()), sqlite3_system_errno(db_.get())};
    }

    // From here on the write methods return early, and inside a group the flag stays set until the
    // outermost one ends. A failed write in a nested group therefore takes the outer changes with
    // it.
    void FailGroup(const StepResult& failed, std::string what) {
        groupFailed_ = true;
        Report(failed.rc,
               fmt::format("{} ({}); {}; the game goes on, but none of this group of changes is saved", what,
                           failed.error, sqlite_prefs::SaveAdvice({failed.rc, failed.systemErrno})));
    }

    // One savepoint name serves every depth, because SQLite matches the most recent savepoint of
    // that name: a RELEASE at depth 3 ends the savepoint opened for depth 3 and leaves the one of
    // depth 2. In a group that has already failed no savepoint is opened, and the nested function
    // still runs with its writes skipped.
    void RunNested(const std::function<void()>& group) {
        bool savepoint = false;
        if (!groupFailed_) {
            StepResult opened = Run(kSavepoint);
            savepoint = opened.rc == SQLITE_DONE;
            if (!savepoint)
                FailGroup(opened, fmt::format("could not start a nested group of changes to {}", file_));
        }
        ++depth_;
        try {
            group();
        } catch (...) {
            --depth_;
            if (savepoint && !groupFailed_) {
                // ROLLBACK TO undoes the changes but leaves the savepoint open, so it has to be
                // released as well; otherwise an enclosing nested group would later release this
                // one instead of its own.
                StepResult undone = Run(kRollbackTo);
                if (undone.rc == SQLITE_DONE) undone = Run(kRelease);
                if (undone.rc != SQLITE_DONE)
                    FailGroup(undone, fmt::format("could not undo a nested group in {}", file_));
            }
            throw;
        }
        --depth_;
        if (savepoint && !groupFailed_) {
            StepResult released = Run(kRelease);
            if (released.rc != SQLITE_DONE)
                FailGroup(released, fmt::format("could not end a nested group in {}", file_));
        }
    }

    void FinishOuter(bool groupCompleted) {
        const bool commit = groupCompleted && !groupFailed_;
        groupFailed_ = false;
        // A failed commit falls through to the rollback below. Without it, a transaction that is
        // still open would make the next BEGIN fail.
        if (commit) {
            StepResult committed = Run(kCommit);
            if (committed.rc == SQLITE_DONE) {
                lastReported_ = SQLITE_OK;
                return;
            }
            FailGroup(committed, fmt::format("could not save a group of changes to {}", file_));
            // FailGroup has just set the flag again, and left set outside a group it would make
            // later single writes return early.
            groupFailed_ = false;
        }
        // SQLite may have ended the transaction itself after an I/O error.
        if (!sqlite3_get_autocommit(db_.get())) Run(kRollback);
    }

    // A save that fails keeps failing the same way until the cause is fixed; one line says so.
    void Report(int rc, std::string message) const {
        // Only the primary code is compared, so a failed read (266) followed by a failed write
        // (778), both SQLITE_IOERR, gives one line. A single write or a group that lands sets the
        // memory back to SQLITE_OK, and the same failure is then reported anew.
        if ((rc & 0xff) == lastReported_) return;
        lastReported_ = rc & 0xff;
        onError_(message);
    }

    // Declared first so that it goes last: the lock outlives the connection that it protects.
    ProfileLock lock_;
    // Declared before statements_, so on destruction the statements are finalized first and the
    // connection closes with none of them left open.
    Connection db_;
    std::array<Statement, kStatementCount> statements_;
    std::string file_;
    PrefErrorSink onError_;
    mutable int lastReported_ = SQLITE_OK;
    int depth_ = 0;
    bool groupFailed_ = false;
};

PrefOpenResult Failure(std::string message) {
    return {PrefOpenStatus::Failed, nullptr, std::move(message), {}};
}

// Returns an error message, or nothing when the connection is open.
std::optional<std::string> OpenConnection(const std::filesystem::path& file,
                                          std::chrono::milliseconds busyTimeout, Connection& db) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, nullptr);
    // Taken over before the result is checked: a failed open usually still hands back a
    // connection, which holds the error text and has to be closed. When memory ran out raw can be
    // null, and ErrorText copes with that.
    db.reset(raw);
    if (rc != SQLITE_OK) return ErrorText(raw);
    sqlite3_busy_timeout(raw, static_cast<int>(busyTimeout.count()));
    // Until the file is known to be sound, closing must not fold the write-ahead log into it: a
    // damaged file is kept aside as it was found.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return std::nullopt;
}

// Switches a sound (or new) file to the write-ahead log and creates the table if needed.
std::optional<std::string> MakeReadyForSaving(sqlite3* db, bool createSchema, int checkpointPages) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode = WAL", -1, &raw, nullptr);
    Statement journal(raw);
    std::string mode;
    if (rc == SQLITE_OK && (rc = sqlite3_step(raw)) == SQLITE_ROW) mode = ColumnText(raw, 0);
    if (mode.empty()) return ErrorText(db);
    if (mode != "wal")
        return fmt::format("the file system does not allow a write-ahead log (journal mode {})", mode);
    journal.reset();

    // A short log bounds what a damaged log can take with it. The size limit makes SQLite cut the
    // file back after each checkpoint, so no old frames linger behind the live ones.
    const std::string settings = fmt::format(
        "PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = {0}; PRAGMA journal_size_limit = {1};",
        checkpointPages, 0);
    if (sqlite3_exec(db, settings.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return ErrorText(db);
    if (createSchema && sqlite_prefs::CreateSchema(db) != SQLITE_OK) return ErrorText(db);
    // The file is ready, so a close may fold the log into it again. After an earlier error return
    // this stays off, and closing still leaves the log alone.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return std::nullopt;
}

std::string WithLog(const std::filesystem::path& kept) {
    std::filesystem::path log = kept;
    log += "-wal";
    return log.string();
}

}  // namespace

// An early return drops the connection first and then the profile lock, so a later start can try
// again. Damaged content leads to a new store only once the old files have been kept aside; if
// that fails, opening fails as well and no new store is started.
PrefOpenResult OpenSqlitePrefStore(const std::filesystem::path& profileDir, SqlitePrefStoreOptions options) {
    namespace fs = std::filesystem;
    using sqlite_prefs::LogVerdict;
    const std::string dirText = profileDir.string();
    std::error_code ec;
    fs::create_directories(profileDir, ec);
    if (ec || !fs::is_directory(profileDir, ec)) {
        return Failure(
            fmt::format("could not create the profile folder {} ({}); check that its parent is writable "
                        "or pass --profile with another folder",
                        dirText, ec ? ec.message() : "a file of that name is in the way"));
    }

    // The lock comes before the saved files are looked at, because the steps below rename, copy
    // and create files and would collide with a running game that uses the same folder.
    ProfileLockResult locked = ProfileLock::Acquire(profileDir);
    if (locked.status == ProfileLockStatus::InUse) return {PrefOpenStatus::Locked, nullptr, locked.error, {}};
    if (locked.status != ProfileLockStatus::Acquired) return Failure(locked.error);

    const fs::path file = profileDir / kPrefsFileName;
    const std::string fileText = file.string();
    const auto now = [&] { return options.now.value_or(std::chrono::system_clock::now()); };
    if (fs::is_directory(fs::symlink_status(file, ec))) {
        return Failure(fmt::format(
            "{} is a folder, not a saved file; move it away or pass --profile with another folder",
            fileText));
    }
    std::string notice;

    // The log must be judged before SQLite opens the file: SQLite deletes a log beside an empty
    // file, and rebuilds the index that tells how much was committed.
    sqlite_prefs::LogCheck log = sqlite_prefs::CheckLogBeside(file);
    if (log.verdict == LogVerdict::OrphanedLog) {
        // The log is all there is; it is kept with an empty file of the database's name beside it.
        if (!fs::exists(fs::symlink_status(file, ec))) std::ofstream{file};
        SetAsideResult aside = SetAsideDamagedFile(file, now());
        if (!aside.ok) {
            return Failure(fmt::format(
                "the saved progress in {} could not be read ({}) and could not be kept aside: {}; move "
                "it and its -wal file away by hand or pass --profile with another folder",
                fileText, log.reason, aside.error));
        }
        notice = fmt::format(
            "the saved progress in {} could not be read ({}); it was kept as {} and {} and a "
            "new one was started",
            fileText, log.reason, aside.keptAs.string(), WithLog(aside.keptAs));
        log = {};
    }
    // The second round opens the fresh file that replaces a damaged one.
    for (int round = 0; round < 2; ++round) {
        Connection db;
        if (std::optional<std::string> error = OpenConnection(file, options.busyTimeout, db)) {
            return Failure(sqlite_prefs::OpenFailureMessage(
                fmt::format("could not open {}", fileText), *error,
                LastFailure(db.get(), sqlite3_extended_errcode(db.get())),
                "check that the profile folder is writable or pass --profile with another folder"));
        }
        sqlite_prefs::StoreCheck check = sqlite_prefs::CheckStore(db.get());
        switch (check.state) {
            case sqlite_prefs::StoreState::Ready:
            case sqlite_prefs::StoreState::Empty:
                break;
            case sqlite_prefs::StoreState::Newer:
                return Failure(
                    fmt::format("{} was saved by a newer version of Kaltor ({}); run that version or "
                                "pass --profile with another folder",
                                fileText, check.reason));
            // Failing to read is not taken as proof of damage, so nothing is set aside or replaced
            // here and the player is asked to start again.
            case sqlite_prefs::StoreState::Unreadable:
                return Failure(sqlite_prefs::OpenFailureMessage(
                    fmt::format("could not read {}", fileText), check.reason,
                    LastFailure(db.get(), sqlite3_extended_errcode(db.get())),
                    "check that the file is readable and the disk is sound, then start again"));
            case sqlite_prefs::StoreState::Damaged: {
                // In the second round the file is a fresh one. If that is judged damaged too,
                // another rename would not help, so opening stops instead of setting aside file
                // after file.
                if (round > 0) {
                    return Failure(
                        fmt::format("could not start a new store in {} ({}); pass --profile with "
                                    "another folder",
                                    fileText, check.reason));
                }
                // Closed before the rename, so this connection no longer has the files open under
                // their old names. A log is still there to be moved along, since OpenConnection
                // turned off folding it in at close.
                db.reset();
                SetAsideResult aside = SetAsideDamagedFile(file, now());
                const std::string reason = log.verdict == LogVerdict::Damaged
                                               ? fmt::format("{}; {}", check.reason, log.reason)
                                               : check.reason;
                if (!aside.ok) {
                    return Failure(
                        fmt::format("the saved progress in {} could not be read ({}) and could not be "
                                    "kept aside: {}; move it away by hand or pass --profile with "
                                    "another folder",
                                    fileText, reason, aside.error));
                }
                notice = fmt::format(
                    "the saved progress in {} could not be read ({}); it was kept as {} and a "
                    "new one was started",
                    fileText, reason, aside.keptAs.string());
                log = {};
                // This continues the for loop around the switch: in the second round
                // SQLITE_OPEN_CREATE makes a new file where the old one was moved away.
                continue;
            }
        }
        if (log.verdict == LogVerdict::Damaged) {
            // The database goes on being used with what SQLite can still read, so it is copied, not
            // moved. SQLite has only read the two files so far, so the copies are what was found.
            SetAsideResult kept = CopyAsideDamagedFile(file, now());
            // Without a copy the start ends here, because MakeReadyForSaving and the checkpoint
            // below change the files, and the unreadable part of the log would be lost.
            if (!kept.ok) {
                return Failure(
                    fmt::format("the latest saved progress in {} cannot be read ({}) and could not be kept "
                                "aside: {}; copy it and its -wal file away by hand, then start again",
                                fileText, log.reason, kept.error));
            }
            notice = fmt::format(
                "the latest saved progress in {} was lost: {}; the files as they were found are kept as {} "
                "and {}, and the game goes on from the progress that could be read",
                fileText, log.reason, kept.keptAs.string(), WithLog(kept.keptAs));
        }
        if (std::optional<std::string> error = MakeReadyForSaving(
                db.get(), check.state == sqlite_prefs::StoreState::Empty, options.checkpointPages)) {
            return Failure(sqlite_prefs::OpenFailureMessage(
                fmt::format("could not prepare {} for saving", fileText), *error,
                LastFailure(db.get(), sqlite3_extended_errcode(db.get())),
                "check that the profile folder is writable and on a local disk"));
        }
        // What is left of a damaged log is folded in now, so its unreadable rest is gone from the
        // profile (it is kept aside) and cannot be judged again at the next start.
        if (log.verdict == LogVerdict::Damaged)
            sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        PrefErrorSink sink = options.onError ? std::move(options.onError)
                                             : PrefErrorSink([](std::string_view m) { LogError("{}", m); });
        // The lock passes into the store and is held for as long as the store lives, although the
        // other locals of this function go away.
        auto store =
            std::make_unique<SqlitePrefStore>(std::move(*locked.lock), std::move(db), file, std::move(sink));
        if (std::optional<std::string> error = store->Prepare()) {
            return Failure(
                fmt::format("could not read the layout of {} ({}); start again, and if this stays, pass "
                            "--profile with another folder",
                            fileText, *error));
        }
        return {PrefOpenStatus::Opened, std::move(store), {}, std::move(notice)};
    }
    return Failure(fmt::format("could not open {}; pass --profile with another folder", fileText));
}

}  // namespace platform
