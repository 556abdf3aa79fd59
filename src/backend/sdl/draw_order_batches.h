#pragma once
// Gathers drawn pieces into as few batches as their draw order allows, for the UI and for the
// sprites and texts standing in the world. A piece joins the latest batch of its state unless
// something in a batch after that one overlaps it on the screen: then it must be drawn after
// that, and starts a batch at the end. Every pixel still sees its pieces in list order, so blending
// gives the same colours, while a list whose kinds alternate (a panel, an icon and a label per
// button; an icon and a count per pickup) costs a few draw calls instead of one per piece.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace kaltor::sdl {

// A piece's box on the screen, in pixels (or in any units an increasing map takes to pixels).
struct PieceBox {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// `margin` widens the test: boxes that merely touch, or whose edges fall within the same pixel,
// count as overlapping, so no pixel two pieces could share is ever drawn out of order.
inline bool BoxesOverlap(const PieceBox& a, const PieceBox& b, float margin) {
    return a.minX <= b.maxX + margin && b.minX <= a.maxX + margin && a.minY <= b.maxY + margin &&
           b.minY <= a.maxY + margin;
}

// The batches in drawing order, each the indices of its pieces in list order. `stateOf(i)` and
// `boxOf(i)` describe piece i of `count`; `same(a, b)` tells whether two states may share a batch.
template <class StateOf, class BoxOf, class Same>
std::vector<std::vector<size_t>> GatherInDrawOrder(size_t count, StateOf stateOf, BoxOf boxOf, Same same,
                                                   float margin) {
    struct Group {
        size_t first;  // its first piece, whose state the batch has
        std::vector<size_t> pieces;
        PieceBox box;  // around all of them, to pass a batch by with one test
    };
    std::vector<Group> groups;
    for (size_t i = 0; i < count; ++i) {
        const PieceBox box = boxOf(i);
        Group* join = nullptr;
        for (size_t g = groups.size(); g-- > 0;) {
            if (same(stateOf(groups[g].first), stateOf(i))) {
                join = &groups[g];
                break;
            }
            if (BoxesOverlap(groups[g].box, box, margin) &&
                std::any_of(groups[g].pieces.begin(), groups[g].pieces.end(),
                            [&](size_t other) { return BoxesOverlap(boxOf(other), box, margin); }))
                break;
        }
        if (!join) join = &groups.emplace_back(Group{i, {}, box});
        join->pieces.push_back(i);
        join->box.minX = std::min(join->box.minX, box.minX);
        join->box.minY = std::min(join->box.minY, box.minY);
        join->box.maxX = std::max(join->box.maxX, box.maxX);
        join->box.maxY = std::max(join->box.maxY, box.maxY);
    }
    std::vector<std::vector<size_t>> batches;
    batches.reserve(groups.size());
    for (Group& g : groups) batches.push_back(std::move(g.pieces));
    return batches;
}

}  // namespace kaltor::sdl
