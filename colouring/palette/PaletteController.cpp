/*
 * Keeps one current colour in step between the result image and the tool settings. Switching the
 * panel reads the tool colour in; each mix writes the new colour back out and then has the hub
 * update its slider. The colour buttons only forward their own colour to the controller, which
 * holds all the mixing state.
 */
#include "colouring/palette/PaletteController.h"

#include "colouring/engine/objects/InstanceSlot.h"
#include "colouring/engine/tools/LineConfig.h"
#include "colouring/page/StuffExchange.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/widgets/Shrinker.h"

namespace {
bool IsWhite(Engine::Color c) {
    // Squared distance from opaque white, so the tolerance is about 0.00001 in total. Alpha counts
    // too: white at half alpha is not white here.
    const float dr = c.r - 1, dg = c.g - 1, db = c.b - 1, da = c.a - 1;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}
}  // namespace

PaletteController* PaletteController::Instance() { return Chromix::Utils::InstanceSlot<PaletteController>().Get(); }
void PaletteController::Awake() { Chromix::Utils::ClaimInstance(this); }
void PaletteController::OnDestroy() { Chromix::Utils::ReleaseInstance(this); }

void PaletteController::Start() {
    if (transform()->childCount() > 0) _palettePanel = transform()->GetChild(0)->gameObject();
}

void PaletteController::Switch() {
    _switchedOn = !_switchedOn;
    if (auto* panel = _palettePanel.Get()) panel->SetActive(_switchedOn);
    // Read on closing as well as on opening; without a LineConfig the last mixed colour stays.
    if (LineConfig) CurrentColor = LineConfig->Color()->Color();
    if (auto* result = ResultImage.Get()) result->SetColor(CurrentColor);
}

void PaletteController::SwitchOff() {
    _switchedOn = false;
    if (auto* panel = _palettePanel.Get()) panel->SetActive(false);
}

void PaletteController::MixColor(Engine::Color c) {
    // From white, red gives (1, 0, 0); blue then gives (0.5, 0, 0.5), and blue again (0.25, 0,
    // 0.75). Later taps weigh more, so the order of taps matters. Alpha is forced to 1 whatever
    // the inputs hold.
    Engine::Color mixed = IsWhite(CurrentColor) ? Engine::Color{c.r, c.g, c.b, 1}
                                                : Engine::Color{(CurrentColor.r + c.r) / 2, (CurrentColor.g + c.g) / 2,
                                                                (CurrentColor.b + c.b) / 2, 1};
    CurrentColor = mixed;
    if (auto* result = ResultImage.Get()) result->SetColor(mixed);
    if (LineConfig) LineConfig->Color()->SetColor(mixed);
    if (auto* hub = StuffExchange::Instance()) hub->SetSliderColor();
}

void MixColorButton::Start() {
    if (auto* button = GetComponent<Engine::UI::Button>())
        m_Click = button->onClick.Subscribe([this] {
            if (auto* c = Controller.Get()) c->MixColor(MyColor);
        });
}

void PaletteButton::Awake() {
    m_Button = GetComponent<Engine::UI::Button>();
    m_Shrinker = GetComponent<Shrinker>();
}

void PaletteButton::SwitchTogglers(bool on) {
    if (auto* button = m_Button.Get()) button->SetInteractable(on);
    if (auto* shrinker = m_Shrinker.Get()) shrinker->Lock(!on);
}
