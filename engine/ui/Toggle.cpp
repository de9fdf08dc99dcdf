/*
 * Keeps on/off controls and their groups consistent. Programmatic changes and clicks end in
 * Toggle::Set, which settles the final state with the group before it updates the graphic and
 * raises onValueChanged. A group turns its other toggles off through the same Set, so the two
 * classes call each other; this ends because an unchanged state returns at once. A toggle is
 * listed in its group only while active and enabled.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace Engine::UI {

// ---- Toggle ------------------------------------------------------------------------------------

void Toggle::SetGroup(ToggleGroup* group) {
    if (auto* old = m_Group.Get()) old->UnregisterToggle(this);
    m_Group = group;
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(this);
        if (m_IsOn) group->NotifyToggleOn(this);
    }
}

// When several toggles of a group are already on, each one enabled turns off those registered
// before it.
void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (auto* g = m_Group.Get()) {
        g->RegisterToggle(this);
        if (m_IsOn) g->NotifyToggleOn(this);
    }
    PlayEffect();
}

void Toggle::OnDisable() {
    if (auto* g = m_Group.Get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::Set(bool on, bool notify) {
    bool before = m_IsOn;
    if (before == on) return;
    // Stored before the group is asked, so AnyTogglesOn sees the new state. Without allowSwitchOff
    // and with only A on, A.SetIsOn(false) finds none on, returns to true and raises no event;
    // B.SetIsOn(true) turns A off, and A stays off because B already counts as on.
    m_IsOn = on;
    ToggleGroup* g = m_Group.Get();
    if (g && isActiveAndEnabled()) {
        // The last toggle of a group that may not be empty stays on.
        if (m_IsOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            m_IsOn = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    PlayEffect();
    if (notify && m_IsOn != before) onValueChanged.Invoke(m_IsOn);
}

void Toggle::PlayEffect() {
    if (auto* g = m_Graphic.Get()) {
        Color t = g->tintColor();
        t.a = m_IsOn ? 1.0f : 0.0f;  // shown instantly; a fade would step on unscaled time
        g->SetTintColor(t);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!m_IsOn);
}

// ---- ToggleGroup -------------------------------------------------------------------------------

void ToggleGroup::RegisterToggle(Toggle* t) {
    std::erase_if(m_Toggles, [](const Ref<Toggle>& r) { return !r; });
    if (std::none_of(m_Toggles.begin(), m_Toggles.end(), [t](const Ref<Toggle>& r) { return r.Get() == t; }))
        m_Toggles.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase_if(m_Toggles, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_Toggles.begin(), m_Toggles.end(), [](const Ref<Toggle>& r) { return r && r->isOn(); });
}

// The result follows registration order, which decides the "first" toggle.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : m_Toggles)
        if (r && r->isOn()) out.push_back(r.Get());
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // Works on a copy because onValueChanged handlers may register or unregister toggles. `toggle`
    // must already be on, or without allowSwitchOff the last one turned off would switch itself
    // back on.
    auto copy = m_Toggles;
    for (auto& r : copy) {
        Toggle* t = r.Get();
        if (!t || t == toggle) continue;
        if (notify) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool old = allowSwitchOff;
    // Lifted during the loop, since Set would otherwise switch the last toggle back on.
    allowSwitchOff = true;
    auto copy = m_Toggles;
    for (auto& r : copy)
        if (Toggle* t = r.Get()) notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    // Dead entries go first so that front() is a live toggle.
    std::erase_if(m_Toggles, [](const Ref<Toggle>& r) { return !r; });
    if (!allowSwitchOff && !AnyTogglesOn() && !m_Toggles.empty()) {
        m_Toggles.front()->SetIsOn(true);
        NotifyToggleOn(m_Toggles.front().Get());
    }
    auto on = ActiveToggles();
    if (on.size() > 1) {
        Toggle* first = GetFirstActiveToggle();
        for (Toggle* t : on)
            if (t != first) t->SetIsOn(false);
    }
}

}  // namespace Engine::UI
