#pragma once
// Shared pieces of the preference store tests: a scratch folder, raw file access, a second SQLite
// connection that plays an outside tool, and forked children that play another running game.

#include <sqlite3.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::prefs_test {

// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
// The names of the entries of `dir`, sorted.
std::vector<std::string> ListDir(const std::filesystem::path& dir);

// A connection of its own to a database file, like a tool a player might point at the saves.
class RawDb {
public:
    explicit RawDb(const std::filesystem::path& file);
    ~RawDb();
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Runs statements; returns SQLite's error message, or "" when all went well.
    std::string Exec(const std::string& sql);
    // The first column of the first row as text; nothing when there is no row.
    std::optional<std::string> QueryText(const std::string& sql);

private:
    sqlite3* db_ = nullptr;
};

// A forked child running `body`; the child exits with body's return value and never returns into
// the test. `body` gets the write end of a pipe whose read end the parent keeps.
class Child {
public:
    explicit Child(const std::function<int(int writeFd)>& body);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    // Blocks until `count` bytes came or the child closed the pipe; returns what came.
    std::string Read(size_t count);
    // Everything until the child closed the pipe.
    std::string ReadToEnd();
    void Kill();
    // The wait status of the ended child.
    int Wait();

private:
    pid_t pid_ = -1;
    int readFd_ = -1;
    bool waited_ = false;
    int status_ = 0;
};

// Writes all of `text` to `fd` from a child.
void WriteAll(int fd, const std::string& text);

}  // namespace platform::prefs_test
