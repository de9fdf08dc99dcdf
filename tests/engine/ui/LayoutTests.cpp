/*
 * Runs real layout passes over small trees and compares where the children end up. A test makes a
 * parent with MakeGroupParent, adds a group component and children, calls
 * Canvas::ForceUpdateCanvases and reads the result through PlacedIn. Changes to groups, elements
 * or the hierarchy show in the rects only after such a pass, so the order of change, pass and
 * check matters. The table tests build a new canvas for each case and destroy it at the end.
 */
#include <gtest/gtest.h>

#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "support/EngineTest.h"
#include "UiTestScene.h"

using namespace Engine;
using namespace Engine::UI;

namespace {
// A child's rect in its parent's top-left based frame: x right, y down, as layouts place them.
struct Placed {
    float x, y, w, h;
    // Exact float comparison, which also lets whole vectors of Placed be compared; the expected
    // numbers are chosen to come out exact.
    bool operator==(const Placed&) const = default;
};
// Lets a failed EXPECT_EQ print the rectangles instead of their raw bytes.
std::ostream& operator<<(std::ostream& os, const Placed& p) {
    return os << "{" << p.x << ", " << p.y << ", " << p.w << ", " << p.h << "}";
}

// Both rects are relative to their own pivots, so localPosition links the two frames, and y is
// flipped by measuring down from the parent's top. Example: in a 300 x 100 parent with a centred
// pivot, a 40 x 20 child at (-125, 35) gives x = -125 - 20 + 150 = 5 and y = 50 - (35 + 10) = 5.
// The child has to be a direct child, and scale and rotation are left out.
Placed PlacedIn(RectTransform* parent, RectTransform* child) {
    Rect pr = parent->rect();
    Vector3 lp = child->localPosition();
    Rect cr = child->rect();
    return {lp.x + cr.xMin() - pr.xMin(), pr.yMax() - (lp.y + cr.yMax()), cr.width, cr.height};
}

class LayoutTest : public ZelqTest::EngineTest {
protected:
    // Makes a new canvas on every call and returns a plain child of it; the caller adds the layout
    // group. The canvas is reached again through root().
    RectTransform* MakeGroupParent(Vector2 size) {
        auto* canvas = ZelqTest::MakeCanvas("Canvas");
        auto* go = GameObject::CreateUI("Group", canvas->transform());
        go->rectTransform()->SetSizeDelta(size);
        return go->rectTransform();
    }
    // Children are laid out in the order they are added. A value of -1 means not given, and with
    // neither given no LayoutElement is added, so a group that controls sizes sees a preferred
    // width of 0, whatever the size passed in.
    RectTransform* AddChild(RectTransform* parent, Vector2 size, float preferredW = -1, float flexibleW = -1) {
        auto* go = GameObject::CreateUI("Child" + std::to_string(parent->childCount()), parent);
        go->rectTransform()->SetSizeDelta(size);
        if (preferredW >= 0 || flexibleW >= 0) {
            auto* le = go->AddComponent<LayoutElement>();
            le->preferredWidthValue = preferredW;
            le->flexibleWidthValue = flexibleW;
        }
        return go->rectTransform();
    }
};
}  // namespace

struct RowCase {
    const char* name;
    bool control, expand;
    TextAnchor alignment;
    std::vector<Placed> expected;  // three children of widths 40, 60 (preferred), 50 in a 300 x 100 row
};

