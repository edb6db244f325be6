/*
 * Measures objects and arranges children in a row, a column or a grid, or fits an object to its
 * content. Measuring and placing are separate: PreferredSizeOf asks a nested group for its
 * PreferredSize, which measures that group's children in turn, and none of this moves anything.
 * Placing runs through PlaceChild, which overwrites a child's anchors, size and position. Those
 * written sizes are what later measurements fall back on when a child has no preference or content
 * of its own.
 */
#include "runtime/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/GameObject.h"
#include "runtime/core/Serialization.h"
#include "runtime/ui/Text.h"

namespace rt {

void LayoutElement::Serialize(Fields& f) {
    f("ignoreLayout", ignoreLayout);
    f("preferredWidth", preferredWidth);
    f("preferredHeight", preferredHeight);
}

// Each axis is decided separately: a LayoutElement value of 0 or more wins, then the content of a
// group or text, then the current size. An element with width 120 and height -1 on a text
// measuring 80x30 gives 120x30.
Vec2 PreferredSizeOf(GameObject* o) {
    Vec2 size = o->transform()->size();
    bool haveW = false, haveH = false;
    if (auto* e = o->GetComponent<LayoutElement>(); e && e->enabled()) {
        if (e->preferredWidth >= 0) {
            size.x = e->preferredWidth;
            haveW = true;
        }
        if (e->preferredHeight >= 0) {
            size.y = e->preferredHeight;
            haveH = true;
        }
    }
    // With both axes fixed the content need not be measured, which spares a walk through a nested
    // group.
    if (haveW && haveH) return size;
    Vec2 content = size;
    bool haveContent = false;
    // A group takes precedence over a text on the same object; a disabled group is passed over and
    // the text is tried.
    if (auto* g = o->GetComponent<LayoutGroup>(); g && g->enabled()) {
        content = g->PreferredSize();
        haveContent = true;
    } else if (auto* t = o->GetComponent<Text>(); t && t->enabled()) {
        content = {t->preferredWidth(), t->preferredHeight()};
        haveContent = true;
    }
    if (haveContent) {
        if (!haveW) size.x = content.x;
        if (!haveH) size.y = content.y;
    }
    return size;
}

void LayoutGroup::Serialize(Fields& f) {
    f("padding", padding);
    f("spacing", spacing);
    f("childAlignment", childAlignment);
    f("childControlWidth", childControlWidth);
    f("childControlHeight", childControlHeight);
    f("childForceExpandWidth", childForceExpandWidth);
    f("childForceExpandHeight", childForceExpandHeight);
}

std::vector<GameObject*> LayoutGroup::LayoutChildren() const {
    std::vector<GameObject*> out;
    for (const auto& c : gameObject()->children()) {
        // Uses the child's own flag, not the hierarchy's, so a group can be measured while one of
        // its parents is inactive.
        if (!c->activeSelf()) continue;
        if (auto* e = c->GetComponent<LayoutElement>(); e && e->enabled() && e->ignoreLayout) continue;
        // The pointers are borrowed from the object tree, so the list must not outlive a change to
        // the children.
        out.push_back(c.get());
    }
    return out;
}

// Takes x and y as the distance from the parent's top left corner to the child's, with y growing
// downwards. Both anchors sit on that corner, which makes sizeDelta the actual size. With y 10,
// height 40 and pivot 0.5, the anchored y is -10 - 20 = -30.
void LayoutGroup::PlaceChild(GameObject* child, float x, float y, float width, float height) {
    RectTransform* t = child->transform();
    t->anchorMin = {0, 1};
    t->anchorMax = {0, 1};
    t->sizeDelta = {width, height};
    t->anchoredPosition = {x + width * t->pivot.x, -y - height * (1 - t->pivot.y)};
}

// Lengths add up along the axis and the largest child counts across it. Three children 50 wide
// with spacing 10 and side padding of 5 each need 150 + 20 + 10 = 180.
Vec2 LayoutGroup::PreferredAlong(bool horizontal) {
    float along = 0, across = 0;
    const auto kids = LayoutChildren();
    for (GameObject* c : kids) {
        const Vec2 p = PreferredSizeOf(c);
        along += horizontal ? p.x : p.y;
        across = std::max(across, horizontal ? p.y : p.x);
    }
    // The check keeps the unsigned count from wrapping at zero children; an empty group measures
    // as its padding.
    if (!kids.empty()) along += spacing * static_cast<float>(kids.size() - 1);
    const float padX = Pad(0) + Pad(1), padY = Pad(2) + Pad(3);
    return horizontal ? Vec2{along + padX, across + padY} : Vec2{across + padX, along + padY};
}

void LayoutGroup::LayoutAlong(bool horizontal) {
    const auto kids = LayoutChildren();
    // The code below subtracts one from the count and divides by it, so it needs at least one
    // child.
    if (kids.empty()) return;
    const Vec2 size = transform()->size();
    const float innerW = size.x - Pad(0) - Pad(1), innerH = size.y - Pad(2) - Pad(3);
    const float innerAlong = horizontal ? innerW : innerH, innerAcross = horizontal ? innerH : innerW;
    const bool controlAlong = horizontal ? childControlWidth : childControlHeight;
    const bool controlAcross = horizontal ? childControlHeight : childControlWidth;
    const bool expandAlong = horizontal ? childForceExpandWidth : childForceExpandHeight;
    const bool expandAcross = horizontal ? childForceExpandHeight : childForceExpandWidth;

    // Step 1. Each child's length along the axis; with force-expand the leftover is shared.
    std::vector<float> len(kids.size()), slot(kids.size());
    float total = spacing * static_cast<float>(kids.size() - 1);
    for (size_t i = 0; i < kids.size(); ++i) {
        const Vec2 own = kids[i]->transform()->size();
        // An axis the group doesn't control keeps the child's present size, and the group decides
        // just the position.
        const Vec2 pref = controlAlong ? PreferredSizeOf(kids[i]) : own;
        len[i] = horizontal ? pref.x : pref.y;
        total += len[i];
    }
    // Two children of 50 and 100 with spacing 10 in 300 use 160, so each slot gains 70 and they
    // become 120 and 170. The leftover is floored at zero, so children that don't fit overflow
    // instead of shrinking.
    const float extra =
        expandAlong ? std::max(0.0f, innerAlong - total) / static_cast<float>(kids.size()) : 0.0f;
    for (size_t i = 0; i < kids.size(); ++i) {
        slot[i] = len[i] + extra;
        // A controlled child grows to fill its slot; otherwise it keeps its length and is aligned
        // inside the slot in step 3.
        if (controlAlong) len[i] = slot[i];
    }
    const float used = total + extra * static_cast<float>(kids.size());

    // Step 2. Where the block starts, by the alignment along the axis.
    const int anchor = static_cast<int>(childAlignment);
    // The alignment counts left to right, then top to bottom in rows of three. Value 5 is column 2
    // and row 1, giving fractions of 1 horizontally and 0.5 vertically.
    const float alongFrac =
        horizontal ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
    const float acrossFrac =
        horizontal ? static_cast<float>(anchor / 3) * 0.5f : static_cast<float>(anchor % 3) * 0.5f;
    // When the block is longer than the inside, the offset turns negative: 140 in 100, centred,
    // starts 20 before the padding edge and overhangs equally on both sides.
    float pos = (horizontal ? Pad(0) : Pad(2)) + (innerAlong - used) * alongFrac;

    // Step 3. Place each child in its slot; across the axis it is stretched or aligned.
    for (size_t i = 0; i < kids.size(); ++i) {
        // Read before PlaceChild overwrites this child's size.
        const Vec2 own = kids[i]->transform()->size();
        float across = horizontal ? own.y : own.x;
        if (controlAcross) {
            const Vec2 pref = PreferredSizeOf(kids[i]);
            // Stretching across needs control of that axis too; force-expand alone leaves the
            // child at its own size, aligned.
            across = expandAcross ? innerAcross : (horizontal ? pref.y : pref.x);
        }
        const float acrossPos = (horizontal ? Pad(2) : Pad(0)) + (innerAcross - across) * acrossFrac;
        const float within = (slot[i] - len[i]) * alongFrac;
        if (horizontal) {
            PlaceChild(kids[i], pos + within, acrossPos, len[i], across);
        } else {
            PlaceChild(kids[i], acrossPos, pos + within, across, len[i]);
        }
        // Advances by the slot, not by the child's length, so uncontrolled children stay evenly
        // spread.
        pos += slot[i] + spacing;
    }
}

void GridLayoutGroup::Serialize(Fields& f) {
    LayoutGroup::Serialize(f);
    f("cellSize", cellSize);
    f("cellSpacing", cellSpacing);
    f("constraint", constraint);
    f("constraintCount", constraintCount);
}

void GridLayoutGroup::GridShape(int count, int& columns, int& rows) const {
    const float innerW = transform()->size().x - Pad(0) - Pad(1);
    // At least 1, because it divides the count below.
    const int k = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        columns = k;
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up so all children fit in the given rows: 7 children in 3 rows need 3 columns.
        columns = std::max(1, (count + k - 1) / k);
    } else {
        const float step = cellSize.x + cellSpacing.x;
        // n columns need n cells and n - 1 gaps, so one gap is added to the width before dividing:
        // 320 wide with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small addend keeps
        // rounding from losing a column that fits exactly. This reads the current width, so the
        // width must be settled first.
        columns = step > 0
                      ? std::max(1, static_cast<int>(std::floor((innerW + cellSpacing.x + 0.001f) / step)))
                      : 1;
    }
    // Not more columns than children, so a single short row is measured and aligned by its real
    // width: 3 children under a fixed count of 5 give 3 columns.
    columns = std::max(1, std::min(columns, std::max(1, count)));
    rows = count > 0 ? (count + columns - 1) / columns : 0;
}

