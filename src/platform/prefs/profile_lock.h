#pragma once
// One running game per profile folder. The lock is an flock on a file in the folder, so the system
// drops it when the holder dies, however it dies; the file carries the holder's pid only so that a
// refusal can say who holds it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

inline constexpr std::string_view kProfileLockFileName = "kaltor.lock";

enum class ProfileLockStatus { Acquired, InUse, Failed };
struct ProfileLockResult;

class ProfileLock {
public:
    // The folder must exist. Never waits: a profile in use is refused at once.
    static ProfileLockResult Acquire(const std::filesystem::path& profileDir);

    ProfileLock(ProfileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    ProfileLock& operator=(ProfileLock&& other) noexcept;
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;
    ~ProfileLock();

private:
    explicit ProfileLock(int fd) : fd_(fd) {}
    void Release();

    int fd_ = -1;
};

struct ProfileLockResult {
    ProfileLockStatus status = ProfileLockStatus::Failed;
    std::optional<ProfileLock> lock;  // set when Acquired
    std::string error;                // one line, set otherwise
};

}  // namespace platform
