#pragma once
// A disk that fills up on demand: an SQLite file layer over the real one whose writes fail the way
// the system fails them on a full disk (an I/O error, with ENOSPC as the system's error number).
// Filling a real disk is not something a test can do on a shared machine.

namespace platform::prefs_test {

// While alive, every new SQLite connection goes through the full disk.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};

}  // namespace platform::prefs_test
