#pragma once
// One instrument picture on the equalizer's slider: tapped, it announces itself; chosen, its
// picture grows to the active scale.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace MusicBubbleGame {
class MusicInstrument;
}

namespace MusicalInstruments::Equalizer {

class Instrument : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> m_SelectedImage;
    Engine::Vector3 m_ActiveScale{1, 1, 1};
    Engine::Vector3 m_NotActiveScale{1, 1, 1};
    float m_ViewDuration = 0.25f;  // seconds
    std::shared_ptr<const MusicBubbleGame::MusicInstrument> m_MusicInstrument;

    [[nodiscard]] bool IsSelected() const { return m_IsSelected; }
    static Engine::Event<Instrument*>& OnClick();

    // The picture's control calls this.
    void Click() { OnClick().Invoke(this); }
    void SetSelected(bool selected);

private:
    bool m_IsSelected = false;
    Engine::Tween m_Tween;
};

}  // namespace MusicalInstruments::Equalizer
