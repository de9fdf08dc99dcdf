#pragma once
// The equalizer's knob. Dragged, it follows the finger along x between its two borders (and
// chooses nothing); when an instrument is tapped it glides to that instrument, makes it the chosen
// one and announces the choice.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics2d/Physics2DEvents.h"
#include "engine/tween/Tween.h"
#include "music/equalizer/EqualizerInstrument.h"

namespace Engine {
class Camera;
}

namespace MusicalInstruments::Equalizer {

class Handler : public Engine::Component, public Engine::IMouseDrag {
public:
    Engine::Ref<Engine::Camera> m_RaycastCamera;  // the main camera when none is set
    Engine::Ref<Engine::Transform> m_LeftBorder, m_RightBorder;
    std::vector<Engine::Ref<Instrument>> m_Instruments;
    float m_Duration = 0.25f;  // seconds of the glide to an instrument

    Engine::Event<Instrument*> OnSelect;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnMouseDrag() override;

    void SelectInstrument(Instrument* instrument);
    // Moves the knob to world x, kept between the borders.
    void DragTo(float worldX);

private:
    Engine::Tween m_Tween;
    Engine::Subscription m_Listener;
};

}  // namespace MusicalInstruments::Equalizer
