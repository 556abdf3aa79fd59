#include "platform/physics/collider_index.h"

#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {
// Far beyond any level, and small enough that cell counts never overflow.
constexpr float kCellLimit = 1 << 28;
// A query over more cells than this visits every collider instead.
constexpr int64_t kMaxQueryCells = 1024;

int32_t CellOf(float coordinate, float inverseCell) {
    // Floor by hand: without SSE4.1 std::floor is a library call.
    float c = std::clamp(coordinate * inverseCell, -kCellLimit, kCellLimit);
    int32_t i = static_cast<int32_t>(c);
    return c < static_cast<float>(i) ? i - 1 : i;
}

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Field by field, since the padding of a shape carries no meaning.
bool SameShape(const WorldShape& a, const WorldShape& b) {
    return a.kind == b.kind && SameBits(a.center, b.center) && SameBits(a.radius, b.radius) &&
           SameBits(a.halfSegment, b.halfSegment) && SameBits(a.halfExtents, b.halfExtents) &&
           SameBits(a.axisX, b.axisX);
}
}  // namespace

void ColliderIndex::SetCellSize(float cellSize) {
    if (!(cellSize > 0) || !std::isfinite(cellSize) || cellSize == cellSize_) return;
    cellSize_ = cellSize;
    inverseCell_ = 1.0f / cellSize;
    for (uint32_t slot = 0; slot < entries_.size(); ++slot) {
        if (!entries_[slot].collider) continue;
        Unbin(slot);
        Changed(slot);
    }
}

uint32_t ColliderIndex::Add(Collider& collider) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
        stamp_.push_back(0);
        kept_.emplace_back();
    }
    kept_[slot].valid = false;
    entries_[slot] = Entry{};
    entries_[slot].collider = &collider;
    entries_[slot].serial = collider.creationSerial();
    Changed(slot);
    return slot;
}

void ColliderIndex::Remove(uint32_t slot) {
    Entry& e = entries_[slot];
    if (!e.collider) return;
    Unbin(slot);
    if (e.dirty) dirty_.erase(std::find(dirty_.begin(), dirty_.end(), slot));
    SetNonFinite(slot, false);
    kept_[slot].valid = false;
    e = Entry{};
    free_.push_back(slot);
}

void ColliderIndex::Changed(uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.dirty || !e.collider) return;
    e.dirty = true;
    dirty_.push_back(slot);
}

void ColliderIndex::Refresh() {
    // Reading a shape moves nothing, so nothing is queued while this runs.
    for (uint32_t slot : dirty_) {
        entries_[slot].dirty = false;
        Read(slot);
    }
    dirty_.clear();
}

ColliderIndex::Range ColliderIndex::RangeOf(const Aabb& b) const {
    return {CellOf(b.min.x, inverseCell_), CellOf(b.min.z, inverseCell_), CellOf(b.max.x, inverseCell_),
            CellOf(b.max.z, inverseCell_)};
}

void ColliderIndex::Read(uint32_t slot) {
    Entry& e = entries_[slot];
    const Collider::ShapeAndBounds& current = e.collider->currentShape();
    const Vec3 position = e.collider->gameObject().transform().position();
    // Set again to where it was (a pose written every frame): nothing kept over its cells is stale.
    const bool trigger = e.collider->actsAsTrigger();
    if (e.binned != Binned::No && trigger == e.trigger && SameShape(current.shape, e.shape) &&
        SameBits(position, e.position))
        return;
    e.shape = current.shape;
    e.position = position;
    e.trigger = trigger;
    SetNonFinite(slot, !current.finite);
    // The region covers the shape and the object's own position, which range queries measure from.
    Aabb region;
    bool any = true;
    if (current.finite) {
        region = current.bounds;
        if (Finite(position)) region = region.Union({position, position});
    } else if (Finite(position)) {
        region = {position, position};
    } else {
        any = false;
    }
    Range cells;
    Binned binned = Binned::No;
    if (any) {
        cells = RangeOf(region);
        binned = cells.count() > kMaxCellsPerEntry ? Binned::Large : Binned::InCells;
    }
    if (binned == e.binned && trigger == e.binnedAsTrigger &&
        (binned != Binned::InCells || cells == e.cells)) {
        // Same cells, yet its shape may differ: whatever was kept over them no longer holds.
        MarkChanged(e);
        return;
    }
    Unbin(slot);
    Bin(slot, cells, binned);
}

void ColliderIndex::MarkChanged(const Entry& e) {
    ++clock_;
    if (e.binned == Binned::Large) {
        largeChanged_ = clock_;
    } else if (e.binned == Binned::InCells) {
        for (int32_t x = e.cells.x0; x <= e.cells.x1; ++x)
            for (int32_t z = e.cells.z0; z <= e.cells.z1; ++z) cells_[Key(x, z)].changed = clock_;
    }
}

const std::vector<Collider*>* ColliderIndex::KeptTouching(uint32_t slot) const {
    const Kept& k = kept_[slot];
    if (!k.valid || largeChanged_ > k.at) return nullptr;
    for (const Cell* cell : k.cells)
        if (cell->changed > k.at) return nullptr;
    return &k.touching;
}

