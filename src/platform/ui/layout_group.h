#pragma once
// Layout groups place their node's active children (those with a RectTransform and not set to
// ignore layout) in a row, a column or a grid. They pin each child's anchors to the group's top-left
// corner and set its position, and its size on the axes the group controls. The UI system rebuilds
// layouts before hit testing and before the draw list whenever their inputs changed (children
// added, removed, (de)activated, resized or reordered; the group's own size or settings).

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_geometry.h"

#include <vector>

namespace platform {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// Gives a node a preferred size for the layout it is in, or takes it out of the layout.
class LayoutElement : public Component {
protected:
    bool TicksEveryFrame() const override { return false; }  // nothing of it runs per frame

public:
    float preferredWidth = -1;  // negative: not set
    float preferredHeight = -1;
    bool ignoreLayout = false;
};

class LayoutGroup : public Component {
protected:
    bool TicksEveryFrame() const override { return false; }  // nothing of it runs per frame

public:
    LayoutGroup();
    ~LayoutGroup() override;

    RectOffset padding;
    UiAlignment childAlignment = UiAlignment::UpperLeft;

    // The size of the children as laid out, with padding: what a ContentSizeFitter gives the node.
    virtual Vec2 PreferredSize() const = 0;
    // Places the children in the node's current rect.
    virtual void PlaceChildren() = 0;
    // Forces the next rebuild even when nothing it looks at changed.
    void SetDirty() { signature_.clear(); }

    std::vector<RectTransform*> LayoutChildren() const;

protected:
    // The settings that change the result, for change detection.
    virtual void AppendSettings(std::vector<double>& out) const;
    // Pins a child to the group's top-left corner at `topLeft` (x right, y down from that corner).
    static void Place(RectTransform& child, Vec2 topLeft, Vec2 size);

private:
    friend class LayoutRebuilder;
    friend class LayoutSignature;
    std::vector<double> signature_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    // A controlled axis: along the row or column each child gets its preferred size; across it,
    // the inner size of the group.
    bool controlChildWidth = false;
    bool controlChildHeight = false;

    Vec2 PreferredSize() const override;
    void PlaceChildren() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void AppendSettings(std::vector<double>& out) const override;

private:
    Vec2 ChildSize(RectTransform& child) const;
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Fills rows left to right, top to bottom, with cells of one size (the children take that size).
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vec2 cellSize{100.0f};
    Vec2 spacing{0.0f};
    Constraint constraint = Constraint::Flexible;  // Flexible: as many columns as the width holds
    int constraintCount = 2;

    Vec2 PreferredSize() const override;
    void PlaceChildren() override;
    int ColumnCount(size_t childCount) const;

protected:
    void AppendSettings(std::vector<double>& out) const override;
};

// Sizes its node to what it holds: the preferred size of its layout group, or of its Text.
class ContentSizeFitter : public Component {
protected:
    bool TicksEveryFrame() const override { return false; }  // nothing of it runs per frame

public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::PreferredSize;

    ContentSizeFitter();
    ~ContentSizeFitter() override;

    void Fit();

private:
    friend class LayoutRebuilder;
    std::vector<double> signature_;
};

// The preferred size of a node for the layout it is in: its LayoutElement's values where set,
// else its layout group's or Text's preferred size, else its current size.
Vec2 PreferredSizeOf(RectTransform& node);

class LayoutRebuilder {
public:
    // Fits sizes bottom-up and places children top-down in the subtree of `root`, at once.
    static void ForceRebuild(RectTransform& root);
    // Rebuilds the tree under `root` (any object) when an input of one of its layouts changed since
    // its last rebuild; true when it did.
    static bool RebuildIfChanged(GameObject& root);

private:
    static void Rebuild(GameObject& root);
    static bool Changed(GameObject& root);
    static void Remember(GameObject& root);
};

}  // namespace platform
