#pragma once
// A colour toggle of the page's palette: a press chooses its colour for the tool (through the
// page's colour manager) and marks it by size among its neighbours; a change of the toggle sets the
// tool colour while the toggle takes input. A toggle that is off for input neither sets the colour
// nor pops, but still tells the idle prompt that the child is there.
#include <string>
#include <vector>

#include "colouring/engine/controls/PopSounds.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/events/PointerEvents.h"

namespace Engine::UI {
class Toggle;
}
namespace Chromix::Tools {
class LineConfig;
}

namespace Chromix::Demo::ColoringBook {

class BrushColorToggleController : public Engine::Component, public Engine::UI::IPointerDownHandler {
public:
    Chromix::Tools::LineConfig* LineConfig = nullptr;
    Engine::Color Color{1, 1, 1, 1};
    std::vector<std::string> m_Sounds = Chromyx::UI::DefaultPopSounds();

    // Shared by every colour toggle: the chosen toggle's scale, and the press sound index.
    static Engine::Vector2& ToggleScale();
    static int& m_SoundIndex();

    [[nodiscard]] Engine::UI::Toggle* toggle() const { return m_Toggle.Get(); }
    void OnValueChanged(bool on);
    void DoToggle();
    void CustomToggle(Engine::Color c);  // the colour, chosen 0.1 s later
    void PlaySound();

    void Start() override;
    void OnDestroy() override { m_Changed = {}; }
    void OnPointerDown(Engine::UI::PointerEventData& e) override;

private:
    [[nodiscard]] bool Interactable() const;
    Engine::Ref<Engine::UI::Toggle> m_Toggle;
    Engine::Subscription m_Changed;
};

}  // namespace Chromix::Demo::ColoringBook

namespace Chromyx::UI {

// Shows the toggle's own picture (its target graphic's object) exactly while the toggle is off.
class DisableToggleGraphicThenOn : public Engine::Component {
public:
    [[nodiscard]] Engine::UI::Toggle* toggle() const { return m_Toggle.Get(); }
    void Start() override;
    void OnDestroy() override { m_Changed = {}; }

private:
    Engine::Ref<Engine::UI::Toggle> m_Toggle;
    Engine::Subscription m_Changed;
};

}  // namespace Chromyx::UI
