/*
 * Playback follows clicks: OnGroupClick hears the group's buttons, drops clicks from other groups,
 * and starts or stops the track by the state m_IsActive already holds when the click arrives.
 * PlayMusic waits for the sound to end and then clicks the button, so a natural end takes the same
 * path as a tap. StopMusic cuts the track short for the other cases.
 */
#include "music/backing/BackgroundMusicButton.h"

#include "audio/game/AudioController.h"
#include "engine/render/SpriteRenderer.h"

namespace MusicalInstruments {

void BackgroundMusicButton::OnEnable() {
    m_Listener = OnClick().Subscribe(Engine::Delegate<ToggleButtonGroup*>::Bind(this, &BackgroundMusicButton::OnGroupClick));
}

void BackgroundMusicButton::OnDisable() {
    m_Listener.Reset();
    if (m_IsActive) StopMusic();
}

void BackgroundMusicButton::SetActive(bool active) {
    // Tested before the base call, while m_IsActive still holds the old state. Switching on starts
    // no music here; OnGroupClick does that.
    if (m_IsActive) StopMusic();
    ToggleButtonGroup::SetActive(active);
    if (auto* image = m_MainButtonImage.Get()) image->color = active ? m_ActiveColor : Engine::Color{1, 1, 1, 1};
}

void BackgroundMusicButton::OnGroupClick(ToggleButtonGroup* button) {
    if (!button || button->Group() != m_Group) return;
    if (button == this) {
        if (!m_IsActive) StopMusic();
        else m_MusicCoroutine = Engine::StartRoutine(this, PlayMusic());
        return;
    }
    if (m_IsActive) SetActive(false);
}

void BackgroundMusicButton::StopMusic() {
    Engine::StopRoutine(m_MusicCoroutine);
    m_MusicCoroutine = {};
    m_Music.Stop();
}

Engine::Routine BackgroundMusicButton::PlayMusic() {
    Zelq::Audio::AudioHandler request = Zelq::Audio::AudioControllerBase::Play(m_MusicName);
    Zelq::AudioHandlerExtensions::SetGroup(request, Zelq::StreamGroup::MUSIC);
    request.Loops(m_Loops);
    m_Music = request.Play();
    co_await m_Music;
    // The routine is over once it clicks: the click's switch-off must not stop this very routine.
    m_MusicCoroutine = {};
    Click();
}

}  // namespace MusicalInstruments
