#pragma once
// Where the colliders of a world are, on a uniform grid over the ground plane (x, z), kept between
// steps and queries. A collider is re-read only after it was told its shape may have changed (its
// transform chain moved, a size was set) and moved to other cells only when its cells changed, so
// walls and things at rest cost nothing however often the world asks.
//
// Each collider is binned by its bounds together with its object's position, so one index answers
// both shape queries and "which objects stand near here". Heights are not binned. A collider
// spanning more than kMaxCellsPerEntry cells (a floor, a room-sized zone) goes on a list every query
// visits instead of filling thousands of cells.

#include "platform/physics/shapes.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform {

class Collider;

// The largest of |x|, |y|, |z|: how far float rounding near a point may reach.
inline float LargestMagnitude(const Vec3& v) {
    const Vec3 a = glm::abs(v);
    return a.x > a.y ? (a.x > a.z ? a.x : a.z) : (a.y > a.z ? a.y : a.z);
}

class ColliderIndex {
public:
    static constexpr int64_t kMaxCellsPerEntry = 64;

    // Changing the cell size re-bins every collider at the next Refresh.
    void SetCellSize(float cellSize);
    float cellSize() const { return cellSize_; }

    // Starts keeping the collider; it is read at the next Refresh. Returns its slot.
    uint32_t Add(Collider& collider);
    // Stops keeping it, at once: no later answer names it.
    void Remove(uint32_t slot);
    // The collider's shape or position may have changed: read it again at the next Refresh.
    void Changed(uint32_t slot);
    // Reads again every collider that changed and moves it to its new cells.
    void Refresh();
    bool stale() const { return !dirty_.empty(); }

    // The colliders whose binned region may touch `region`, in creation order, into `out`: solids
    // and triggers, or solids only (a trigger's own search, a character's blockers). Returns false
    // (leaving `out` empty) when the region covers so many cells that a visit of every collider is
    // cheaper; the caller then visits them all. Call Refresh first.
    enum class Kinds : uint8_t { All, SolidsOnly };
    bool Near(const Aabb& region, Kinds kinds, std::vector<Collider*>& out);

    // The step's trigger pass, for the trigger in `slot`: the solids whose shapes overlapped its own
    // when it was last kept, in creation order, or null once anything in its cells (itself included)
    // was added, removed or re-read since. Who is alive, on which layer, is for the caller to check.
    const std::vector<Collider*>* KeptTouching(uint32_t slot) const;
    // Keeps `touching` (every solid over the cells of `bounds`) for the trigger in `slot`; a region
    // too wide to watch cell by cell is not kept.
    void KeepTouching(uint32_t slot, const Aabb& bounds, const std::vector<Collider*>& touching);

    // Colliders whose last reading gave a shape that is not finite (left out of every shape test).
    const std::vector<uint32_t>& nonFinite() const { return nonFinite_; }
    Collider* collider(uint32_t slot) const { return entries_[slot].collider; }
    size_t size() const { return entries_.size() - free_.size(); }

private:
    struct Range {
        int32_t x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // empty by default
        int64_t count() const {
            return x1 < x0 || z1 < z0 ? 0 : (int64_t(x1) - x0 + 1) * (int64_t(z1) - z0 + 1);
        }
        friend bool operator==(const Range&, const Range&) = default;
    };
    enum class Binned : uint8_t { No, InCells, Large };
    struct Entry {
        Collider* collider = nullptr;  // null while the slot is free
        uint64_t serial = 0;
        Range cells;
        Binned binned = Binned::No;
        bool dirty = false;
        bool nonFinite = false;
        // What the last reading gave, so a re-read that finds it where it was changes nothing.
        WorldShape shape;
        Vec3 position{0.0f};
        bool trigger = false;  // kept solids leave triggers out, so turning into one is a change too
        bool binnedAsTrigger = false;
    };

    Range RangeOf(const Aabb& bounds) const;
    static uint64_t Key(int32_t x, int32_t z) { return uint64_t(uint32_t(x)) << 32 | uint32_t(z); }
    void Unbin(uint32_t slot);
    void Bin(uint32_t slot, const Range& cells, Binned binned);
    void Read(uint32_t slot);
    void SetNonFinite(uint32_t slot, bool nonFinite);

    struct Member {
        uint64_t serial;
        uint32_t slot;
    };
    // Solids and triggers are listed apart, since most searches want solids only.
    struct Cell {
        std::vector<Member> members[2];  // solids, triggers; in creation order, so one list needs no sort
        uint64_t changed = 0;            // clock_ at the last entry added, removed or re-read here
    };
    // What a trigger touched when it was last kept; the cells it covered are held by address (a
    // cell, once made, stays where it is for the index's life).
    struct Kept {
        bool valid = false;
        uint64_t at = 0;
        std::vector<const Cell*> cells;
        std::vector<Collider*> touching;
    };
    void MarkChanged(const Entry& e);

    float cellSize_ = 4.0f;
    float inverseCell_ = 0.25f;
    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> dirty_;
    std::vector<uint32_t> nonFinite_;
    // Cells keep their lists once made (emptied, not erased), so a thing walking back and forth
    // allocates nothing.
    std::unordered_map<uint64_t, Cell> cells_;
    std::vector<Member> large_[2];  // solids, triggers; in creation order
    uint64_t clock_ = 0;
    uint64_t largeChanged_ = 0;
    std::vector<Kept> kept_;  // by slot
    // Query scratch: the stamp marks slots already found by the current query.
    std::vector<uint32_t> stamp_;
    uint32_t query_ = 0;
    struct Found {
        uint64_t serial;
        Collider* collider;
    };
    std::vector<Found> found_;
};

}  // namespace platform