void ColliderIndex::KeepTouching(uint32_t slot, const Aabb& bounds, const std::vector<Collider*>& touching) {
    Kept& k = kept_[slot];
    const Range r = RangeOf(bounds);
    k.valid = r.count() <= kMaxQueryCells;
    if (!k.valid) return;
    k.at = clock_;
    k.cells.clear();
    // Empty cells too: something arriving there later must be seen.
    for (int32_t x = r.x0; x <= r.x1; ++x)
        for (int32_t z = r.z0; z <= r.z1; ++z) k.cells.push_back(&cells_[Key(x, z)]);
    k.touching = touching;
}

void ColliderIndex::SetNonFinite(uint32_t slot, bool nonFinite) {
    Entry& e = entries_[slot];
    if (e.nonFinite == nonFinite) return;
    e.nonFinite = nonFinite;
    if (nonFinite)
        nonFinite_.push_back(slot);
    else
        nonFinite_.erase(std::find(nonFinite_.begin(), nonFinite_.end(), slot));
}

void ColliderIndex::Unbin(uint32_t slot) {
    Entry& e = entries_[slot];
    MarkChanged(e);
    const int kind = e.binnedAsTrigger ? 1 : 0;
    auto erase = [&](std::vector<Member>& list) {
        list.erase(std::find_if(list.begin(), list.end(), [&](const Member& m) { return m.slot == slot; }));
    };
    if (e.binned == Binned::Large) {
        erase(large_[kind]);
    } else if (e.binned == Binned::InCells) {
        for (int32_t x = e.cells.x0; x <= e.cells.x1; ++x)
            for (int32_t z = e.cells.z0; z <= e.cells.z1; ++z) erase(cells_[Key(x, z)].members[kind]);
    }
    e.binned = Binned::No;
    e.cells = {};
}

void ColliderIndex::Bin(uint32_t slot, const Range& cells, Binned binned) {
    Entry& e = entries_[slot];
    e.binned = binned;
    e.cells = cells;
    e.binnedAsTrigger = e.trigger;
    const int kind = e.binnedAsTrigger ? 1 : 0;
    MarkChanged(e);
    const Member m{e.serial, slot};
    auto insert = [&](std::vector<Member>& list) {
        list.insert(std::upper_bound(list.begin(), list.end(), m,
                                     [](const Member& a, const Member& b) { return a.serial < b.serial; }),
                    m);
    };
    if (binned == Binned::Large) {
        insert(large_[kind]);
    } else if (binned == Binned::InCells) {
        for (int32_t x = cells.x0; x <= cells.x1; ++x)
            for (int32_t z = cells.z0; z <= cells.z1; ++z) insert(cells_[Key(x, z)].members[kind]);
    }
}

bool ColliderIndex::Near(const Aabb& region, Kinds kinds, std::vector<Collider*>& out) {
    out.clear();
    const Range r = RangeOf(region);
    if (r.count() > kMaxQueryCells || r.count() > static_cast<int64_t>(size())) return false;
    if (++query_ == 0) {
        // The stamp wrapped around: clear it so no old stamp reads as this query's.
        std::fill(stamp_.begin(), stamp_.end(), 0);
        query_ = 1;
    }
    found_.clear();
    auto visit = [&](uint32_t slot) {
        if (stamp_[slot] == query_) return;
        stamp_[slot] = query_;
        found_.push_back({entries_[slot].serial, entries_[slot].collider});
    };
    const int kindCount = kinds == Kinds::All ? 2 : 1;
    // Each list is in creation order already: only the lists put together need sorting.
    int lists = 0;
    auto visitList = [&](const std::vector<Member>& list) {
        if (list.empty()) return;
        ++lists;
        for (const Member& m : list) visit(m.slot);
    };
    for (int kind = 0; kind < kindCount; ++kind) visitList(large_[kind]);
    for (int32_t x = r.x0; x <= r.x1; ++x)
        for (int32_t z = r.z0; z <= r.z1; ++z) {
            auto it = cells_.find(Key(x, z));
            if (it == cells_.end()) continue;
            for (int kind = 0; kind < kindCount; ++kind) visitList(it->second.members[kind]);
        }
    // Callers want creation order. Lists put together are runs in order, which insertion sort takes in
    // near-linear time while they are short.
    if (lists <= 1) {
        // One list: in order already.
    } else if (found_.size() > 32) {
        std::sort(found_.begin(), found_.end(),
                  [](const Found& a, const Found& b) { return a.serial < b.serial; });
    } else {
        for (size_t i = 1; i < found_.size(); ++i) {
            Found f = found_[i];
            size_t j = i;
            for (; j > 0 && found_[j - 1].serial > f.serial; --j) found_[j] = found_[j - 1];
            found_[j] = f;
        }
    }
    out.reserve(found_.size());
    for (const Found& f : found_) out.push_back(f.collider);
    return true;
}

}  // namespace platform
