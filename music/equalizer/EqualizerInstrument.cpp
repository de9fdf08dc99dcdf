/*
 * Carries a picture's tap to listeners and shows its selected state. OnClick returns one event for
 * the whole class, so a listener subscribes once and learns from the argument which instrument was
 * tapped.
 */
#include "music/equalizer/EqualizerInstrument.h"

#include "engine/core/Reset.h"
#include "engine/core/Transform.h"
#include "shell/extensions/Extensions.h"

namespace MusicalInstruments::Equalizer {

Engine::Event<Instrument*>& Instrument::OnClick() {
    static Engine::ClassWide<Engine::Event<Instrument*>> event([](auto& event) { event.RemoveAllListeners(); });
    return *event;
}

void Instrument::SetSelected(bool selected) {
    // The flag changes at once, even without a picture; the scale follows over m_ViewDuration.
    m_IsSelected = selected;
    TweenUtils::KillIfValid(m_Tween);
    if (auto* image = m_SelectedImage.Get())
        m_Tween = Engine::Tween::Scale(image, {.to = selected ? m_ActiveScale : m_NotActiveScale, .duration = m_ViewDuration});
}

}  // namespace MusicalInstruments::Equalizer
