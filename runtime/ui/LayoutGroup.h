#pragma once
// Layout containers that place their children in a row, a column or a grid, and the
// fitter that sizes an object to its content.
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/render/TextLayout.h"

namespace rt {

// Anything the layout pass runs before drawing (and tests may run directly).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayout() = 0;
};

// Per-child overrides of what the layout sees.
class LayoutElement : public Component {
    RT_COMPONENT(LayoutElement)
public:
    bool ignoreLayout = false;
    float preferredWidth = -1;  // below 0: not set
    float preferredHeight = -1;
    void Serialize(Fields& fields) override;
};

// Preferred size of an object: its LayoutElement, its layout group's content, its text,
// or its current size, in that order.
Vec2 PreferredSizeOf(GameObject* object);

// Common fields of the row and column groups.
class LayoutGroup : public Component, public ILayoutController {
public:
    std::vector<int> padding{0, 0, 0, 0};  // left, right, top, bottom
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    // Active children that take part, in sibling order.
    std::vector<GameObject*> LayoutChildren() const;
    virtual Vec2 PreferredSize() = 0;
    void Serialize(Fields& fields) override;

protected:
    float Pad(int i) const {
        return i < static_cast<int>(padding.size()) ? static_cast<float>(padding[static_cast<size_t>(i)])
                                                    : 0.0f;
    }
    // Places a child with its top-left corner at (x, y) below the parent's top-left.
    static void PlaceChild(GameObject* child, float x, float y, float width, float height);
    // Lays out along x (horizontal) or y.
    void LayoutAlong(bool horizontal);
    Vec2 PreferredAlong(bool horizontal);
};

// Children side by side, left to right.
class HorizontalLayoutGroup : public LayoutGroup {
    RT_COMPONENT(HorizontalLayoutGroup)
public:
    void SetLayout() override { LayoutAlong(true); }
    Vec2 PreferredSize() override { return PreferredAlong(true); }
};

// Children one under another, top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
    RT_COMPONENT(VerticalLayoutGroup)
public:
    void SetLayout() override { LayoutAlong(false); }
    Vec2 PreferredSize() override { return PreferredAlong(false); }
};

// Children in cells of one size, row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
    RT_COMPONENT(GridLayoutGroup)
public:
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
    Vec2 cellSize{100, 100};
    Vec2 cellSpacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Columns and rows for `count` children at the current width.
    void GridShape(int count, int& columns, int& rows) const;
    void SetLayout() override;
    Vec2 PreferredSize() override;
    void Serialize(Fields& fields) override;
};

// Sizes its object to the preferred size of its content on the chosen axes.
class ContentSizeFitter : public Component, public ILayoutController {
    RT_COMPONENT(ContentSizeFitter)
public:
    enum class FitMode { Unconstrained = 0, PreferredSize = 2 };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void SetLayout() override;
    void Serialize(Fields& fields) override;
};

}  // namespace rt
