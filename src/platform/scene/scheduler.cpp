/*
 * Runs components' coroutines and their delayed calls against game time. A started routine becomes
 * an entry and is resumed at once; when it suspends, its wait is filed, and later passes resume it
 * once that wait is due. Ended entries and cancelled calls are first only marked, because running
 * passes hold indexes into both lists, and are erased at the end of a pass. User code may add to
 * either list while it runs, so references into them must be fetched again afterwards.
 */
#include "platform/scene/scheduler.h"

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

#include <algorithm>

namespace platform {

namespace {
// What IndexOf gives for an id that is unknown or whose routine has finished.
constexpr size_t npos = static_cast<size_t>(-1);
// Durations arrive as float (0.1f is a little more than 0.1), and time is summed from 1/60 steps.
// A wait ends on the first frame whose time reaches its due moment within 0.1 ms, so a wait of
// exactly N frames ends on the N-th frame rather than one later.
constexpr double kTimeTolerance = 1e-4;
}  // namespace

// Frames are destroyed directly rather than through End, so no owner is looked up or counted down
// here.
Scheduler::~Scheduler() {
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
}

// The binary search needs entries_ sorted by id. That holds because ids only grow, each entry is
// appended right after it takes its id, and Compact keeps the order.
size_t Scheduler::IndexOf(uint64_t id) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, uint64_t v) { return e.id < v; });
    if (it == entries_.end() || it->id != id || it->finished) return npos;
    return static_cast<size_t>(it - entries_.begin());
}

// The id returned may belong to a routine that already ended without waiting; Stop then finds
// nothing and does nothing.
RoutineId Scheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    // Release took the frame away from the Routine's destructor, so a refused start has to destroy
    // it here.
    if (!owner.alive() || !owner.gameObject().activeInHierarchy()) {
        h.destroy();
        return {};
    }
    Entry e;
    e.id = nextId_++;
    e.owner = Ref<Component>(&owner);
    e.handle = h;
    entries_.push_back(std::move(e));
    ++liveRoutines_;
    ++owner.runningRoutines_;
    // Copied before Resume, which may append entries and so move this one.
    uint64_t id = entries_.back().id;
    Resume(entries_.size() - 1);
    return RoutineId{id};
}

void Scheduler::Resume(size_t index) {
    Routine::Handle h = entries_[index].handle;
    entries_[index].executing = true;
    ++executingDepth_;
    h.resume();
    --executingDepth_;
    // Entries are only appended while routines run, so the index still names this entry.
    Entry& e = entries_[index];
    // Cleared before End or FileWait, since Cancel only defers while the entry counts as
    // executing.
    e.executing = false;
    if (e.cancelled || h.done()) {
        End(index);
        return;
    }
    FileWait(index);
}

void Scheduler::FileWait(size_t index) {
    Entry& e = entries_[index];
    // The wait lives in the coroutine's own frame, so this reference survives growth of entries_,
    // while `e` does not.
    RoutineWait& w = e.handle.promise().wait;
    e.waitFrame = time_.frameCount();
    switch (w.kind) {
        case WaitKind::Seconds:
            // Counted from the moment of suspension: 0.5 seconds awaited at time 2.0 are due at
            // 2.5.
            w.due = time_.timeExact() + w.seconds;
            w.dueFixed = true;
            break;
        case WaitKind::RealSeconds:
            w.due = time_.unscaledTimeExact() + w.seconds;
            w.dueFixed = true;
            break;
        case WaitKind::Child: {
            Component* owner = e.owner.get();
            std::coroutine_handle<> child = std::exchange(w.child, {});
            // The child was released from its Routine and has no entry yet, so nothing else would
            // destroy its frame.
            if (!owner) {
                child.destroy();
                Cancel(index);
                return;
            }
            Entry c;
            c.id = nextId_++;
            // The child shares its parent's owner, so StopAllOf on that component reaches both.
            c.owner = e.owner;
            c.handle = Routine::Handle::from_address(child.address());
            w.childEntry = c.id;
            entries_.push_back(std::move(c));
            ++liveRoutines_;
            ++owner->runningRoutines_;
            size_t childIndex = entries_.size() - 1;
            Resume(childIndex);
            // A child that ended without waiting lets its parent go on at once.
            if (IndexOf(entries_[index].handle.promise().wait.childEntry) == npos &&
                !entries_[index].cancelled)
                Resume(index);
            break;
        }
        default:
            break;
    }
}

void Scheduler::End(size_t index) {
    Entry& e = entries_[index];
    if (e.finished) return;
    // Set before the frame is destroyed, so a destructor of one of its locals that stops this same
    // routine finds it finished.
    e.finished = true;
    if (e.handle) {
        // A waiting parent's child goes with it.
        RoutineWait& w = e.handle.promise().wait;
        if (w.kind == WaitKind::Child && w.childEntry) {
            size_t child = IndexOf(w.childEntry);
            if (child != npos) Cancel(child);
        }
        entries_[index].handle.destroy();
        entries_[index].handle = {};
    }
    // An owner that already reads as none is not counted down.
    if (Component* owner = entries_[index].owner.get()) --owner->runningRoutines_;
    --liveRoutines_;
    needsCompact_ = true;
}

void Scheduler::Cancel(size_t index) {
    Entry& e = entries_[index];
    if (e.finished) return;
    // A coroutine may be destroyed only while suspended, so a running one is just marked, and
    // Resume ends it once control returns.
    if (e.executing) {
        // A routine stopping itself (or its owner) finishes when it next suspends.
        e.cancelled = true;
        return;
    }
    End(index);
}

