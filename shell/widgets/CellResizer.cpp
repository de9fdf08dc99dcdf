/*
 * Sizes grid cells as a share of a viewport, and optionally spreads the leftover space as gaps and
 * margins. CellResizer does this whenever it is enabled; the two aspect components wait a moment
 * after being enabled and then work from the screen's proportions.
 */
#include "shell/widgets/CellResizer.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "framework/coroutines/DelayedCallHandler.h"

namespace {
constexpr float RESIZE_DELAY = 0.01f;  // seconds; lets the layout settle first
float ScreenAspect() {
    int h = Engine::Screen::height();
    // Falls back to 1 while the screen has no height, which avoids a division by zero.
    return h > 0 ? static_cast<float>(Engine::Screen::width()) / static_cast<float>(h) : 1.0f;
}
}  // namespace

// An assigned ViewPort wins over the parent. A parent that is not a RectTransform leaves the
// viewport null, and Resize then does nothing.
void CellResizer::TakeParts() {
    _grid = GetComponent<Engine::UI::GridLayoutGroup>();
    if (ViewPort) {
        _viewPort = ViewPort;
    } else if (auto* parent = transform()->parent()) {
        _viewPort = dynamic_cast<Engine::RectTransform*>(parent);
    }
}

void CellResizer::OnEnable() {
    TakeParts();
    Resize();
}

void CellResizer::Resize() {
    auto* grid = _grid.Get();
    auto* port = _viewPort.Get();
    if (!grid || !port) return;
    Engine::Rect r = port->rect();
    if (HeightControllWidth) {
        _fullSize = r.height;
        float h = r.height * RelativeSize;
        // Aspect multiplies the controlling side, so it means width over height here and height
        // over width in the other branch. A viewport height of 600 with RelativeSize 0.5 and
        // Aspect 1.5 gives cells of 450 by 300.
        grid->cellSize = {h * Aspect, h};
    } else {
        _fullSize = r.width;
        float w = r.width * RelativeSize;
        grid->cellSize = {w, w * Aspect};
    }
    if (!SetSpasings || SpasingsAmount < 1) return;
    // Shares what the cells leave free among SpasingsAmount gaps. A width of 810 with three
    // columns at 0.25 and four gaps gives 810 * 0.25 / 4 = 50.625; the margins are whole numbers,
    // so they get 50. Cells that together exceed the full size make the gap negative.
    float gap = _fullSize * (1 - RelativeSize * static_cast<float>(RowOrColumnAmount)) / static_cast<float>(SpasingsAmount);
    int margin = static_cast<int>(std::floor(gap));
    if (HeightControllWidth) {
        grid->spacing.y = gap;
        grid->padding.top = grid->padding.bottom = margin;
    } else {
        grid->spacing.x = gap;
        grid->padding.left = grid->padding.right = margin;
    }
}

void CellResizer::ShowCurrentAspect() {
    auto* rt = gameObject()->rectTransform();
    if (!rt) return;
    Engine::Rect r = rt->rect();
    float aspect = HeightControllWidth ? (r.width != 0 ? r.height / r.width : 0) : (r.height != 0 ? r.width / r.height : 0);
    Engine::Log::Message(fmt::format("{}", aspect));
}

void AspectCellResizer::OnEnable() {
    // The delayed call holds a Ref, so it does nothing if the component is destroyed during the
    // delay.
    Engine::Ref<AspectCellResizer> self(this);
    Zelq::DelayedCallHandler::Invoke(this, Engine::Action([self] {
                                         if (self) self->Resize();
                                     }),
                                     RESIZE_DELAY);
}

void AspectCellResizer::Resize() {
    auto* cells = _cellResizer.Get();
    if (!cells) return;
    cells->Aspect = ScreenAspect();
    // Switching the resizer off and on runs its OnEnable, which looks up the grid and viewport
    // again and resizes with the new Aspect. It also leaves a resizer that was disabled switched
    // on.
    cells->SetEnabled(false);
    cells->SetEnabled(true);
}

void AspectWidthResizer::OnEnable() {
    Engine::Ref<AspectWidthResizer> self(this);
    Zelq::DelayedCallHandler::Invoke(this, Engine::Action([self] {
                                         if (self) self->Resize();
                                     }),
                                     RESIZE_DELAY);
}

void AspectWidthResizer::Resize() {
    auto* t = _target.Get();
    if (!t) return;
    float a = ScreenAspect();
    Engine::Rect r = t->rect();
    t->SetSizeDelta({r.height / a, r.width});
}
