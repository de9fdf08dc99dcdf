#pragma once
// Layout groups place their active children (those not ignoring layout): in a row, a column or a
// grid. Children are anchored to the group's upper-left corner; sizes are in canvas units.
//
// Index: LayoutGroup (padding, alignment, totals) - HorizontalOrVerticalLayoutGroup -
// HorizontalLayoutGroup / VerticalLayoutGroup - GridLayoutGroup.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/layout/LayoutInterfaces.h"

namespace Engine {
class RectTransform;
}

namespace Engine::UI {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    [[nodiscard]] int horizontal() const { return left + right; }
    [[nodiscard]] int vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void CalculateLayoutInputHorizontal() override;
    [[nodiscard]] float minWidth() const override { return m_TotalMin[0]; }
    [[nodiscard]] float preferredWidth() const override { return m_TotalPreferred[0]; }
    [[nodiscard]] float flexibleWidth() const override { return m_TotalFlexible[0]; }
    [[nodiscard]] float minHeight() const override { return m_TotalMin[1]; }
    [[nodiscard]] float preferredHeight() const override { return m_TotalPreferred[1]; }
    [[nodiscard]] float flexibleHeight() const override { return m_TotalFlexible[1]; }

protected:
    [[nodiscard]] RectTransform* Rect() const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Offset of content of `requiredSpaceWithoutPadding` along `axis`, from the padding and alignment.
    [[nodiscard]] float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    [[nodiscard]] float GetAlignmentOnAxis(int axis) const;
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

    std::vector<RectTransform*> m_RectChildren;  // gathered by CalculateLayoutInputHorizontal
    float m_TotalMin[2]{0, 0};
    float m_TotalPreferred[2]{0, 0};
    float m_TotalFlexible[2]{0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;  // canvas units between children
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;  // the group sets children's widths (else only positions)
    bool childControlHeight = true;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                       float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;  // fill rows first (Horizontal) or columns first
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  // columns or rows for the fixed constraints; at least 1

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);
};

}  // namespace Engine::UI
