#pragma once
// Keeps the loot labels over the monsters' bars from covering one another and the boss points'
// countdowns. Once a frame, after every bar has been placed over its monster, each label goes back
// to its own place on its bar and is then lifted just as far as it must be (label_spreading.h), in
// the order the bars were made. Only the labels move; the bars stay over their monsters.

#include "ui/bars/label_spreading.h"

#include "platform/math.h"
#include "platform/scene/handle.h"

#include <string>
#include <vector>

namespace platform {
class Engine;
class RectTransform;
class Text;
class TextMeasurer;
class TextMesh;
}  // namespace platform

namespace kaltor {

class LifeBar;

// The space kept between two labels, and between a label and a countdown, in canvas units.
inline constexpr float kLootLabelGap = 2;

class LootLabelSpacing {
public:
    // A bar whose loot label (LifeBar::LootLabel) takes part whenever it is shown. Call it once the
    // bar is made, while its label still stands where its template put it: that is its place.
    void Track(LifeBar& bar);
    // A world text the labels keep clear of while it is shown (a boss point's countdown). Tracking
    // one twice changes nothing.
    void KeepClearOf(platform::TextMesh& text);

    // The pass; `onCanvas` is any node under the canvas the bars are on.
    void Run(const platform::RectTransform& onCanvas);

    size_t trackedLabels() const { return entries_.size(); }

private:
    struct Entry {
        platform::Ref<LifeBar> bar;
        platform::Vec2 place{0.0f};  // the label's anchoredPosition on its bar
        // The size its text was last measured at, and for what.
        std::string measuredText;
        float measuredFontSize = -1;
        const platform::TextMeasurer* measuredWith = nullptr;
        platform::Vec2 measured{0.0f};
    };
    struct Shown {
        platform::RectTransform* node;
        platform::Vec2 pivot;  // on the canvas, before rising
    };

    platform::Vec2 MeasuredSize(Entry& entry, const platform::Text& label);

    std::vector<Entry> entries_;  // in the order the bars were made
    std::vector<platform::Ref<platform::TextMesh>> keepClearOf_;
    LabelSpreader spreader_;
    std::vector<CanvasBox> labelBoxes_, keepClearBoxes_;
    std::vector<Shown> shown_;
};

}  // namespace kaltor
