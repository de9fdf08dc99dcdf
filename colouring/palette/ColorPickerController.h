#pragma once
// The colour belt panel of the page: the colour icon (the current colour, or the stamp picture),
// the colour toggles on the belt, and the random and rainbow colours of the two colour pencils.
// With the toggles off (tools that choose their own colour) the belt greys and does not turn.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class RectTransform;
class Sprite;
}  // namespace Engine
namespace Engine::UI {
class Image;
class Toggle;
}  // namespace Engine::UI
namespace Chromix::Tools {
class LineConfig;
}
namespace Chromix::Demo::ColoringBook {
class BrushColorToggleController;
}
class ColorbeltController;

class ColorPickerController : public Engine::Component {
public:
    static constexpr float ImageScale = 1.2f;  // a colour toggle's size when it is not the chosen one
    static constexpr int RAINBOW_COUNT = 7;

    [[nodiscard]] static ColorPickerController* Instance();

    // --- scene data --------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Image> ColorIcon;
    std::shared_ptr<Engine::Sprite> m_ColorPickerIcon;  // the icon's own picture, back after a stamp
    std::vector<Engine::Ref<Chromix::Demo::ColoringBook::BrushColorToggleController>> ColorTogglers;
    std::vector<Engine::Ref<Engine::UI::Image>> ColorTogglersIcons;
    std::vector<Engine::Ref<Engine::UI::Toggle>> Togglers;
    Chromix::Tools::LineConfig* LineConfig = nullptr;
    std::vector<Engine::Color> Colors;         // of the random pencil
    std::vector<Engine::Color> RainbowColors;  // of the rainbow pencil; the first seven are used
    Engine::Ref<ColorbeltController> m_ColorbeltController;
    float DisabledTransparency = 150;  // in 1/255 steps
    Engine::Ref<Engine::UI::Image> ColorBelt;

    // --- state -------------------------------------------------------------------------------
    std::vector<Engine::Ref<Engine::RectTransform>> TogglersTransform;  // filled by Init
    int _rainbowClrInd = 0;
    Engine::Color m_BrushColor{1, 0, 1, 1};
    Engine::Color m_StartColorForColorBelt{1, 0, 1, 1};
    Engine::Color m_DisabledColor{0.5f, 0, 0.5f, 1};

    // Called while the canvas sets a page up: takes the toggles' rectangles and starts the belt.
    void Init();
    void SetStampIcon(std::shared_ptr<Engine::Sprite> icon) { SetStampIcon(std::move(icon), false); }
    // The icon shows the stamp picture; without changeColor it shows it in its own colours.
    void SetStampIcon(std::shared_ptr<Engine::Sprite> icon, bool changeColor);
    void ResetStampIcon();
    void ResetImageScales();
    void SetColor(Engine::Color c);  // the icon's colour and the colour ResetColor gives back
    void ResetColor();
    void RandomColor();   // one of Colors, each equally likely
    void RainbowColor();  // the next of the seven rainbow colours
    void SwitchTogglers(bool on);

    void Awake() override;
    void OnDestroy() override;
};
