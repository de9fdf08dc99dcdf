#pragma once
// The mixing palette: it opens on the tool colour; each colour tapped in it is mixed into the
// result (half and half; into white the tapped colour itself), which becomes the tool colour.
//
// Index: PaletteController | MixColorButton | PaletteButton
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine::UI {
class Button;
class Image;
}  // namespace Engine::UI
namespace Chromix::Tools {
class LineConfig;
}
class Shrinker;

class PaletteController : public Engine::Component {
public:
    [[nodiscard]] static PaletteController* Instance();

    Chromix::Tools::LineConfig* LineConfig = nullptr;
    Engine::Ref<Engine::UI::Image> ResultImage;
    Engine::Color CurrentColor{1, 1, 1, 1};

    [[nodiscard]] bool IsOn() const { return _switchedOn; }
    void Switch();  // opens (on the tool colour) or closes the palette panel
    void SwitchOff();
    void MixColor(Engine::Color c);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool _switchedOn = false;
    Engine::Ref<Engine::GameObject> _palettePanel;  // the palette's first child
};

// A colour of the palette: a tap mixes MyColor in.
class MixColorButton : public Engine::Component {
public:
    Engine::Ref<PaletteController> Controller;
    Engine::Color MyColor{1, 1, 1, 1};
    void Start() override;
    void OnDestroy() override { m_Click = {}; }

private:
    Engine::Subscription m_Click;
};

// The button that opens the palette; with the colour toggles off it takes no input and no press.
class PaletteButton : public Engine::Component {
public:
    void SwitchTogglers(bool on);
    void Awake() override;

private:
    Engine::Ref<Engine::UI::Button> m_Button;
    Engine::Ref<Shrinker> m_Shrinker;
};
