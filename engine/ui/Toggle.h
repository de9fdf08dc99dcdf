#pragma once
// An on/off control. In a group, at most one toggle is on; without allowSwitchOff exactly one.
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    enum class ToggleTransition { None, Fade };

    [[nodiscard]] bool isOn() const { return m_IsOn; }
    // Sets the state; onValueChanged runs only when the final state differs.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    [[nodiscard]] ToggleGroup* group() const { return m_Group.Get(); }
    void SetGroup(ToggleGroup* group);

    // Shown while on (its alpha follows the state).
    [[nodiscard]] Graphic* graphic() const { return m_Graphic.Get(); }
    void SetGraphic(Graphic* g) {
        m_Graphic = g;
        PlayEffect();
    }
    ToggleTransition toggleTransition = ToggleTransition::Fade;

    Event<bool> onValueChanged;

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& e) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void PlayEffect();
    bool m_IsOn = true;
    Ref<ToggleGroup> m_Group;
    Ref<Graphic> m_Graphic;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;  // false: one toggle stays on; tapping it again keeps it on

    [[nodiscard]] bool AnyTogglesOn() const;
    [[nodiscard]] std::vector<Toggle*> ActiveToggles() const;
    [[nodiscard]] Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);
    // Turns the others off after `toggle` turned on.
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    // Without allowSwitchOff: turns the first toggle on if none is; leaves only the first one on.
    void EnsureValidState();

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }

private:
    std::vector<Ref<Toggle>> m_Toggles;
};

}  // namespace Engine::UI
