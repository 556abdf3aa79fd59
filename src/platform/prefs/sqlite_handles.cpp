#include "platform/prefs/sqlite_handles.h"

#include <sqlite3.h>

namespace platform::sqlite_prefs {

void CloseConnection::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

ResetOnExit::~ResetOnExit() {
    sqlite3_reset(statement_);
    // Bound text points into the caller's strings, which are about to go.
    sqlite3_clear_bindings(statement_);
}

std::string ErrorText(sqlite3* db) {
    const char* text = db ? sqlite3_errmsg(db) : nullptr;
    return text ? text : "out of memory";
}

}  // namespace platform::sqlite_prefs