// Derived from the cell size and count alone; the children's own sizes play no part. With no
// children it is one cell wide and has no height beyond the padding.
Vec2 GridLayoutGroup::PreferredSize() {
    const int n = static_cast<int>(LayoutChildren().size());
    int cols = 1, rows = 0;
    GridShape(n, cols, rows);
    const float w =
        static_cast<float>(cols) * cellSize.x + static_cast<float>(std::max(0, cols - 1)) * cellSpacing.x;
    const float h =
        static_cast<float>(rows) * cellSize.y + static_cast<float>(std::max(0, rows - 1)) * cellSpacing.y;
    return {w + Pad(0) + Pad(1), h + Pad(2) + Pad(3)};
}

void GridLayoutGroup::SetLayout() {
    const auto kids = LayoutChildren();
    int cols = 1, rows = 0;
    GridShape(static_cast<int>(kids.size()), cols, rows);
    const Vec2 size = transform()->size();
    const Vec2 block = PreferredSize();
    const int anchor = static_cast<int>(childAlignment);
    // The block already includes the padding, so the difference is pure free space: a size of 400
    // and a block of 340, centred, shift the grid by 30.
    const float x0 = Pad(0) + (size.x - block.x) * static_cast<float>(anchor % 3) * 0.5f;
    const float y0 = Pad(2) + (size.y - block.y) * static_cast<float>(anchor / 3) * 0.5f;
    for (size_t i = 0; i < kids.size(); ++i) {
        // Fills row by row, and a short last row begins at the block's left edge whatever the
        // alignment.
        const int c = static_cast<int>(i) % cols, r = static_cast<int>(i) / cols;
        PlaceChild(kids[i], x0 + static_cast<float>(c) * (cellSize.x + cellSpacing.x),
                   y0 + static_cast<float>(r) * (cellSize.y + cellSpacing.y), cellSize.x, cellSize.y);
    }
}

void ContentSizeFitter::Serialize(Fields& f) {
    f("horizontalFit", horizontalFit);
    f("verticalFit", verticalFit);
}

void ContentSizeFitter::SetLayout() {
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
    // Measure the content, not this fitter's own LayoutElement or current size.
    Vec2 pref = transform()->size();
    if (auto* g = GetComponent<LayoutGroup>(); g && g->enabled()) {
        pref = g->PreferredSize();
    } else if (auto* t = GetComponent<Text>(); t && t->enabled()) {
        pref = {t->preferredWidth(), t->preferredHeight()};
    }
    Vec2 size = transform()->size();
    if (horizontalFit == FitMode::PreferredSize) size.x = pref.x;
    if (verticalFit == FitMode::PreferredSize) size.y = pref.y;
    transform()->SetSizeWithCurrentAnchors(size);
}

}  // namespace rt
