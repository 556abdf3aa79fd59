#pragma once
// The preference store on disk: one SQLite database per profile folder, locked to one running game.
// See docs/prefs.md for the file layout, durability and what happens to a damaged file.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/pref_store.h"

namespace platform {

inline constexpr std::string_view kPrefsFileName = "prefs.sqlite3";

// Receives one line when saving or reading fails; the store goes on working after it.
using PrefErrorSink = std::function<void(std::string_view message)>;

struct SqlitePrefStoreOptions {
    // Defaults to the runtime log (LogError). A run of failures with the same cause is reported
    // once; a successful save ends the run.
    PrefErrorSink onError;
    // The moment that names a damaged file kept aside; defaults to the system clock.
    std::optional<std::chrono::system_clock::time_point> now;
    // How long a save waits while another connection (a tool with the file open) holds the write
    // lock. The game holds the profile lock, so only outside tools can make it wait.
    std::chrono::milliseconds busyTimeout{1000};
    // How many pages the write-ahead log collects before they are copied into the database. Each
    // copy costs a flush to the disk; a longer log saves faster but leaves more that a damaged log
    // can take with it.
    int checkpointPages = 32;
};

enum class PrefOpenStatus {
    Opened,
    Locked,  // another running game holds the profile; nothing was touched
    Failed,  // anything else; see `error`
};

struct PrefOpenResult {
    PrefOpenStatus status = PrefOpenStatus::Failed;
    std::unique_ptr<PrefStore> store;  // set only when Opened
    std::string error;                 // one line saying what went wrong and what to do, when not Opened
    // For the player, when Opened: set when the saved file or its write-ahead log could not be read
    // and what was found was kept aside.
    std::string notice;

    bool ok() const { return status == PrefOpenStatus::Opened; }
};

// Creates `profileDir` if needed and opens `<profileDir>/prefs.sqlite3`, holding the profile lock
// `<profileDir>/kaltor.lock` for the life of the store. The store is not thread-safe; use it from one
// thread.
PrefOpenResult OpenSqlitePrefStore(const std::filesystem::path& profileDir,
                                   SqlitePrefStoreOptions options = {});

}  // namespace platform
