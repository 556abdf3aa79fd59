/*
 * Compares what a write-ahead log still holds with what its index says was committed, to tell
 * whether opening the database would drop saved pages. CheckLogBeside reads both files whole into
 * memory and hands their bytes to JudgeLog, which touches no files itself. JudgeLog takes the
 * verified frame count from ScanLog and the promised count from ReadLogIndex, and reports damage
 * when the first falls short. Numbers from an index count only after it passes its own checks. The
 * functions share no state, and failures come back as values.
 */
#include "platform/prefs/write_ahead_log_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

namespace platform::sqlite_prefs {

namespace {

constexpr uint32_t kLogMagic = 0x377f0682;  // the low bit picks the byte order of the checksums
constexpr uint32_t kFormatVersion = 3007000;
constexpr size_t kLogHeaderSize = 32;
constexpr size_t kFrameHeaderSize = 24;
constexpr size_t kIndexHeaderSize = 48;  // written twice, the copies must agree
constexpr size_t kCopiedFramesOffset = 2 * kIndexHeaderSize;

uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

uint32_t LittleEndian32(const unsigned char* p) {
    return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | uint32_t{p[0]};
}

// The index is written through shared memory, in the byte order of the machine that wrote it.
uint32_t Native32(const unsigned char* p) {
    uint32_t value;
    // Copied rather than read through a cast pointer, because the bytes come from a character
    // buffer with no promised alignment for uint32_t.
    std::memcpy(&value, p, sizeof value);
    return value;
}

using Checksum = std::array<uint32_t, 2>;

// SQLite's running checksum over pairs of 32-bit words; `size` is a multiple of 8.
template <class ReadWord>
Checksum Accumulate(Checksum sum, const unsigned char* data, size_t size, ReadWord&& readWord) {
    // The order matters: the second sum takes in the first one already updated, and both wrap
    // modulo 2^32. From {0, 0}, the words 1 and 2 give {1, 3}.
    for (size_t i = 0; i + 8 <= size; i += 8) {
        sum[0] += readWord(data + i) + sum[1];
        sum[1] += readWord(data + i + 4) + sum[0];
    }
    return sum;
}

// Only the words being summed follow the log's byte order; the header fields and stored checksums
// are big-endian in either case.
Checksum LogChecksum(bool bigEndianWords, Checksum sum, const unsigned char* data, size_t size) {
    return bigEndianWords ? Accumulate(sum, data, size, BigEndian32)
                          : Accumulate(sum, data, size, LittleEndian32);
}

bool ValidPageSize(uint32_t size) {
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 5000 & 4999
    // is not.
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

std::string ReadFile(const std::filesystem::path& file) {
    // Binary mode matters on Windows, where text mode would translate line endings and shift the
    // offsets that the parsers rely on.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Pages(uint64_t count) {
    return fmt::format("{} {}", count, count == 1 ? "page" : "pages");
}

}  // namespace

LogScan ScanLog(std::string_view bytes) {
    LogScan scan;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < kLogHeaderSize) {
        scan.headerProblem = fmt::format("it is cut short inside its header, at {} bytes", bytes.size());
        return scan;
    }
    const uint32_t magic = BigEndian32(data);
    if ((magic & ~1u) != kLogMagic) {
        scan.headerProblem = "its header is not a write-ahead log header";
        return scan;
    }
    const bool bigEndianWords = magic & 1u;
    scan.pageSize = BigEndian32(data + 8);
    if (BigEndian32(data + 4) != kFormatVersion || !ValidPageSize(scan.pageSize)) {
        scan.headerProblem = "its header names an unknown version or page size";
        return scan;
    }
    // Covers the 24 bytes before the stored checksum. The result is also the starting value for
    // the first frame, so the frame loop must go on with this same sum.
    Checksum sum = LogChecksum(bigEndianWords, {0, 0}, data, 24);
    if (sum[0] != BigEndian32(data + 24) || sum[1] != BigEndian32(data + 28)) {
        scan.headerProblem = "its header does not match its checksum";
        return scan;
    }
    // Set only once every header test has passed. Until then the salts and frame counts are still
    // 0, and pageSize may hold a rejected value.
    scan.headerValid = true;
    scan.salt1 = BigEndian32(data + 16);
    scan.salt2 = BigEndian32(data + 20);

