#include "platform/physics/broadphase_grid.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Far beyond any level, and small enough that cell counts never overflow.
constexpr float kCellLimit = 1 << 28;

int32_t CellOf(float coordinate, float inverseCell) {
    // Floor by hand: without SSE4.1 std::floor is a library call, and this runs four times per entry.
    float c = std::clamp(coordinate * inverseCell, -kCellLimit, kCellLimit);
    int32_t i = static_cast<int32_t>(c);
    return c < static_cast<float>(i) ? i - 1 : i;
}

uint64_t Mix(uint64_t key) {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdull;
    key ^= key >> 33;
    return key;
}

// Callers want ascending ids; a query finds a handful, where insertion sort is quickest.
void SortSmall(std::vector<uint32_t>& v) {
    if (v.size() > 32) {
        std::sort(v.begin(), v.end());
        return;
    }
    for (size_t i = 1; i < v.size(); ++i) {
        uint32_t x = v[i];
        size_t j = i;
        for (; j > 0 && v[j - 1] > x; --j) v[j] = v[j - 1];
        v[j] = x;
    }
}
}  // namespace

void BroadphaseGrid::Reset(float cellSize) {
    cellSize_ = cellSize > 0 && std::isfinite(cellSize) ? cellSize : 4.0f;
    inverseCell_ = 1.0f / cellSize_;
    ids_ = 0;
    maxId_ = 0;
    ascending_ = true;
    lastId_ = 0;
    cells_.clear();
    large_.clear();
    all_.clear();
}

BroadphaseGrid::CellRange BroadphaseGrid::RangeOf(const Aabb& b) const {
    return {CellOf(b.min.x, inverseCell_), CellOf(b.min.z, inverseCell_), CellOf(b.max.x, inverseCell_),
            CellOf(b.max.z, inverseCell_)};
}

void BroadphaseGrid::Insert(uint32_t id, const Aabb& bounds) {
    if (ids_ > 0 && id <= lastId_) ascending_ = false;
    lastId_ = id;
    ++ids_;
    maxId_ = std::max(maxId_, id);
    all_.push_back(id);
    CellRange r = RangeOf(bounds);
    if (r.count() > kMaxCellsPerEntry) {
        large_.push_back(id);
        return;
    }
    for (int32_t x = r.x0; x <= r.x1; ++x)
        for (int32_t z = r.z0; z <= r.z1; ++z) cells_.push_back({Key(x, z), id});
}

void BroadphaseGrid::Build() {
    if (stamp_.size() <= maxId_) stamp_.resize(size_t(maxId_) + 1, 0);
    if (ascending_) {
        // Already in id order, and a stable grouping keeps that order within every cell.
        GroupByCell();
        return;
    }
    std::sort(large_.begin(), large_.end());
    std::sort(all_.begin(), all_.end());
    SortByCell();
}

size_t BroadphaseGrid::IndexSizeFor(size_t entries) const {
    size_t size = 16;
    while (size < entries * 2) size *= 2;
    return size;
}

void BroadphaseGrid::SortByCell() {
    std::sort(cells_.begin(), cells_.end());
    index_.assign(IndexSizeFor(cells_.size()), Slot{0, UINT32_MAX, 0});
    const size_t mask = index_.size() - 1;
    for (size_t i = 0; i < cells_.size(); ++i) {
        if (i > 0 && cells_[i - 1].key == cells_[i].key) continue;
        size_t at = Mix(cells_[i].key) & mask;
        while (index_[at].first != UINT32_MAX) at = (at + 1) & mask;
        index_[at] = {cells_[i].key, static_cast<uint32_t>(i), 0};
    }
}

void BroadphaseGrid::GroupByCell() {
    // Count the entries of every cell, give each cell its stretch of the array, then place the
    // entries in insertion order: three linear passes instead of a sort.
    index_.assign(IndexSizeFor(cells_.size()), Slot{0, UINT32_MAX, 0});
    const size_t mask = index_.size() - 1;
    slotOf_.resize(cells_.size());
    for (size_t i = 0; i < cells_.size(); ++i) {
        const uint64_t key = cells_[i].key;
        size_t at = Mix(key) & mask;
        while (index_[at].first != UINT32_MAX && index_[at].key != key) at = (at + 1) & mask;
        if (index_[at].first == UINT32_MAX) index_[at] = {key, 0, 0};
        ++index_[at].fill;
        slotOf_[i] = static_cast<uint32_t>(at);
    }
    uint32_t next = 0;
    for (Slot& slot : index_) {
        if (slot.first == UINT32_MAX) continue;
        slot.first = next;
        next += slot.fill;
        slot.fill = slot.first;
    }
    grouped_.resize(cells_.size());
    for (size_t i = 0; i < cells_.size(); ++i) grouped_[index_[slotOf_[i]].fill++] = cells_[i];
    cells_.swap(grouped_);
}

size_t BroadphaseGrid::FindCell(uint64_t key) const {
    const size_t mask = index_.size() - 1;
    for (size_t at = Mix(key) & mask;; at = (at + 1) & mask) {
        const Slot& slot = index_[at];
        if (slot.first == UINT32_MAX) return cells_.size();
        if (slot.key == key) return slot.first;
    }
}

void BroadphaseGrid::Visit(uint32_t id) {
    if (stamp_[id] == query_) return;
    stamp_[id] = query_;
    found_.push_back(id);
}

void BroadphaseGrid::Gather(const Aabb& bounds) {
    found_.clear();
    if (ids_ == 0) return;
    if (++query_ == 0) {
        // The stamp wrapped around: clear it so no old stamp reads as this query's.
        std::fill(stamp_.begin(), stamp_.end(), 0);
        query_ = 1;
    }
    CellRange r = RangeOf(bounds);
    // A query wider than the grid holds entries is cheaper as a visit of everything.
    if (r.count() > static_cast<int64_t>(ids_) || r.count() > kMaxCellsPerEntry * 16) {
        found_ = all_;
        return;
    }
    for (uint32_t id : large_) Visit(id);
    for (int32_t x = r.x0; x <= r.x1; ++x)
        for (int32_t z = r.z0; z <= r.z1; ++z) {
            uint64_t key = Key(x, z);
            for (size_t i = FindCell(key); i < cells_.size() && cells_[i].key == key; ++i)
                Visit(cells_[i].id);
        }
    SortSmall(found_);
}

}  // namespace platform
