/*
 * Fills the drop-down from Brushes and then treats an option's position as an index into that same
 * list, so the two must keep the same order and length. Both the start and later choices end in
 * OnSelect, which writes the line configuration's brush.
 */
#include "colouring/engine/controls/BrushDropDownController.h"

#include <algorithm>

#include "colouring/engine/tools/Brush.h"
#include "colouring/engine/tools/LineConfig.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"

namespace Chromix::UI {

void BrushDropDownController::Start() {
    m_Dropdown = GetComponent<Engine::UI::Dropdown>();
    auto* d = m_Dropdown.Get();
    if (!d) return;
    d->ClearOptions();
    std::vector<std::string> labels;
    // A null brush still gets an empty label; skipping it would shift the options after it.
    for (auto* brush : Brushes) labels.push_back(brush ? brush->name : std::string());
    d->AddOptions(labels);
    const auto it = std::find(Brushes.begin(), Brushes.end(), LineConfig ? LineConfig->Brush : nullptr);
    d->SetValueWithoutNotify(it == Brushes.end() ? 0 : static_cast<int>(it - Brushes.begin()));
    m_Changed = d->onValueChanged.Subscribe([this](int) { OnSelect(); });
    OnSelect();
}

void BrushDropDownController::OnSelect() {
    auto* d = m_Dropdown.Get();
    if (!d || !LineConfig || Brushes.empty()) return;
    // With three brushes, 5 becomes 2 and -1 becomes 0. The empty list is ruled out above because
    // clamp needs its upper bound not to be below 0.
    const int i = std::clamp(d->value(), 0, static_cast<int>(Brushes.size()) - 1);
    LineConfig->Brush = Brushes[static_cast<size_t>(i)];
}

}  // namespace Chromix::UI
