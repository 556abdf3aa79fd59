/*
 * Builds the scratch folders, raw SQLite connections and forked processes that the store tests run
 * against. Failures while setting these up are recorded with ADD_FAILURE rather than thrown, so
 * the test carries on with an object that may be only partly set up. A Child joins two processes
 * by one pipe: body writes, the parent reads, and the data ends once the write end is closed on
 * both sides. Its destructor kills and reaps a process not yet waited for, so a test that stops
 * early leaves none running.
 */
#include "platform/prefs/prefs_test_support.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace platform::prefs_test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kaltor-prefs-XXXXXX").string();
    // mkdtemp replaces the XXXXXX inside the buffer, so it needs a writable string, and path_ can
    // be taken from it only afterwards.
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed: " << std::strerror(errno);
    path_ = pattern;
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure instead of throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> ListDir(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

RawDb::RawDb(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        ADD_FAILURE() << "could not open " << file << ": " << sqlite3_errmsg(db_);
    }
    sqlite3_busy_timeout(db_, 2000);
}

RawDb::~RawDb() {
    sqlite3_close_v2(db_);
}

std::string RawDb::Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK) return "";
    std::string message = error ? error : "error";
    sqlite3_free(error);
    return message;
}

std::optional<std::string> RawDb::QueryText(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "could not run " << sql << ": " << sqlite3_errmsg(db_);
        return std::nullopt;
    }
    std::optional<std::string> result;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        // The byte count keeps text after a zero byte. An SQL NULL gives the string "NULL", while
        // nullopt is left for no row or a statement that could not be prepared.
        result = text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement, 0))
                      : std::string("NULL");
    }
    sqlite3_finalize(statement);
    return result;
}

Child::Child(const std::function<int(int writeFd)>& body) {
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe failed: " << std::strerror(errno);
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        int code = body(fds[1]);
        // No destructors, no atexit handlers: the parent's objects are not the child's to clean up.
        _exit(code);
    }
    // The parent has to give up its copy of the write end, or ReadToEnd would never see the end of
    // the data.
    close(fds[1]);
    readFd_ = fds[0];
    if (pid_ < 0) ADD_FAILURE() << "fork failed: " << std::strerror(errno);
}

Child::~Child() {
    if (pid_ > 0 && !waited_) {
        kill(pid_, SIGKILL);
        Wait();
    }
    if (readFd_ >= 0) close(readFd_);
}

std::string Child::Read(size_t count) {
    std::string data;
    char buffer[4096];
    while (data.size() < count) {
        ssize_t n = read(readFd_, buffer, std::min(sizeof buffer, count - data.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        data.append(buffer, static_cast<size_t>(n));
    }
    return data;
}

std::string Child::ReadToEnd() {
    // npos is the largest size_t, so the count is never reached and only the end of the data or an
    // error stops the loop.
    return Read(std::string::npos);
}

void Child::Kill() {
    if (pid_ > 0) kill(pid_, SIGKILL);
}

int Child::Wait() {
    // A process can be reaped once only; later calls return the remembered status.
    if (pid_ <= 0 || waited_) return status_;
    while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    waited_ = true;
    return status_;
}

void WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

}  // namespace platform::prefs_test
