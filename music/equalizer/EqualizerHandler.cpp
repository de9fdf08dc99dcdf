/*
 * Moves the knob and keeps the chosen instrument in step with it. A tap arrives through the event
 * shared by the instruments and runs SelectInstrument, which starts the glide, updates the
 * selection and then raises OnSelect. A drag goes through DragTo instead and leaves the selection
 * alone. Both end a running glide first, so two movers don't compete for the knob.
 */
#include "music/equalizer/EqualizerHandler.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "shell/extensions/Extensions.h"

namespace MusicalInstruments::Equalizer {

void Handler::Awake() {
    if (!m_RaycastCamera) m_RaycastCamera = Engine::Camera::main();
}

void Handler::OnEnable() {
    m_Listener = Instrument::OnClick().Subscribe(Engine::Delegate<Instrument*>::Bind(this, &Handler::SelectInstrument));
}

void Handler::OnDisable() { m_Listener.Reset(); }

void Handler::OnMouseDrag() {
    auto* camera = m_RaycastCamera.Get();
    if (!camera) return;
    const Engine::Vector2 screen = Engine::Input::mousePosition();
    DragTo(camera->ScreenToWorldPoint({screen.x, screen.y, 0}).x);
}

void Handler::DragTo(float worldX) {
    TweenUtils::KillIfValid(m_Tween);
    float x = worldX;
    // Borders given either way round still bound the knob.
    if (auto* left = m_LeftBorder.Get(), *right = m_RightBorder.Get(); left && right) {
        const float a = left->position().x, b = right->position().x;
        // std::clamp needs its lower bound first: borders at 3 and -3 with a drag to 5 put the
        // knob at 3.
        x = std::clamp(x, std::min(a, b), std::max(a, b));
    }
    Engine::Vector3 p = transform()->position();
    p.x = x;
    transform()->SetPosition(p);
}

void Handler::SelectInstrument(Instrument* instrument) {
    if (!instrument) return;
    TweenUtils::KillIfValid(m_Tween);
    m_Tween = Engine::Tween::MoveX(
        transform(), {.to = instrument->transform()->position().x, .duration = m_Duration, .ease = Engine::Ease::Linear});
    instrument->SetSelected(true);
    for (const auto& ref : m_Instruments)
        if (auto* other = ref.Get(); other && other != instrument) other->SetSelected(false);
    // Raised last, so listeners already find the new selection in place.
    OnSelect.Invoke(instrument);
}

}  // namespace MusicalInstruments::Equalizer
