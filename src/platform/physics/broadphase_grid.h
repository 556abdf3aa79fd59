#pragma once
// A uniform grid over the ground plane (x, z), rebuilt from scratch at every fixed step: entries go
// into every cell their bounds touch, and a query visits each entry near its bounds once. Heights
// are not binned, since play is spread over the ground, not stacked.
//
// The cells live in one array grouped by cell (with an open-addressing index of where each cell
// starts) rather than a hash map of lists, so a rebuild allocates nothing once the arrays have grown,
// and the world may be unbounded. Entries inserted in ascending id order (as the world inserts them)
// are grouped by a counting pass, so a rebuild costs time in proportion to the entries, not n log n.

#include "platform/physics/shapes.h"

#include <cstdint>
#include <vector>

namespace platform {

class BroadphaseGrid {
public:
    // Entries covering more cells than this go on a list every query visits, so one huge collider
    // (a floor, a room-sized trigger) costs one entry instead of thousands.
    static constexpr int64_t kMaxCellsPerEntry = 64;

    // Empties the grid, keeping its memory.
    void Reset(float cellSize);
    void Insert(uint32_t id, const Aabb& bounds);
    // Sorts the cells; call once after the inserts, before querying.
    void Build();

    // Calls visit(id) once for every entry whose cells touch `bounds`, in ascending id order. The
    // caller still tests the bounds themselves: a shared cell does not mean an overlap.
    template <class F>
    void Query(const Aabb& bounds, F&& visit) {
        Gather(bounds);
        for (uint32_t id : found_) visit(id);
    }

    float cellSize() const { return cellSize_; }
    size_t entryCount() const { return ids_; }

private:
    struct Cell {
        uint64_t key;
        uint32_t id;
        friend bool operator<(const Cell& a, const Cell& b) {
            return a.key != b.key ? a.key < b.key : a.id < b.id;
        }
    };
    struct CellRange {
        int32_t x0, z0, x1, z1;
        int64_t count() const { return (int64_t(x1) - x0 + 1) * (int64_t(z1) - z0 + 1); }
    };

    CellRange RangeOf(const Aabb& bounds) const;
    static uint64_t Key(int32_t x, int32_t z) { return uint64_t(uint32_t(x)) << 32 | uint32_t(z); }
    void Gather(const Aabb& bounds);
    void Visit(uint32_t id);
    // Position in cells_ of the first entry of the cell, or cells_.size() when the cell is empty.
    size_t FindCell(uint64_t key) const;

    float cellSize_ = 4.0f;
    float inverseCell_ = 0.25f;
    size_t ids_ = 0;
    uint32_t maxId_ = 0;
    std::vector<Cell> cells_;
    struct Slot {
        uint64_t key;
        uint32_t first;  // UINT32_MAX marks an empty slot
        uint32_t fill;   // while grouping: how many entries the cell has, then where the next one goes
    };
    void GroupByCell();
    void SortByCell();
    size_t IndexSizeFor(size_t entries) const;
    std::vector<Slot> index_;  // size is a power of two
    bool ascending_ = true;    // every id inserted since the reset was above the one before
    uint32_t lastId_ = 0;
    std::vector<Cell> grouped_;
    std::vector<uint32_t> slotOf_;
    std::vector<uint32_t> large_;
    std::vector<uint32_t> all_;
    // Query scratch: the stamp marks entries already found by the current query.
    std::vector<uint32_t> stamp_;
    uint32_t query_ = 0;
    std::vector<uint32_t> found_;
};

}  // namespace platform