void Scheduler::Stop(RoutineId id) {
    size_t index = IndexOf(id.value);
    if (index != npos) Cancel(index);
}

// Compares slot ids instead of resolving the owner, so it still matches when the owner's
// references already read as none.
void Scheduler::StopAllOf(Component& owner) {
    if (owner.runningRoutines_ == 0) return;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].finished && entries_[i].owner.id() == owner.slot_) Cancel(i);
}

bool Scheduler::Due(const Entry& e, bool endOfFrame) const {
    const RoutineWait& w = e.handle.promise().wait;
    // This comes before the frame check, so an end-of-frame wait can end in the frame it began.
    if (endOfFrame) return w.kind == WaitKind::EndOfFrame;
    if (w.kind == WaitKind::EndOfFrame) return false;
    // Nothing resumes in the frame its wait began, as a scene engine's routines behave.
    if (e.waitFrame >= time_.frameCount()) return false;
    switch (w.kind) {
        case WaitKind::Seconds:
            // With steps of 1/60 from time 0, a wait of 0.1f is due at about 0.1000000015; the
            // sixth frame stands at about 0.1, and the tolerance lets it end there.
            return time_.timeExact() + kTimeTolerance >= w.due;
        case WaitKind::RealSeconds:
            return time_.unscaledTimeExact() + kTimeTolerance >= w.due;
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Until:
            return w.until && w.until();
        case WaitKind::Child:
            // A child's entry always lies behind its parent's, so when a pass ends the child in
            // frame 10, the parent was already looked at and goes on in frame 11.
            return IndexOf(w.childEntry) == npos;
        default:
            return true;
    }
}

void Scheduler::ResumeDue(bool endOfFrame) {
    // Routines started during this pass wait for the next one.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.finished || e.executing) continue;
        if (!e.owner) {
            Cancel(i);
            continue;
        }
        if (Due(e, endOfFrame)) Resume(i);
    }
    // Erasing shifts indexes, so it waits until no Resume further up the stack still holds one.
    if (executingDepth_ == 0) Compact();
}

void Scheduler::ResumeAfterUpdate() {
    ResumeDue(false);
}
void Scheduler::ResumeEndOfFrame() {
    ResumeDue(true);
}

void Scheduler::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    std::erase_if(entries_, [](const Entry& e) { return e.finished; });
}

// An inactive owner is accepted here, unlike in Start. A negative delay counts as 0, and a
// negative rate means the call runs once.
void Scheduler::Invoke(Component& owner, std::string_view name, float delay, float rate,
                       std::function<void()> call) {
    if (!owner.alive()) return;
    Call c;
    c.seq = nextCallSeq_++;
    c.due = time_.timeExact() + std::max(0.0f, delay);
    c.rate = rate;
    c.owner = Ref<Component>(&owner);
    c.name = std::string(name);
    c.fn = std::move(call);
    calls_.push_back(std::move(c));
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view name) {
    for (Call& c : calls_) {
        if (c.cancelled || c.owner.id() != owner.slot_) continue;
        if (!name.empty() && c.name != name) continue;
        // Only marked, since RunDelayedCalls may be holding indexes into calls_ at this moment.
        c.cancelled = true;
        ++cancelledCalls_;
    }
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const {
    for (const Call& c : calls_)
        if (!c.cancelled && c.owner.id() == owner.slot_ && (name.empty() || c.name == name)) return true;
    return false;
}

void Scheduler::RunDelayedCalls() {
    const double now = time_.timeExact() + kTimeTolerance;
    // Collected before anything runs, so a call added during this pass waits for the next one even
    // with a delay of 0.
    std::vector<size_t> due;
    for (size_t i = 0; i < calls_.size(); ++i)
        if (!calls_[i].cancelled && calls_[i].due <= now) due.push_back(i);
    // Earliest due first; calls due at the same moment run in the order they were made.
    std::sort(due.begin(), due.end(), [this](size_t a, size_t b) {
        return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due : calls_[a].seq < calls_[b].seq;
    });
    for (size_t i : due) {
        // A call made earlier in this pass may have cancelled this one.
        if (calls_[i].cancelled) continue;
        if (!calls_[i].owner) {
            calls_[i].cancelled = true;
            ++cancelledCalls_;
            continue;
        }
        // Copied out, because the function may add calls and so move the stored one while it runs.
        std::function<void()> fn = calls_[i].fn;
        if (calls_[i].rate < 0) {
            // Marked before it runs, so the function can invoke the same name again and IsInvoking
            // no longer counts this call.
            calls_[i].cancelled = true;
            ++cancelledCalls_;
        } else {
            // A repeating call fires at most once a frame; missed beats are skipped.
            double rate = std::max(calls_[i].rate, 1e-6);
            // With due 1.0, rate 0.25 and time 1.6 the call fires once and due moves through 1.25
            // and 1.5 to 1.75. The lower bound on the rate keeps a rate of 0 from looping here
            // forever.
            do calls_[i].due += rate;
            while (calls_[i].due <= now);
        }
        if (fn) fn();
    }
    CompactCalls();
}

void Scheduler::CompactCalls() {
    // Erases only once at least half are cancelled: of 10 calls, 4 cancelled ones stay and 5 are
    // removed. This spreads the cost of moving the rest.
    if (cancelledCalls_ == 0 || cancelledCalls_ * 2 < calls_.size()) return;
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
    cancelledCalls_ = 0;
}

}  // namespace platform
