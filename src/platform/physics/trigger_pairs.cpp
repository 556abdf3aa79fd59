/*
 * Turns each new list of overlaps into enter and exit calls on the components of both objects.
 * Update merges the list with the stored pairs, and Leave ends the pairs of one collider; both
 * queue events and call Drain, which hands them one by one to Deliver and DeliverTo. Forget
 * removes a collider silently and blanks its queued events. Each pair in pairs_ is counted once in
 * the pairCount_ of both colliders, so adding or removing a pair must adjust both.
 */
#include "platform/physics/trigger_pairs.h"

#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

#include <algorithm>
#include <tuple>

namespace platform {

namespace {
template <class A, class B>
bool KeyLess(const A& a, const B& b) {
    return std::tie(a.triggerSerial, a.otherSerial) < std::tie(b.triggerSerial, b.otherSerial);
}
}  // namespace

std::vector<TriggerPairs::Pair>::iterator TriggerPairs::Find(uint64_t triggerSerial, uint64_t otherSerial) {
    // Only the serials take part in the ordering, so the pointers in the key can stay null.
    Pair key{triggerSerial, otherSerial, nullptr, nullptr, false};
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key, KeyLess<Pair, Pair>);
    if (it != pairs_.end() && it->triggerSerial == triggerSerial && it->otherSerial == otherSerial) return it;
    return pairs_.end();
}

bool TriggerPairs::Contains(const Collider& trigger, const Collider& other) const {
    Pair key{trigger.serial_, other.serial_, nullptr, nullptr, false};
    return std::binary_search(pairs_.begin(), pairs_.end(), key, KeyLess<Pair, Pair>);
}

// Has to run exactly once for each pair that leaves pairs_. Leave and Forget skip their search
// when the count is zero, so a count too low would leave pairs pointing at the collider.
void TriggerPairs::Drop(const Pair& pair) {
    --pair.trigger->pairCount_;
    --pair.other->pairCount_;
}

void TriggerPairs::Update(const std::vector<Overlap>& now) {
    next_.clear();
    entered_.clear();
    size_t i = 0, j = 0;
    // Walks two sorted lists side by side. With stored (1,2), (1,5) and incoming (1,5), (2,3), the
    // first ends, (1,5) is kept and (2,3) begins. The input must hold no duplicates, since a
    // repeated pair would be added as a new one.
    while (i < pairs_.size() || j < now.size()) {
        Pair incoming{};
        if (j < now.size())
            incoming = {now[j].trigger->serial_, now[j].other->serial_, now[j].trigger, now[j].other, false};
        if (j == now.size() || (i < pairs_.size() && KeyLess(pairs_[i], incoming))) {
            const Pair& ended = pairs_[i++];
            Drop(ended);
            if (ended.announced)
                queue_.push_back({false, ended.triggerSerial, ended.otherSerial, ended.trigger, ended.other});
        } else if (i == pairs_.size() || KeyLess(incoming, pairs_[i])) {
            ++incoming.trigger->pairCount_;
            ++incoming.other->pairCount_;
            next_.push_back(incoming);
            entered_.push_back(
                {true, incoming.triggerSerial, incoming.otherSerial, incoming.trigger, incoming.other});
            ++j;
        } else {
            // Keeps the stored entry rather than the incoming one, whose announced flag is false
            // and would lose the exit report.
            next_.push_back(pairs_[i]);
            ++i;
            ++j;
        }
    }
    // Must come before Drain, because Deliver looks up each enter in pairs_ and callbacks may
    // change that set through Leave.
    pairs_.swap(next_);
    // Exits first: a callback reacting to a pair that began sees the ended ones already gone.
    queue_.insert(queue_.end(), entered_.begin(), entered_.end());
    Drain();
}

void TriggerPairs::Leave(Collider& collider) {
    if (collider.pairCount_ > 0) {
        // The stable form keeps the remaining pairs in sorted order, which the binary searches
        // need.
        auto ends = std::stable_partition(pairs_.begin(), pairs_.end(), [&](const Pair& p) {
            return p.trigger != &collider && p.other != &collider;
        });
        for (auto it = ends; it != pairs_.end(); ++it) {
            Drop(*it);
            if (it->announced)
                queue_.push_back({false, it->triggerSerial, it->otherSerial, it->trigger, it->other});
        }
        pairs_.erase(ends, pairs_.end());
    }
    Drain();
}

void TriggerPairs::Forget(Collider& collider) {
    if (collider.pairCount_ > 0)
        std::erase_if(pairs_, [&](const Pair& p) {
            if (p.trigger != &collider && p.other != &collider) return false;
            Drop(p);
            return true;
        });
    auto clear = [&](Event& e) {
        if (e.trigger == &collider || e.other == &collider) e.trigger = e.other = nullptr;
    };
    // Events before head_ are already taken. current_ is cleared as well, which stops a delivery
    // in progress from passing this collider on.
    for (size_t i = head_; i < queue_.size(); ++i) clear(queue_[i]);
    clear(current_);
}

void TriggerPairs::Drain() {
    if (draining_) return;
    draining_ = true;
    // Callbacks may queue more while this runs; those are taken in the same pass.
    while (head_ < queue_.size()) {
        // Taken by copy, as a callback may grow queue_ and move its elements.
        current_ = queue_[head_++];
        Deliver();
    }
    queue_.clear();
    head_ = 0;
    current_ = {};
    draining_ = false;
}

void TriggerPairs::Deliver() {
    if (!current_.trigger || !current_.other) return;
    if (current_.enter) {
        auto pair = Find(current_.triggerSerial, current_.otherSerial);
        // The pair may have ended since this was queued, or ended and begun again, which leaves
        // two enters in the queue. The first marks the pair announced and the second stops here.
        if (pair == pairs_.end() || pair->announced) return;
        // A collider destroyed by an earlier report is never introduced to anyone.
        if (!pair->trigger->alive() || !pair->other->alive()) {
            Drop(*pair);
            pairs_.erase(pair);
            return;
        }
        // Set before the calls, so that a callback which ends this pair gets its exit queued.
        pair->announced = true;
    }
    DeliverTo(true, current_.enter);
    DeliverTo(false, current_.enter);
}

void TriggerPairs::DeliverTo(bool receiverIsTrigger, bool enter) {
    Collider* receiver = receiverIsTrigger ? current_.trigger : current_.other;
    if (!receiver) return;
    // References, not pointers: a callback may destroy any of these components. Deliveries are never
    // nested, so one buffer serves them all and a burst of reports allocates nothing.
    std::vector<Ref<Component>>& targets = targets_;
    targets.clear();
    for (Component* c : receiver->gameObject().components()) targets.emplace_back(c);
    for (const Ref<Component>& ref : targets) {
        // Read again on each turn, since Forget may have cleared current_ during the previous
        // callback.
        Collider* self = receiverIsTrigger ? current_.trigger : current_.other;
        Collider* other = receiverIsTrigger ? current_.other : current_.trigger;
        if (!self || !other) return;  // one of them was freed by a callback
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (enter)
            c->OnTriggerEnter(*other);
        else
            c->OnTriggerExit(*other);
    }
}

}  // namespace platform
