#pragma once
// SQLite reads a write-ahead log only up to its first frame that does not check out, and says
// nothing about the committed saves it drops after it. Before SQLite opens the profile, this reads
// the log and the index the last writer left beside it (both documented file formats), so that a
// damaged log is noticed and kept instead of silently costing the player their latest progress.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::sqlite_prefs {

// What a log file holds, as SQLite's own recovery would read it.
struct LogScan {
    bool headerValid = false;
    std::string headerProblem;  // why the header is not valid
    uint32_t pageSize = 0;
    uint32_t salt1 = 0;
    uint32_t salt2 = 0;
    uint64_t frameSlots = 0;       // whole frames the file has room for
    uint64_t committedFrames = 0;  // frames up to the last commit that checks out: what SQLite applies
};
LogScan ScanLog(std::string_view bytes);

// The wal-index header ("-shm") as the last writer left it: how far the log was committed and how
// much of it was already copied into the database.
struct LogIndex {
    uint32_t pageSize = 0;
    uint32_t salt1 = 0;
    uint32_t salt2 = 0;
    uint32_t committedFrames = 0;
    uint32_t copiedFrames = 0;
};
// Nothing when the index is missing, half written or not initialised: it then proves nothing.
std::optional<LogIndex> ReadLogIndex(std::string_view bytes);

enum class LogVerdict {
    Sound,        // no log, or SQLite will apply everything that was committed to it
    Damaged,      // committed saves in the log cannot be read; the database itself may be sound
    OrphanedLog,  // the database file is empty but the log beside it holds data
};

struct LogCheck {
    LogVerdict verdict = LogVerdict::Sound;
    std::string reason;  // for the player: what is wrong and how much is lost
};

// Judges from the sizes and contents alone; `index` may be absent.
LogCheck JudgeLog(uint64_t databaseSize, std::string_view log, std::optional<std::string_view> index);

// Reads `<database>-wal` and `<database>-shm` beside `database` and judges them. Reads only.
LogCheck CheckLogBeside(const std::filesystem::path& database);

}  // namespace platform::sqlite_prefs
