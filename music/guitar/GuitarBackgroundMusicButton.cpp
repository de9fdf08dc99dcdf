/*
 * Adds a scale tween to the base button's active state, measuring the rest scale in Awake before a
 * press can alter it.
 */
#include "music/guitar/GuitarBackgroundMusicButton.h"

#include "engine/core/GameObject.h"

namespace MusicalInstruments {

void GuitarBackgroundMusicButton::Awake() { m_DefaultScale = transform()->localScale(); }

void GuitarBackgroundMusicButton::OnDestroy() { m_Scale.Kill(); }

void GuitarBackgroundMusicButton::SetActive(bool active) {
    BackgroundMusicButton::SetActive(active);
    // A quick toggle would otherwise leave two tweens pulling the scale apart.
    m_Scale.Kill();
    m_Scale = Engine::Tween::Scale(transform(), {.to = active ? m_PressedScale : m_DefaultScale, .duration = m_PressDuration});
}

}  // namespace MusicalInstruments
