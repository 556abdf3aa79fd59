#include "platform/prefs/profile_lock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace platform {

namespace {

// The holder writes its pid just after taking the lock, so a reader can find the file still empty;
// then the pid is simply unknown.
std::optional<long> ReadHolderPid(int fd) {
    char text[32] = {};
    ssize_t n = pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return std::nullopt;
    long pid = 0;
    auto [end, ec] = std::from_chars(text, text + n, pid);
    if (ec != std::errc() || end == text || pid <= 0) return std::nullopt;
    return pid;
}

void WriteOwnPid(int fd) {
    std::string text = fmt::format("{}\n", static_cast<long>(getpid()));
    // The pid is only a hint for the message of a refused start; failing to write it changes nothing.
    if (ftruncate(fd, 0) == 0) {
        [[maybe_unused]] ssize_t n = pwrite(fd, text.data(), text.size(), 0);
    }
}

}  // namespace

ProfileLockResult ProfileLock::Acquire(const std::filesystem::path& profileDir) {
    const std::filesystem::path lockPath = profileDir / kProfileLockFileName;
    int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return {ProfileLockStatus::Failed, std::nullopt,
                fmt::format("could not open the lock file {} ({}); check that the profile folder is "
                            "writable or pass --profile with another folder",
                            lockPath.string(), std::strerror(errno))};
    }
    int rc;
    do {
        rc = flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        int err = errno;
        if (err == EWOULDBLOCK) {
            std::optional<long> pid = ReadHolderPid(fd);
            close(fd);
            std::string holder = pid ? fmt::format(" (pid {})", *pid) : std::string();
            return {ProfileLockStatus::InUse, std::nullopt,
                    fmt::format("profile {} is already in use by another running Kaltor{}; close it or "
                                "pass --profile with another folder",
                                profileDir.string(), holder)};
        }
        close(fd);
        return {ProfileLockStatus::Failed, std::nullopt,
                fmt::format("could not lock {} ({}); pass --profile with a folder on a local disk",
                            lockPath.string(), std::strerror(err))};
    }
    WriteOwnPid(fd);
    return {ProfileLockStatus::Acquired, ProfileLock(fd), {}};
}

ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

ProfileLock::~ProfileLock() {
    Release();
}

void ProfileLock::Release() {
    if (fd_ < 0) return;
    // A stale pid in the file would mislead whoever reads it by hand; the lock itself goes with close.
    [[maybe_unused]] int rc = ftruncate(fd_, 0);
    close(fd_);
    fd_ = -1;
}

}  // namespace platform
