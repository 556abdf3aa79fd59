#pragma once
// What a preference database must look like, and the checks that tell a store that can be used from
// one that is damaged (to be kept aside) or one that cannot be read right now (to be left alone).

#include <string>

struct sqlite3;

namespace platform::sqlite_prefs {

inline constexpr int kSchemaVersion = 1;

enum class StoreState {
    Ready,       // the prefs table is there and sound
    Empty,       // a new file without any table: nothing was ever saved in it
    Damaged,     // not a database, corrupt, or a database of another shape
    Newer,       // written by a later version of the schema
    Unreadable,  // an error that says nothing about the file itself (busy, I/O, permissions)
};

struct StoreCheck {
    StoreState state = StoreState::Unreadable;
    std::string reason;  // why, for Damaged, Newer and Unreadable
};

// Reads only; never changes the file.
StoreCheck CheckStore(sqlite3* db);

// Creates the table in one transaction; returns the SQLite result code.
int CreateSchema(sqlite3* db);

}  // namespace platform::sqlite_prefs
