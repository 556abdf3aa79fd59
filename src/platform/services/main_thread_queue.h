#pragma once
// Device SDKs answer on their own threads or much later; the game must only ever see those answers
// on its main thread, between frames. Everything a service wants to tell the game is posted here and
// runs when the frame drains the queue.

#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class MainThreadQueue {
public:
    // The constructing thread is the main thread: only it may drain.
    MainThreadQueue();

    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Safe from any thread. Empty functions are ignored.
    void Post(std::function<void()> task);

    // Runs, in posting order, everything posted before the call. Tasks posted while draining wait for
    // the next drain, so a task that keeps re-posting itself cannot hold up the frame. A task that
    // throws is reported and the rest still run. Returns how many tasks ran.
    std::size_t Drain();

    std::size_t PendingCount() const;
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

private:
    std::thread::id mainThread_;
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace platform
