#pragma once
// The page's colour: the one colour manager sets the tool colour, shows it on the colour selector
// and tells the size slider and the analytics hook. Beside it the palette's small pieces: a colour
// swatch that chooses its colour, the palette panel with its blocker, a pin of a random colour and
// a random tilt for interface pictures.
//
// Index: ColorManager | ColorInPalette | ColorPalette | Pin | RandomRectTransformRotation
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class RectTransform;
}
namespace Engine::UI {
class Image;
}
namespace Chromix::Tools {
class LineConfig;
}

namespace Painting {

class ColorManager : public Engine::Component {
public:
    [[nodiscard]] static ColorManager* Instance();

    Chromix::Tools::LineConfig* m_LineConfig = nullptr;
    Engine::Ref<Engine::UI::Image> m_ColorSelector;
    Engine::Color m_CurrentColor{1, 1, 1, 1};  // scene data: the colour the page starts with
    [[nodiscard]] Engine::Color Color() const { return m_CurrentColor; }

    void SetColor(Engine::Color c);

    // A second manager, while one lives, removes its own object.
    void Awake() override;
    void Start() override { SetColor(m_CurrentColor); }
    void OnDestroy() override;
};

// A swatch of the palette: chooses its colour through the colour manager.
class ColorInPalette : public Engine::Component {
public:
    Engine::Color m_Color{1, 1, 1, 1};
    Engine::Ref<Engine::UI::Image> m_Image;
    void SetColor();
};

// A panel shown with its blocker (the screen behind it that closes it).
class ColorPalette : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> m_Blocker;
    bool m_IsActive = false;
    void SwitchState();
    void Close();
};

// A pin whose head takes one of its colours, chosen anew each time it shows.
class Pin : public Engine::Component {
public:
    std::vector<Engine::Color> m_Colors;
    Engine::Ref<Engine::UI::Image> m_PinBack;
    void OnEnable() override;
};

// Tilts an interface picture by up to m_MaxAgnelRotate degrees either way when it is made.
class RandomRectTransformRotation : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> m_Transform;  // none: its own rectangle
    float m_MaxAgnelRotate = 5;                      // degrees
    void Awake() override;
};

}  // namespace Painting

// The colour's text form, as the analytics hook receives it: "RGBA(r, g, b, a)" with three decimals.
[[nodiscard]] std::string ColorText(Engine::Color c);
