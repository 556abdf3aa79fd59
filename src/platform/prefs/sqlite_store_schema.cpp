/*
 * Decides whether an open SQLite database can serve as the preference store, and creates the table
 * in a new one. CheckStore asks from the broadest question to the narrowest (integrity, any table
 * at all, layout version, column shape) and stops at the first answer that settles the state. Its
 * queries run through ForEachRow, and FromError sorts a failed one into a damaged file or one that
 * cannot be read now. kColumns has to describe the table that kCreateTable makes, or a freshly
 * created store would be judged damaged at the next check.
 */
#include "platform/prefs/sqlite_store_schema.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <array>
#include <string_view>

#include "platform/prefs/sqlite_handles.h"

namespace platform::sqlite_prefs {

namespace {

// The float's bit pattern goes to ival: REAL would lose NaN (SQLite stores it as NULL) and -0.0
// (small whole REAL values are stored as integers). fval keeps the value readable by hand.
constexpr const char* kCreateTable = R"(
    CREATE TABLE IF NOT EXISTS prefs(
        key TEXT PRIMARY KEY NOT NULL,
        kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)),
        ival INTEGER,
        fval REAL,
        sval TEXT
    ) WITHOUT ROWID;
)";

struct Column {
    std::string_view name;
    std::string_view type;
    int primaryKey;
};
constexpr std::array<Column, 5> kColumns = {{
    {"key", "TEXT", 1},
    {"kind", "INTEGER", 0},
    {"ival", "INTEGER", 0},
    {"fval", "REAL", 0},
    {"sval", "TEXT", 0},
}};

// The low byte of an extended result code is its primary code: SQLITE_CORRUPT_VTAB is 267, and 267
// & 0xff gives 11, SQLITE_CORRUPT.
bool IsDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

StoreCheck FromError(int rc, sqlite3* db) {
    return {IsDamageCode(rc) ? StoreState::Damaged : StoreState::Unreadable, ErrorText(db)};
}

// The view points into memory owned by the statement, so it must be copied before the next step.
// NULL reads as empty.
std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (!text) return {};
    return {reinterpret_cast<const char*>(text),
            static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

// Runs `sql` and hands each row to `onRow` until it returns false; returns the result code.
template <class OnRow>
int ForEachRow(sqlite3* db, const char* sql, OnRow&& onRow) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        // Stopping early is a success: the caller has the row it wanted.
        if (!onRow(raw)) return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

StoreCheck CheckStore(sqlite3* db) {
    std::string verdict;
    int rc = ForEachRow(db, "PRAGMA quick_check", [&](sqlite3_stmt* row) {
        verdict = ColumnText(row, 0);
        return false;
    });
    if (rc != SQLITE_OK) return FromError(rc, db);
    if (verdict != "ok")
        return {StoreState::Damaged, verdict.empty() ? "the integrity check failed" : verdict};

    bool anyTable = false;
    rc = ForEachRow(db, "SELECT 1 FROM sqlite_schema", [&](sqlite3_stmt*) {
        anyTable = true;
        return false;
    });
    if (rc != SQLITE_OK) return FromError(rc, db);
    if (!anyTable) return {StoreState::Empty, {}};

    int version = 0;
    rc = ForEachRow(db, "PRAGMA user_version", [&](sqlite3_stmt* row) {
        version = sqlite3_column_int(row, 0);
        return false;
    });
    if (rc != SQLITE_OK) return FromError(rc, db);
    // Tested before the columns, because a later layout may well have different ones and must not
    // be taken for damage. A lower version goes on to the column check.
    if (version > kSchemaVersion) {
        return {StoreState::Newer,
                fmt::format("its layout version is {}, this build reads up to {}", version, kSchemaVersion)};
    }

    size_t seen = 0;
    bool matches = true;
    rc = ForEachRow(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* row) {
        if (seen >= kColumns.size()) {
            // A sixth column leaves `seen` at 5, so only this flag can report it.
            matches = false;
            return false;
        }
        const Column& want = kColumns[seen++];
        matches = matches && ColumnText(row, 1) == want.name && ColumnText(row, 2) == want.type &&
                  sqlite3_column_int(row, 5) == want.primaryKey;
        return true;
    });
    if (rc != SQLITE_OK) return FromError(rc, db);
    // For a table that does not exist, table_info returns no rows instead of an error.
    if (seen == 0) return {StoreState::Damaged, "it has no prefs table"};
    if (!matches || seen != kColumns.size())
        return {StoreState::Damaged, "its prefs table has other columns"};
    return {StoreState::Ready, {}};
}

int CreateSchema(sqlite3* db) {
    // The version is set in the same transaction as the table, so neither is ever saved without
    // the other.
    const std::string sql =
        fmt::format("BEGIN IMMEDIATE; {} PRAGMA user_version = {}; COMMIT;", kCreateTable, kSchemaVersion);
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    // sqlite3_exec stops at the first failing statement, which can leave the transaction open. If
    // BEGIN itself failed, autocommit is still on and there is nothing to roll back.
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

}  // namespace platform::sqlite_prefs
