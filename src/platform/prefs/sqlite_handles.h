#pragma once
// Owning handles for the SQLite objects of the preference store. Only forward declarations here, so
// that SQLite's own header stays inside the .cpp files that talk to it.

#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::sqlite_prefs {

struct CloseConnection {
    void operator()(sqlite3* db) const;
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;

struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const;
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Resets a cached statement when the scope ends. A statement left unreset keeps its read snapshot
// open, and the store would stop seeing what other connections write.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;
    ~ResetOnExit();

private:
    sqlite3_stmt* statement_;
};

// The connection's message for its last error.
std::string ErrorText(sqlite3* db);

}  // namespace platform::sqlite_prefs
