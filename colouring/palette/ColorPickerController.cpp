/*
 * Keeps the colour picker's icon, belt and toggles in step with the tool in use. Awake records the
 * belt's colours, and Init builds the list of toggle rectangles that ResetImageScales works on.
 * SetColor remembers the brush colour, while the random and rainbow colours go straight to the
 * line config, so ResetColor can bring the remembered one back.
 */
#include "colouring/palette/ColorPickerController.h"

#include "colouring/engine/controls/BrushColorToggleController.h"
#include "colouring/engine/objects/InstanceSlot.h"
#include "colouring/engine/tools/LineConfig.h"
#include "colouring/palette/ColorManager.h"
#include "colouring/palette/ColorbeltController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

ColorPickerController* ColorPickerController::Instance() { return Chromix::Utils::InstanceSlot<ColorPickerController>().Get(); }

void ColorPickerController::Awake() {
    Chromix::Utils::ClaimInstance(this);
    // Read before SwitchTogglers tints the belt; later the image may hold the disabled colour
    // instead of its own.
    if (auto* belt = ColorBelt.Get()) m_StartColorForColorBelt = belt->color();
    const Engine::Color c = m_StartColorForColorBelt;
    // Half of each channel, fully opaque: (1, 0.5, 0) becomes (0.5, 0.25, 0).
    m_DisabledColor = {c.r / 2, c.g / 2, c.b / 2, 1};
}

void ColorPickerController::OnDestroy() { Chromix::Utils::ReleaseInstance(this); }

void ColorPickerController::Init() {
    // Emptied first, so calling Init again doesn't list a toggle twice.
    TogglersTransform.clear();
    for (const auto& ref : ColorTogglers)
        if (auto* toggle = ref.Get()) TogglersTransform.emplace_back(toggle->gameObject()->rectTransform());
    if (auto* belt = m_ColorbeltController.Get()) belt->CustomStart();
}

void ColorPickerController::SetStampIcon(std::shared_ptr<Engine::Sprite> icon, bool changeColor) {
    auto* image = ColorIcon.Get();
    if (!image) return;
    image->SetSprite(std::move(icon));
    // A stamp that keeps its own colours is shown with a white tint; otherwise the icon keeps the
    // tint it has.
    if (!changeColor) image->SetColor({1, 1, 1, 1});
}

void ColorPickerController::ResetStampIcon() {
    // Puts back the sprite alone; the tint stays as it was.
    if (auto* image = ColorIcon.Get()) image->SetSprite(m_ColorPickerIcon);
}

void ColorPickerController::ResetImageScales() {
    // Does nothing until Init has filled the list.
    for (const auto& ref : TogglersTransform)
        if (auto* rt = ref.Get()) rt->SetLocalScale({ImageScale, ImageScale, ImageScale});
}

void ColorPickerController::SetColor(Engine::Color c) {
    if (auto* image = ColorIcon.Get()) image->SetColor(c);
    m_BrushColor = c;
}

void ColorPickerController::ResetColor() {
    // Goes through the manager, so the selector, the slider and the particles follow as well as
    // the line config.
    if (auto* manager = Painting::ColorManager::Instance()) manager->SetColor(m_BrushColor);
}

void ColorPickerController::RandomColor() {
    if (!LineConfig || Colors.empty()) return;
    // Bypasses the colour manager, so m_BrushColor and the icon stay unchanged.
    LineConfig->Color()->SetColor(Colors[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(Colors.size())))]);
}

void ColorPickerController::RainbowColor() {
    if (!LineConfig || RainbowColors.empty()) return;
    // The remainder keeps the index valid when the list is shorter than the cycle: in a list of 5,
    // index 6 gives colour 1.
    const size_t i = static_cast<size_t>(_rainbowClrInd) % RainbowColors.size();
    LineConfig->Color()->SetColor(RainbowColors[i]);
    // Steps on after each use and returns to 0 past RAINBOW_COUNT - 1, so the next call takes the
    // next colour.
    _rainbowClrInd = _rainbowClrInd >= RAINBOW_COUNT - 1 ? 0 : _rainbowClrInd + 1;
}

void ColorPickerController::SwitchTogglers(bool on) {
    // Relies on Awake having recorded both belt colours.
    if (auto* belt = ColorBelt.Get()) belt->SetColor(on ? m_StartColorForColorBelt : m_DisabledColor);
    if (auto* spin = m_ColorbeltController.Get()) spin->BlockSpin(!on);
    for (const auto& ref : Togglers)
        if (auto* toggle = ref.Get()) toggle->SetInteractable(on);
    for (const auto& ref : ColorTogglersIcons)
        if (auto* image = ref.Get()) {
            Engine::Color c = image->color();
            // DisabledTransparency is on a 0 to 255 scale and is divided down to the 0 to 1 alpha;
            // red, green and blue are kept.
            c.a = on ? 1.0f : DisabledTransparency / 255.0f;
            image->SetColor(c);
        }
}
