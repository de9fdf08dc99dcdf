#pragma once
// One colour button of the neon painting's palette. A tap announces it to everyone listening; each
// colour button then turns itself off when it is the colour chosen, and on otherwise.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine::UI {
class Button;
class Image;
}  // namespace Engine::UI

namespace NeonPaintingGame {

class PaletteColor : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Button> m_Button;
    Engine::Ref<Engine::UI::Image> m_Icon;  // shows the colour; the scene gives it the colour too
    Engine::Color m_Color = Engine::Color::white();

    [[nodiscard]] Engine::Color Color() const { return m_Color; }
    // Raised with the button tapped.
    static Engine::Event<PaletteColor*>& OnSelectColor();
    // Bound to the button's click.
    void Click();

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAnySelected(PaletteColor* chosen);
    Engine::Subscription m_Selection;
};

}  // namespace NeonPaintingGame
