#pragma once
// The trigger pairs that overlap, and the enter/exit reports made when that set changes.
//
// Reports go through one queue that is drained in order, never nested: a callback that disables a
// collider or deactivates an object gets its own exits delivered after it returns, not inside it.
// Every enter is followed by exactly one exit; a pair that ends or whose collider reads as destroyed
// before its enter was delivered reports neither.

#include "platform/scene/handle.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Collider;

class TriggerPairs {
public:
    struct Overlap {
        Collider* trigger;
        Collider* other;
    };

    // Makes `now` (sorted by trigger, then other, creation order) the overlapping set and reports the
    // pairs that ended, then the pairs that began.
    void Update(const std::vector<Overlap>& now);
    // The collider left the world: its pairs end and report exit at once (after the report being
    // delivered, if any).
    void Leave(Collider& collider);
    // The collider is going away without leaving (the scene is being torn down): nothing may reach it
    // any more, and nothing is reported.
    void Forget(Collider& collider);

    size_t size() const { return pairs_.size(); }
    bool Contains(const Collider& trigger, const Collider& other) const;

private:
    struct Pair {
        uint64_t triggerSerial, otherSerial;
        Collider* trigger;
        Collider* other;
        bool announced;  // its enter was delivered, so its end must be reported
    };
    struct Event {
        bool enter;
        uint64_t triggerSerial, otherSerial;
        Collider* trigger;  // null once the collider is forgotten
        Collider* other;
    };

    std::vector<Pair>::iterator Find(uint64_t triggerSerial, uint64_t otherSerial);
    void Drop(const Pair& pair);
    void Drain();
    void Deliver();
    // Calls the hook on every active, enabled component of `receiver`'s object, with `other`.
    void DeliverTo(bool receiverIsTrigger, bool enter);

    std::vector<Pair> pairs_;  // sorted by (triggerSerial, otherSerial)
    std::vector<Pair> next_;
    // A vector read from `head_` rather than a deque, whose blocks would come and go with every burst.
    std::vector<Event> queue_;
    size_t head_ = 0;
    std::vector<Event> entered_;
    Event current_{};
    std::vector<Ref<Component>> targets_;  // the receiving components of the report being delivered
    bool draining_ = false;
};

}  // namespace platform
