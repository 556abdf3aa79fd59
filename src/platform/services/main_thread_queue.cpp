/*
 * Collects tasks from any thread under a mutex and runs them on the thread that constructed the
 * queue. Post appends to the pending list. Drain takes the whole list and calls the tasks in
 * order, logging what they throw.
 */
#include "platform/services/main_thread_queue.h"

#include "platform/log.h"

#include <exception>
#include <utility>

namespace platform {

MainThreadQueue::MainThreadQueue() : mainThread_(std::this_thread::get_id()) {}

void MainThreadQueue::Post(std::function<void()> task) {
    if (!task) return;
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(task));
}

std::size_t MainThreadQueue::Drain() {
    if (!IsMainThread()) {
        // Running game callbacks here would race with the frame; leaving them queued is safe.
        LogError("MainThreadQueue::Drain was called off the main thread; call it only from the frame");
        return 0;
    }
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // The tasks run from a separate list with the lock released. A task that calls Post would
        // otherwise lock the mutex a second time on the same thread and change the list being
        // looped over.
        batch.swap(pending_);
    }
    for (auto& task : batch) {
        try {
            task();
        } catch (const std::exception& e) {
            LogError("a device service callback threw ({}); the remaining callbacks still run", e.what());
        } catch (...) {
            LogError(
                "a device service callback threw an unknown exception; the remaining callbacks still run");
        }
    }
    return batch.size();
}

std::size_t MainThreadQueue::PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

}  // namespace platform