// Worked positions. Kept sizes: 5, then 5 + 40 + 10 = 55, then 55 + 30 + 10 = 95; the preferred 60
// has no effect here. Centred: the row is 140 wide, so it starts at 5 + (290 - 140) / 2 = 80, and
// at y = 5 + (90 - 20) / 2 = 40. Lower right: 0 + 60 + 30 and two gaps make 110, which ends at 295
// and so starts at 185; with no preferred height the children are 0 high at y = 95.
TEST_F(LayoutTest, HorizontalRowPlacesChildrenByControlExpandAndAlignment) {
    const std::vector<RowCase> cases = {
        // Padding 5 on every side and spacing 10 leave 270 for the children.
        {"sizes kept, packed at the upper left",
         false,
         false,
         TextAnchor::UpperLeft,
         {{5, 5, 40, 20}, {55, 5, 30, 20}, {95, 5, 50, 20}}},
        {"sizes kept, row centred",
         false,
         false,
         TextAnchor::MiddleCenter,
         {{80, 40, 40, 20}, {130, 40, 30, 20}, {170, 40, 50, 20}}},
        // Preferred sizes 0, 60, 0; the 210 left over goes a third to each.
        {"sizes set to preferred, spare space shared out",
         true,
         true,
         TextAnchor::UpperLeft,
         {{5, 5, 70, 90}, {85, 5, 130, 90}, {225, 5, 70, 90}}},
        {"sizes set, no expansion, lower right",
         true,
         false,
         TextAnchor::LowerRight,
         {{185, 95, 0, 0}, {195, 95, 60, 0}, {265, 95, 30, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* parent = MakeGroupParent({300, 100});
        auto* g = parent->gameObject()->AddComponent<HorizontalLayoutGroup>();
        g->padding = {5, 5, 5, 5};
        g->spacing = 10;
        // One flag of the case drives both axes, so the widths and the heights are tested
        // together.
        g->childControlWidth = g->childControlHeight = c.control;
        g->childForceExpandWidth = g->childForceExpandHeight = c.expand;
        g->childAlignment = c.alignment;
        auto* a = AddChild(parent, {40, 20});
        auto* b = AddChild(parent, {30, 20}, 60);
        auto* d = AddChild(parent, {50, 20});
        // Only the case without expansion gives the third child a preferred width. In the
        // expanding case it has to stay 0 for the expected thirds to hold.
        if (c.control && !c.expand) d->gameObject()->AddComponent<LayoutElement>()->preferredWidthValue = 30;
        Canvas::ForceUpdateCanvases();
        std::vector<Placed> got = {PlacedIn(parent, a), PlacedIn(parent, b), PlacedIn(parent, d)};
        EXPECT_EQ(got, c.expected);
        // Removes the whole canvas, so that the next case's pass does not also lay out this one.
        DestroyImmediate(parent->root()->gameObject());
    }
}

TEST_F(LayoutTest, VerticalColumnGivesFlexibleSpaceByWeightAndSkipsIgnoredChildren) {
    auto* parent = MakeGroupParent({100, 200});
    auto* g = parent->gameObject()->AddComponent<VerticalLayoutGroup>();
    g->spacing = 10;
    // Expansion would hand every child a share of the spare height; switched off, the flexible
    // weights alone decide. The width settings keep their defaults, which stretch the zero-sized
    // children to 100.
    g->childForceExpandHeight = false;
    auto* a = AddChild(parent, {0, 0});
    a->gameObject()->AddComponent<LayoutElement>()->flexibleHeightValue = 1;
    auto* ignored = AddChild(parent, {20, 20});
    ignored->gameObject()->AddComponent<LayoutElement>()->ignore = true;
    // A position the column would not choose itself, so the check at the end can tell that the
    // child was left alone.
    ignored->SetAnchoredPosition({7, 7});
    auto* b = AddChild(parent, {0, 0});
    auto* le = b->gameObject()->AddComponent<LayoutElement>();
    le->flexibleHeightValue = 3;
    le->minHeightValue = 30;
    Canvas::ForceUpdateCanvases();
    // 190 after spacing; min 30 for b, the 160 left split 1:3.
    EXPECT_EQ(PlacedIn(parent, a), (Placed{0, 0, 100, 40}));
    EXPECT_EQ(PlacedIn(parent, b), (Placed{0, 50, 100, 150}));
    EXPECT_EQ(ignored->anchoredPosition(), Vector2(7, 7));
    // 0 for a, 30 for b and one gap of 10.
    EXPECT_FLOAT_EQ(g->minHeight(), 40);
}

struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    // Columns or rows, depending on the constraint; the flexible case passes 0 and works the
    // number out from the width.
    int count;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    std::vector<Vector2> cells;  // top-left of each of five cells of 40 x 30, spacing (10, 5), in a 200 x 100 grid
};

TEST_F(LayoutTest, GridFillsCellsByConstraintCornerAndAxis) {
    using C = GridLayoutGroup::Constraint;
    using K = GridLayoutGroup::Corner;
    using A = GridLayoutGroup::Axis;
    // Four columns need 4 x 40 + 3 x 10 = 190 of the 200, so the fifth cell wraps. From the lower
    // right the cells fill a block of two columns and three rows, 90 x 100, which itself stays at
    // the upper left; the first cell is therefore at (90 - 40, 100 - 30) = (50, 70).
    const std::vector<GridCase> cases = {
        {"flexible: four columns fit",
         C::Flexible,
         0,
         K::UpperLeft,
         A::Horizontal,
         {{0, 0}, {50, 0}, {100, 0}, {150, 0}, {0, 35}}},
        {"two fixed columns", C::FixedColumnCount, 2, K::UpperLeft, A::Horizontal, {{0, 0}, {50, 0}, {0, 35}, {50, 35}, {0, 70}}},
        {"two fixed rows, columns first",
         C::FixedRowCount,
         2,
         K::UpperLeft,
         A::Vertical,
         {{0, 0}, {0, 35}, {50, 0}, {50, 35}, {100, 0}}},
        {"two columns from the lower right",
         C::FixedColumnCount,
         2,
         K::LowerRight,
         A::Horizontal,
         {{50, 70}, {0, 70}, {50, 35}, {0, 35}, {50, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* parent = MakeGroupParent({200, 100});
        auto* g = parent->gameObject()->AddComponent<GridLayoutGroup>();
        g->cellSize = {40, 30};
        g->spacing = {10, 5};
        g->constraint = c.constraint;
        g->constraintCount = c.count;
        g->startCorner = c.corner;
        g->startAxis = c.axis;
        std::vector<RectTransform*> kids;
        // The size of 1 x 1 differs from the cell size, so the check of 40 x 30 shows that the
        // grid sets it. The count has to match the five entries in cells.
        for (int i = 0; i < 5; ++i) kids.push_back(AddChild(parent, {1, 1}));
        Canvas::ForceUpdateCanvases();
        for (size_t i = 0; i < kids.size(); ++i) {
            Placed p = PlacedIn(parent, kids[i]);
            EXPECT_EQ(Vector2(p.x, p.y), c.cells[i]) << "cell " << i;
            EXPECT_EQ(Vector2(p.w, p.h), Vector2(40, 30));
        }
        DestroyImmediate(parent->root()->gameObject());
    }
}

TEST_F(LayoutTest, ContentSizeFitterTakesTheColumnsPreferredHeight) {
    auto* parent = MakeGroupParent({100, 10});
    auto* g = parent->gameObject()->AddComponent<VerticalLayoutGroup>();
    // The last two values are the vertical padding that goes into the expected height.
    g->padding = {0, 0, 4, 6};
    g->spacing = 2;
    auto* fitter = parent->gameObject()->AddComponent<ContentSizeFitter>();
    // The fitter reads the preferred height from the group on the same object and resizes that
    // object, so the starting height of 10 should not survive the pass.
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (float h : {20.0f, 30.0f})
        AddChild(parent, {0, 0})->gameObject()->AddComponent<LayoutElement>()->preferredHeightValue = h;
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(parent->rect().height, 62);  // 4 + 20 + 2 + 30 + 6
}

TEST_F(LayoutTest, GroupsAddedMovedInOrDestroyedBetweenPassesAreSeenByTheNext) {
    auto* column = MakeGroupParent({100, 200});
    column->gameObject()->AddComponent<VerticalLayoutGroup>()->childForceExpandHeight = false;
    const auto child = [&](RectTransform* parent, float height) {
        auto* rt = AddChild(parent, {0, 0});
        rt->gameObject()->AddComponent<LayoutElement>()->preferredHeightValue = height;
        // Starts the child at a spot no column would give it, so a placed child can be told from
        // one that no pass has touched.
        rt->SetAnchoredPosition({0, -90});
        return rt;
    };
    const auto top = [&](RectTransform* rt) { return PlacedIn(rt->parent()->AsRectTransform(), rt).y; };
    auto* a = child(column, 10);
    auto* b = child(column, 20);
    auto* side = GameObject::CreateUI("Side", column->root())->rectTransform();
    side->SetSizeDelta({50, 50});
    auto* d = child(side, 5);
    auto* e = child(side, 7);
    // Taken before the first pass, as the reference for a child that has not been laid out.
    const float unplaced = top(e);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(top(a), 0);
    EXPECT_EQ(top(b), 10);
    EXPECT_EQ(top(e), unplaced);  // not a group yet

    side->gameObject()->AddComponent<VerticalLayoutGroup>()->childForceExpandHeight = false;
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(top(d), 0);
    EXPECT_EQ(top(e), 5);

    // A group made outside the canvas, then moved in.
    auto* extra = GameObject::CreateUI("Extra")->rectTransform();
    // The same size as Side, so that an untouched child in here has the same top as the value in
    // unplaced.
    extra->SetSizeDelta({50, 50});
    extra->gameObject()->AddComponent<VerticalLayoutGroup>()->childForceExpandHeight = false;
    child(extra, 3);
    auto* f = child(extra, 4);
    // Extra has no canvas above it yet, so this pass leaves its children where they are.
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(top(f), unplaced);
    extra->SetParent(column->root(), false);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(top(f), 3);

    // b is now first with its height of 20, which moves a from 0 to 20.
    b->SetSiblingIndex(0);
    DestroyImmediate(side->gameObject());  // the next pass must not reach it
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(top(b), 0);
    EXPECT_EQ(top(a), 20);
}
