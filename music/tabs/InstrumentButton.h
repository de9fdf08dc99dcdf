#pragma once
// One tab of the instrument scenes' tab bar: the tab of the scene the child is in is larger and
// cannot be pressed; the others are pressable at their default size.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/scenes/Scenes.h"

namespace Engine {
class RectTransform;
}
namespace Engine::UI {
class Button;
}

namespace MusicalInstruments::InstrumentsSceneSwitch {

class InstrumentButton : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::RectTransform>> m_ScalableRectTransforms;
    Engine::Ref<Engine::UI::Button> m_Button;
    Zelq::Scenes m_Scene = Zelq::Scenes::None;  // the scene this tab leads to
    Engine::Vector2 m_SelectedSize{130, 130};   // canvas units
    Engine::Vector2 m_DefaultSize{100, 100};

    [[nodiscard]] bool IsInteractable() const;
    void SetInteractable(bool interactable);
    [[nodiscard]] Zelq::Scenes Scene() const { return m_Scene; }
    [[nodiscard]] bool IsSelected() const { return m_IsSelected; }
    void SetSelected(bool selected);

private:
    bool m_IsSelected = false;
};

}  // namespace MusicalInstruments::InstrumentsSceneSwitch
