#pragma once
// Spreads overhead labels apart on the canvas so that none covers another: each label in turn keeps
// its place when it can, else rises just above whatever is in its way. Labels only ever move up,
// and they are settled in the order the caller gives, which must not change from frame to frame (the
// order the bars were made in): then two labels that meet keep the same one on top while their
// monsters shuffle about, instead of trading places every frame.

#include <vector>

namespace kaltor {

// An axis-aligned box in canvas units (y up).
struct CanvasBox {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    float height() const { return maxY - minY; }
};

class LabelSpreader {
public:
    // How far each of `labels` must rise so that no two of them and none of them and a box of
    // `keepClear` come closer than `gap`. Boxes to keep clear of never move; labels already closer
    // to one than `gap` rise as well. The answer holds until the next call.
    const std::vector<float>& Spread(const std::vector<CanvasBox>& labels,
                                     const std::vector<CanvasBox>& keepClear, float gap);

private:
    void Settle(const CanvasBox& box);
    float LowestClearBottom(const CanvasBox& box, float gap) const;

    std::vector<CanvasBox> settled_;  // by their bottom edge, lowest first
    float tallest_ = 0;
    std::vector<float> rises_;
};

}  // namespace kaltor