    const size_t frameSize = kFrameHeaderSize + scan.pageSize;
    // Division drops a partial last frame, which keeps the loop's reads inside the buffer. With
    // 4096-byte pages a frame takes 4120 bytes, so a log of 12492 bytes has 3 slots.
    scan.frameSlots = (bytes.size() - kLogHeaderSize) / frameSize;
    // Like SQLite's recovery: the first frame that does not check out ends the log, and only what
    // up to the last commit before it counts.
    for (uint64_t frame = 0; frame < scan.frameSlots; ++frame) {
        const unsigned char* header = data + kLogHeaderSize + frame * frameSize;
        // SQLite reuses a log from its start under new salts, so intact frames of an earlier round
        // can follow the current ones; the salts tell them apart.
        if (BigEndian32(header) == 0 || std::memcmp(header + 8, data + 16, 8) != 0) break;
        // The sum runs on from frame to frame, so a frame checks out only if everything before it
        // did. The salts and the stored checksum are left out of it.
        sum = LogChecksum(bigEndianWords, sum, header, 8);
        sum = LogChecksum(bigEndianWords, sum, header + kFrameHeaderSize, scan.pageSize);
        if (sum[0] != BigEndian32(header + 16) || sum[1] != BigEndian32(header + 20)) break;
        // This field is nonzero only in a frame that ends a transaction. If five frames check out
        // and commits end at the second and fourth, the result is 4.
        if (BigEndian32(header + 4) != 0) scan.committedFrames = frame + 1;
    }
    return scan;
}

std::optional<LogIndex> ReadLogIndex(std::string_view bytes) {
    // The copied-frame count lies behind both header copies, so at least 96 + 4 = 100 bytes are
    // needed.
    if (bytes.size() < kCopiedFramesOffset + 4) return std::nullopt;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (std::memcmp(data, data + kIndexHeaderSize, kIndexHeaderSize) != 0) return std::nullopt;
    if (Native32(data) != kFormatVersion || data[12] == 0) return std::nullopt;
    Checksum sum = Accumulate({0, 0}, data, 40, Native32);
    if (sum[0] != Native32(data + 40) || sum[1] != Native32(data + 44)) return std::nullopt;

    LogIndex index;
    uint16_t packedPageSize;
    std::memcpy(&packedPageSize, data + 14, sizeof packedPageSize);
    // 65536 does not fit in 16 bits; SQLite keeps it as 1.
    index.pageSize = (packedPageSize & 0xfe00u) + ((packedPageSize & 1u) << 16);
    index.committedFrames = Native32(data + 16);
    // The salts are the log header's bytes, copied as they are.
    index.salt1 = BigEndian32(data + 32);
    index.salt2 = BigEndian32(data + 36);
    index.copiedFrames = Native32(data + kCopiedFramesOffset);
    return index;
}

LogCheck JudgeLog(uint64_t databaseSize, std::string_view log, std::optional<std::string_view> indexBytes) {
    const std::optional<LogIndex> read = indexBytes ? ReadLogIndex(*indexBytes) : std::nullopt;
    // Kept because a pending count of 0 has two meanings: everything was copied, or no index could
    // be read. Only the first excuses a damaged log header.
    const bool hasIndex = read.has_value();
    const LogIndex index = read.value_or(LogIndex{});
    // Pages the last writer committed to the log but had not yet copied into the database.
    const uint64_t pending =
        index.committedFrames > index.copiedFrames ? index.committedFrames - index.copiedFrames : 0;
    const std::string pendingText =
        pending > 0 ? fmt::format("the last {} saved since the last checkpoint", Pages(pending))
                    : std::string("what was saved since the last checkpoint");

    // Tested before the database size, so an empty log beside an empty database is not called
    // orphaned.
    if (log.empty()) {
        if (pending == 0) return {};
        return {LogVerdict::Damaged,
                fmt::format("its write-ahead log is empty, so {} are lost", pendingText)};
    }
    LogScan scan = ScanLog(log);
    if (databaseSize == 0) {
        // SQLite would take the empty file for a new database and delete the log with it.
        return {LogVerdict::OrphanedLog,
                scan.headerValid && scan.committedFrames > 0
                    ? fmt::format("the database file is empty, but its write-ahead log holds {} of saved "
                                  "changes",
                                  Pages(scan.committedFrames))
                    : fmt::format("the database file is empty, but a write-ahead log of {} bytes lies "
                                  "beside it",
                                  log.size())};
    }
    if (!scan.headerValid) {
        // An index that shows everything already copied proves the log held nothing to lose.
        if (hasIndex && pending == 0) return {};
        return {LogVerdict::Damaged, fmt::format("its write-ahead log is damaged ({}), so {} are lost",
                                                 scan.headerProblem, pendingText)};
    }
    if (pending == 0) return {};
    const bool sameLog =
        index.salt1 == scan.salt1 && index.salt2 == scan.salt2 && index.pageSize == scan.pageSize;
    // Frame counts can be compared only within one log, so this must come before the comparison
    // below.
    if (!sameLog) {
        return {LogVerdict::Damaged,
                fmt::format("its write-ahead log is not the one its index describes, so {} are lost",
                            pendingText)};
    }
    if (scan.committedFrames >= index.committedFrames) return {};
    // Pages already copied into the database survive a damaged log. With 10 committed, 4 copied
    // and 7 verified, 3 of the 6 pending are lost; with only 2 verified, all 6 are.
    const uint64_t lost =
        index.committedFrames - std::max<uint64_t>(scan.committedFrames, index.copiedFrames);
    return {LogVerdict::Damaged,
            fmt::format("its write-ahead log is damaged (it is cut short or overwritten), so {} of the {} "
                        "saved since the last checkpoint are lost",
                        lost, Pages(pending))};
}

LogCheck CheckLogBeside(const std::filesystem::path& database) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path log = database;
    // Appends to the file name itself, giving prefs.sqlite3-wal; the / operator would look inside
    // a folder instead.
    log += "-wal";
    if (!fs::is_regular_file(log, ec)) return {};
    fs::path index = database;
    index += "-shm";
    // A log without its database is as orphaned as one beside an empty file.
    uint64_t databaseSize = fs::file_size(database, ec);
    // On failure file_size returns the largest possible value, which JudgeLog would take for a
    // database with content.
    if (ec) databaseSize = 0;
    const std::string logBytes = ReadFile(log);
    std::optional<std::string> indexBytes;
    if (fs::is_regular_file(index, ec)) indexBytes = ReadFile(index);
    // The views borrow from the two local strings, which outlive the call; the returned reason
    // owns its text.
    return JudgeLog(databaseSize, logBytes,
                    indexBytes ? std::optional<std::string_view>(*indexBytes) : std::nullopt);
}

}  // namespace platform::sqlite_prefs
