#pragma once
// Size fitters for grids and panels on screens of any aspect ratio.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class RectTransform;
namespace UI {
class GridLayoutGroup;
}
}  // namespace Engine

// Sizes the cells of a grid as a share of its view port, with gaps spread evenly.
class CellResizer : public Engine::Component {
public:
    float Aspect = 1;        // cell width / height (or height / width with !HeightControllWidth)
    float RelativeSize = 0;  // the cell's share of the view port's height (or width)
    int RowOrColumnAmount = 1;
    Engine::Ref<Engine::RectTransform> ViewPort;  // none: the parent's rectangle
    bool HeightControllWidth = true;
    bool SetSpasings = false;
    int SpasingsAmount = 0;  // at least 1 with SetSpasings
    float _fullSize = 0;
    Engine::Ref<Engine::UI::GridLayoutGroup> _grid;
    Engine::Ref<Engine::RectTransform> _viewPort;

    void Resize();
    void ShowCurrentAspect();

    void Awake() override { TakeParts(); }
    void OnEnable() override;

private:
    void TakeParts();
};

// Sets the CellResizer's aspect to the screen's, a moment after each enable.
class AspectCellResizer : public Engine::Component {
public:
    Engine::Ref<CellResizer> _cellResizer;
    void Resize();
    void OnEnable() override;
};

// Turns the target's rectangle to the screen's aspect, a moment after each enable.
class AspectWidthResizer : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> _target;
    void Resize();
    void OnEnable() override;
};
