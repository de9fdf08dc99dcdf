/*
 * Keeps two mute flags: the state found when the page is enabled, which OnDisable puts back, and
 * the page's own, which the button flips and the icon follows.
 */
#include "colouring/page/PainterAudioController.h"

#include "audio/core/AudioControllerBase.h"
#include "engine/ui/Image.h"

void PainterAudioController::OnEnable() {
    m_MainIsMuted = m_IsMuted = Zelq::Audio::AudioControllerBase::IsMuted();
    SetIcon();
}

void PainterAudioController::OnDisable() { Zelq::Audio::AudioControllerBase::Mute(m_MainIsMuted, false); }

void PainterAudioController::MuteButton() {
    m_IsMuted = !m_IsMuted;
    Zelq::Audio::AudioControllerBase::Mute(m_IsMuted, false);
    SetIcon();
}

void PainterAudioController::SetIcon() {
    if (auto* icon = m_ButtonIcon.Get()) icon->SetSprite(m_IsMuted ? m_IsOffIcon : m_IsOnIcon);
}
