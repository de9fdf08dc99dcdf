/*
 * Holds the options and the chosen index and keeps the caption in step with them. Taps and both
 * setters go through Set, which clamps, stores, refreshes the caption and then notifies.
 */
#include "engine/ui/Dropdown.h"

#include "engine/ui/Text.h"

namespace Engine::UI {

void Dropdown::ClearOptions() {
    m_Options.clear();
    m_Value = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    m_Options.insert(m_Options.end(), options.begin(), options.end());
    // The index stays as it was, but the caption may change, as when the first options arrive in
    // an empty list.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& labels) {
    for (const auto& label : labels) m_Options.push_back({label});
    RefreshShownValue();
}

void Dropdown::Set(int index, bool notify) {
    const int last = static_cast<int>(m_Options.size()) - 1;
    const int clamped = last < 0 ? 0 : (index < 0 ? 0 : (index > last ? last : index));
    // Compares after clamping: with three options, setting 7 while 2 is chosen changes nothing and
    // raises no event.
    if (clamped == m_Value) return;
    m_Value = clamped;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(m_Value);
}

void Dropdown::RefreshShownValue() {
    if (auto* caption = m_Caption.Get())
        caption->SetText(m_Value < static_cast<int>(m_Options.size()) ? m_Options[static_cast<size_t>(m_Value)].text : "");
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable() || m_Options.empty()) return;
    // Wraps from the last option to the first, (2 + 1) % 3 = 0; the empty check above also
    // prevents a modulo by zero.
    SetValue((m_Value + 1) % static_cast<int>(m_Options.size()));
}

}  // namespace Engine::UI
