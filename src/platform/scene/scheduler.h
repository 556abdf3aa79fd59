#pragma once
// Runs routines and delayed calls for the components of one scene.

#include "platform/scene/handle.h"
#include "platform/scene/routine.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Component;
class Time;

class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    // Stops every routine of the component (its object was deactivated or destroyed).
    void StopAllOf(Component& owner);
    size_t RunningRoutines() const { return liveRoutines_; }

    // Frame phases.
    void ResumeAfterUpdate();
    void ResumeEndOfFrame();
    void RunDelayedCalls();

    void Invoke(Component& owner, std::string_view name, float delay, float rate, std::function<void()> call);
    // An empty name cancels every call of the owner.
    void CancelInvoke(const Component& owner, std::string_view name);
    bool IsInvoking(const Component& owner, std::string_view name) const;
    size_t PendingCalls() const { return calls_.size() - cancelledCalls_; }

private:
    struct Entry {
        uint64_t id = 0;
        Ref<Component> owner;
        Routine::Handle handle;
        int64_t waitFrame = 0;  // frame in which the current wait began
        bool executing = false;
        bool finished = false;
        bool cancelled = false;
    };
    struct Call {
        uint64_t seq = 0;
        double due = 0;
        double rate = -1;  // negative: call once
        Ref<Component> owner;
        std::string name;
        std::function<void()> fn;
        bool cancelled = false;
    };
    // Index of a live entry, or npos.
    size_t IndexOf(uint64_t id) const;
    // Runs an entry until its next wait, then files that wait.
    void Resume(size_t index);
    void FileWait(size_t index);
    void End(size_t index);
    void Cancel(size_t index);
    bool Due(const Entry& e, bool endOfFrame) const;
    void ResumeDue(bool endOfFrame);
    void Compact();
    void CompactCalls();

    const Time& time_;
    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    int executingDepth_ = 0;
    size_t liveRoutines_ = 0;
    bool needsCompact_ = false;

    std::vector<Call> calls_;
    size_t cancelledCalls_ = 0;
    uint64_t nextCallSeq_ = 1;
};

}  // namespace platform
