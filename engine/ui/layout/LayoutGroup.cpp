/*
 * Measures and places the children of row, column and grid groups, one axis at a time. The
 * horizontal calculation must run first, because it gathers the child list that the later steps
 * reuse. Rows and columns store their totals per axis and read them back when placing, to decide
 * how far children shrink or grow. Grids report totals too, but work out their cells again from
 * the group's final rect. Placement in all of them ends in SetChildAlongAxis, which turns offsets
 * from the upper-left corner into anchored positions.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeCast.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace Engine::UI {
namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

// ---- LayoutGroup -------------------------------------------------------------------------------

RectTransform* LayoutGroup::Rect() const { return gameObject()->rectTransform(); }

// Rebuilds the child list from scratch, so children added, removed or switched since the last pass
// are picked up here and not in the vertical steps. The list holds plain pointers and does not own
// the children.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    m_RectChildren.clear();
    RectTransform* self = Rect();
    if (!self) return;
    for (int i = 0; i < self->childCount(); ++i) {
        auto* child = self->GetChild(i) ? self->GetChild(i)->AsRectTransform() : nullptr;
        if (!child || !child->gameObject()->activeInHierarchy()) continue;
        bool ignored = false;
        // One enabled component that asks to be ignored is enough to leave the child out; a
        // disabled one has no say.
        for (auto& c : child->gameObject()->components())
            if (auto* ig = TypeCast<ILayoutIgnorer>(c.get()); ig && c->enabled() && ig->ignoreLayout()) ignored = true;
        if (!ignored) m_RectChildren.push_back(child);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    m_TotalMin[axis] = totalMin;
    m_TotalPreferred[axis] = totalPreferred;
    m_TotalFlexible[axis] = totalFlexible;
}

// Reads the anchor as a cell of a 3 by 3 table, numbered row by row, and returns 0, 0.5 or 1.
// Value 5 is column 2, row 1: 1 horizontally and 0.5 vertically.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int n = static_cast<int>(childAlignment);
    const int column = n % 3, row = n / 3;
    return axis == 0 ? static_cast<float>(column) * 0.5f : static_cast<float>(row) * 0.5f;
}

// Shares out the space left after content and padding by the alignment. In a width of 200 with 10
// padding on each side and 100 of content, centring gives 10 + 80 * 0.5 = 50. If the content is
// too large the surplus is negative, so centred or far-aligned content starts before the padding
// edge.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    float available = At(Rect()->rect().size(), axis);
    float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

// Children hang from the group's upper-left corner: x grows right, y grows down.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    // Both anchors sit on one point, so the size delta written below is the child's full size and
    // does not stretch with the group.
    child->SetAnchorMin({0, 1});
    child->SetAnchorMax({0, 1});
    Vector2 sd = child->sizeDelta();
    At(sd, axis) = size;
    child->SetSizeDelta(sd);
    Vector2 ap = child->anchoredPosition();
    float pivot = At(child->pivot(), axis);
    // The position is that of the pivot, so the pivot's share of the size is added. Offsets count
    // downwards while anchored y counts upwards, hence the negation: offset 10, size 40 and pivot
    // 0.5 give y = -30.
    At(ap, axis) = axis == 0 ? pos + size * pivot : -pos - size * (1.0f - pivot);
    child->SetAnchoredPosition(ap);
}

// Moves the child but keeps its size; the size delta is read before the anchors are changed.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, At(child->sizeDelta(), axis));
}

// ---- HorizontalOrVerticalLayoutGroup -----------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
    // A child whose size the group does not control counts with its present size as both minimum
    // and preferred, so it neither shrinks nor asks for spare space.
    if (!controlSize) {
        min = At(child->sizeDelta(), axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applies to uncontrolled children as well: their cell grows, and they are aligned inside it
    // at their own size.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the stacking direction: heights in a row, widths in a column.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : m_RectChildren) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            // Across the stack children lie side by side, so the largest one decides; along it
            // their sizes add up.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !m_RectChildren.empty()) {
        // The loop added a gap after each child, including the last. Three children of 50 with
        // spacing 10 and padding 20 sum to 200, and this takes it to 190.
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Keeps the preferred total from falling below the minimum, so the difference
    // SetChildrenAlongAxis divides by is never negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Needs the totals from CalcAlongAxis for the same axis, and the group's own size already set for
// it.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = At(Rect()->rect().size(), axis);
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignmentOnAxis = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    float paddingOnAxis = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    if (alongOtherAxis) {
        float innerSize = size - paddingOnAxis;
        for (RectTransform* child : m_RectChildren) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            // With 180 inside the padding, minimum 50 and preferred 100, a child gets 100, or the
            // full 180 if it is flexible. The minimum wins over the available space, so a large
            // child overflows. The inner max keeps the clamp's bounds in order, which std::clamp
            // requires.
            float required = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
            float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                float offsetInCell = (required - At(child->sizeDelta(), axis)) * alignmentOnAxis;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float itemFlexibleMultiplier = 0;
    float surplus = size - m_TotalPreferred[axis];
    if (surplus > 0) {
        // Nobody wants the spare space, so the whole block is shifted by the alignment. Padding is
        // taken off because GetStartOffset adds it again.
        if (m_TotalFlexible[axis] == 0) pos = GetStartOffset(axis, m_TotalPreferred[axis] - paddingOnAxis);
        else if (m_TotalFlexible[axis] > 0) itemFlexibleMultiplier = surplus / m_TotalFlexible[axis];
    }
    // How far children grow from minimum to preferred. Totals of 100 and 200 in a size of 150 give
    // 0.5; below the minimum total it stays 0 and children overflow. Equal totals skip the
    // division by zero.
    float minMaxLerp = 0;
    if (m_TotalMin[axis] != m_TotalPreferred[axis])
        minMaxLerp = Mathf::Clamp01((size - m_TotalMin[axis]) / (m_TotalPreferred[axis] - m_TotalMin[axis]));
    for (RectTransform* child : m_RectChildren) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        // Flexible space comes on top of the preferred size, since the multiplier is above 0 only
        // when the group exceeds its preferred total. With 100 to spare and a flexible total of 2,
        // each unit of flexibility adds 50.
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - At(child->sizeDelta(), axis)) * alignmentOnAxis;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the cell, not by the child's own size, so an uncontrolled child leaves the
        // next one's position unaffected.
        pos += childSize + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Must come first: it fills the child list that the totals are summed over.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// ---- GridLayoutGroup ---------------------------------------------------------------------------

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(m_RectChildren.size());
    int count = std::max(1, constraintCount);
    int minColumns = 1, preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = count;
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up, so 7 children in 3 rows need 3 columns. The small subtraction keeps a
        // quotient a hair above a whole number from adding a column.
        minColumns = preferredColumns = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(count) - 0.001f));
    } else {
        minColumns = 1;
        // Aims at a roughly square grid: 10 children prefer 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    float h = static_cast<float>(padding.horizontal());
    SetLayoutInputForAxis(h + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                          h + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(m_RectChildren.size());
    int count = std::max(1, constraintCount);
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(count) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = count;
    } else {
        // Reads the width the horizontal pass has set, so the row count follows the real width.
        // One gap is added because n cells have n - 1 gaps: width 350, padding 20, cells of 100
        // and spacing 10 give 340 / 110, so 3 columns.
        float width = Rect()->rect().width;
        int cellCountX =
            std::max(1, static_cast<int>(std::floor((width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                                                    (cellSize.x + spacing.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(cellCountX)));
    }
    float minSpace = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    int n = static_cast<int>(m_RectChildren.size());
    if (axis == 0) {
        // Sizes first; positions need both axes and are set with the vertical pass.
        for (RectTransform* child : m_RectChildren) {
            child->SetAnchorMin({0, 1});
            child->SetAnchorMax({0, 1});
            child->SetSizeDelta(cellSize);
        }
        return;
    }
    // Besides saving work, this keeps the upper bound n of the clamps below from dropping under 1.
    if (n == 0) return;
    Vector2 size = Rect()->rect().size();
    int count = std::max(1, constraintCount);
    int cellCountX = 1, cellCountY = 1;
    auto fit = [&](float space, float cell, float gap, int pad) {
        // Cells that take up no room would divide by zero or less; any number fits, and the clamps
        // below cut the count to what the children need.
        if (cell + gap <= 0) return INT_MAX;
        return std::max(1, static_cast<int>(std::floor((space - static_cast<float>(pad) + gap + 0.001f) / (cell + gap))));
    };
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = count;
        if (n > cellCountX) cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = count;
        if (n > cellCountY) cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
    } else {
        cellCountX = fit(size.x, cellSize.x, spacing.x, padding.horizontal());
        cellCountY = fit(size.y, cellSize.y, spacing.y, padding.vertical());
    }
    // The corner's value holds two choices: odd means starting from the right, 2 and above means
    // starting from the bottom.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts only columns in use, so alignment works on the real block: 4 children with room
        // for 10 columns make it 4 wide.
        actualX = std::clamp(cellCountX, 1, n);
        actualY =
            std::clamp(cellCountY, 1, static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(cellsPerMainAxis))));
    } else {
        // Filling by columns, the row count leads. Four children with 3 fixed columns get 2 rows,
        // and so occupy only 2 columns.
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, n);
        actualX =
            std::clamp(cellCountX, 1, static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(cellsPerMainAxis))));
    }
    Vector2 required{static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                     static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == Axis::Horizontal) {
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors the index inside the used block: with 3 columns, column 0 becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        RectTransform* child = m_RectChildren[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(px), cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(py), cellSize.y);
    }
}

}  // namespace Engine::UI
